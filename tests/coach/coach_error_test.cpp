#include "coach/coach_error.h"

#include <QList>
#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;

TEST(CoachError, Texts)
{
    struct Case {
        QString code;
        std::optional<QString> message;
        QString text;
    };
    const QList<Case> cases{
        {"api", QString(), "Something went wrong: "},
        {"api", QString("boom"), "Something went wrong: boom"},
        {"strange", std::nullopt, "Something went wrong. Try again."},
        {"x", QString("the outline came back in an unexpected shape. Try again."),
         "Something went wrong: the outline came back in an unexpected shape. Try again."},
        {"bad_key", QString("ignored"), "That API key didn't work. Check it in Settings."},
        {"daily_limit", std::nullopt,
         "That's all 50 Roded Azora questions for today. Your questions refill tomorrow."},
        {"offline", std::nullopt, "Couldn't reach Roded Azora. Check your internet connection."},
        {"stalled", std::nullopt, "The coach stopped answering. Try again."},
        {"no_answer", std::nullopt, "The coach sent no answer. Try again."},
        {"cancelled", std::nullopt, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CoachError({c.code, c.message}).display(), c.text) << c.code.toStdString();
}

TEST(CoachError, MapGivesThreeCodes)
{
    using Kind = CoachAPI::Failure::Kind;
    EXPECT_EQ(CoachAPI::map({Kind::stopped, "x"}), CoachError({"cancelled", std::nullopt}));
    EXPECT_EQ(CoachAPI::map({Kind::network, "timed out"}), CoachError({"offline", std::nullopt}));
    EXPECT_EQ(CoachAPI::map({Kind::other, "odd"}), CoachError({"api", QString("odd")}));
}
