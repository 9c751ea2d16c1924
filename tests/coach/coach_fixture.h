#pragma once

#include "coach/built_in_coach.h"
#include "coach/claude_api.h"
#include "coach/coach_request.h"
#include "coach/fake_coach_server.h"
#include "coach/memory_secret_store.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace ink::test {

// A home, user defaults and keyring of the test's own, both services pointed
// at a fake server on 127.0.0.1, and short time-outs.
class CoachTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("HOME", home.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("settings"));
        QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale")).clear();
        qputenv("INKVALE_COACH_URL", server.url().toString().toUtf8());
        qputenv("INKVALE_ANTHROPIC_URL", server.url().toString().toUtf8());
        qunsetenv("ANTHROPIC_API_KEY");
        BuiltInCoach::setRemaining(std::nullopt);
        BuiltInCoach::setTimeoutMs(3000);
        ClaudeAPI::setTimeoutMs(3000);
    }
    void TearDown() override
    {
        for (const char *name : {"INKVALE_COACH_URL", "INKVALE_ANTHROPIC_URL", "ANTHROPIC_API_KEY"})
            qunsetenv(name);
        BuiltInCoach::setRemaining(std::nullopt);
        BuiltInCoach::setTimeoutMs(CoachRequest::idleLimitMs);
        ClaudeAPI::setTimeoutMs(CoachRequest::idleLimitMs);
        BuiltInCoach::setWholeTimeoutMs(CoachRequest::builtInLimitMs);
        ClaudeAPI::setWholeTimeoutMs(CoachRequest::claudeLimitMs);
    }

    // What one question came to.
    struct Outcome {
        bool ended = false;
        QString answer;
        std::optional<CoachError> failure;
        QStringList shown; // every text onText got
    };

    using Ask = CoachRequest *(*)(const QString &, CoachRequest::OnText, CoachRequest::OnFinish);

    // Asks and waits for the end; `during` runs once the first text shows.
    Outcome askAndWait(Ask ask, const QString &prompt = QStringLiteral("prompt"),
                       const std::function<void(CoachRequest *)> &during = {})
    {
        Outcome outcome;
        CoachRequest *request = nullptr;
        request = ask(
            prompt,
            [&](const QString &answer) {
                outcome.shown << answer;
                if (during && outcome.shown.size() == 1)
                    during(request);
            },
            [&](const QString &answer, const std::optional<CoachError> &failure) {
                outcome.ended = true;
                outcome.answer = answer;
                outcome.failure = failure;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.ended; }, 8000));
        return outcome;
    }

    QTemporaryDir home;
    MemorySecretStore keyring;
    FakeCoachServer server;
};

inline QString codeOf(const std::optional<CoachError> &failure)
{
    return failure ? failure->code : QStringLiteral("(none)");
}

} // namespace ink::test
