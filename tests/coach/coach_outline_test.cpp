#include "coach/coach_prompt.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;
using namespace ink::CoachPrompt;

TEST(CoachOutline, RepliesWithoutAnOutlineGiveNothing)
{
    for (const char *reply : {"", "no json here", "{}", "} {", "{\"chapters\": 3}", "{\"chapters\": {}}",
                              "[1, 2]", "{\"chapters\": [}", "{\"other\": []}"})
        EXPECT_FALSE(parseOutline(QString::fromUtf8(reply)).has_value()) << reply;
}

TEST(CoachOutline, ReadsTheObjectBetweenTheOuterBraces)
{
    const QString reply = "Here is your outline:\n```json\n"
                          R"({"chapters":[{"title":"Arrival","scenes":[{"title":"Dock","synopsis":"She lands."},)"
                          R"({"title":"Inn"}]},{"title":3,"scenes":"none"},"bare",)"
                          R"({"title":null,"scenes":[7,{"title":true,"synopsis":["a"]}]}]})"
                          "\n```\nGood luck!";
    const auto chapters = parseOutline(reply);
    ASSERT_TRUE(chapters.has_value());
    const QList<OutlineChapter> expected{
        {"Arrival", {{"Dock", "She lands."}, {"Inn", ""}}},
        {"3", {}},
        {"", {}},
        {"", {{"", ""}, {"true", "[\"a\"]"}}},
    };
    EXPECT_EQ(*chapters, expected);
}

TEST(CoachOutline, EmptyListAndTheFortyChapterCap)
{
    EXPECT_EQ(parseOutline(R"({"chapters":[]})"), QList<OutlineChapter>());

    QStringList items;
    for (int i = 1; i <= 55; ++i)
        items << QStringLiteral(R"({"title":"C%1","scenes":[{"title":"s"}]})").arg(i);
    const auto chapters = parseOutline("{\"chapters\":[" + items.join(',') + "]}");
    ASSERT_TRUE(chapters.has_value());
    ASSERT_EQ(chapters->size(), 40);
    EXPECT_EQ(chapters->last().title, "C40");
}
