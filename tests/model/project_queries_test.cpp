/*
 * Checks the lookups a Project offers over its flat chapter list, in which a part divider owns the
 * entries after it up to the next divider, together with scene and character searches and the
 * writing streak. The first three tests share one small novel, built by helpers and compared
 * mostly by ids. The streak test sets the clock itself and resets it at the end.
 */
#include "model/project.h"
#include "platform/clock.h"
#include "model/day_key.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// A chapter is any entry whose kind is not exactly "part", so kind simply stays unset for one.
Chapter entry(const QString &id, bool part = false, QList<Scene> scenes = {})
{
    Chapter c;
    c.id = id;
    if (part)
        c.kind = "part";
    c.scenes = std::move(scenes);
    return c;
}

// The word count is set directly with no text behind it, so totals in these tests come from the
// given numbers.
Scene scene(const QString &id, qint64 words = 0)
{
    Scene s;
    s.id = id;
    s.words = words;
    return s;
}

QStringList ids(const QList<Chapter> &list)
{
    QStringList result;
    for (const Chapter &c : list)
        result.append(c.id);
    return result;
}

// A, B, then part P1 with C, D, then part P2 with E.
Project novel()
{
    // "dup" appears twice on purpose, with 0 words in C and 5 in D, so a lookup reveals which one
    // it found.
    Project p;
    p.chapters = {entry("A", false, {scene("a1", 10)}),
                  entry("B"),
                  entry("P1", true),
                  entry("C", false, {scene("c1", 20), scene("dup")}),
                  entry("D", false, {scene("dup", 5)}),
                  entry("P2", true),
                  entry("E")};
    return p;
}

} // namespace

TEST(ProjectQueries, PartsAndChapters)
{
    const Project p = novel();
    EXPECT_EQ(ids(p.parts()), (QStringList{"P1", "P2"}));
    EXPECT_EQ(ids(p.chaptersOnly()), (QStringList{"A", "B", "C", "D", "E"}));
    // Numbering skips dividers and does not restart in a new part: E sits at index 6 but is
    // chapter 5.
    EXPECT_EQ(p.chapterNumber("C"), 3);
    EXPECT_EQ(p.chapterNumber("E"), 5);
    EXPECT_EQ(p.chapterNumber("P1"), std::nullopt);
    EXPECT_EQ(p.partNumber("P2"), 2);
    EXPECT_EQ(p.partNumber("C"), std::nullopt);
    // A comes before the first divider and so has no part; a divider does not belong to one
    // either.
    EXPECT_FALSE(p.partOf("A").has_value());
    EXPECT_EQ(p.partOf("D")->id, "P1");
    EXPECT_EQ(p.partOf("E")->id, "P2");
    EXPECT_FALSE(p.partOf("P1").has_value());
    EXPECT_FALSE(p.partOf("nope").has_value());
    // A block runs from the given entry to just before the next divider or the end, so starting at
    // C leaves P1 out.
    EXPECT_EQ(ids(p.partBlock("P1")), (QStringList{"P1", "C", "D"}));
    EXPECT_EQ(ids(p.partBlock("C")), (QStringList{"C", "D"}));
    EXPECT_EQ(ids(p.partBlock("P2")), (QStringList{"P2", "E"}));
    EXPECT_TRUE(p.partBlock("nope").isEmpty());
}

TEST(ProjectQueries, CapitalPartIsAChapter)
{
    Project p = novel();
    p.chapters[2].kind = "Part";
    EXPECT_EQ(ids(p.parts()), QStringList{"P2"});
    EXPECT_EQ(p.chapterNumber("P1"), 3);
    EXPECT_FALSE(p.partOf("C").has_value());
}

TEST(ProjectQueries, ScenesFindTheFirstInBookOrder)
{
    const Project p = novel();
    EXPECT_EQ(p.allScenes().size(), 4);
    // A location is the index in the full chapter list, dividers included, then the index within
    // that chapter. C is at 3, after A, B and P1.
    EXPECT_EQ(p.locate("c1"), (Project::Location{3, 0}));
    EXPECT_EQ(p.locate("dup"), (Project::Location{3, 1}));
    EXPECT_EQ(p.scene(QString("dup"))->words, 0);
    EXPECT_EQ(p.chapterOf("dup")->id, "C");
    EXPECT_FALSE(p.scene(std::nullopt).has_value());
    EXPECT_FALSE(p.scene(QString("zzz")).has_value());
    EXPECT_FALSE(p.locate("zzz").has_value());
    // 10 + 20 + 0 + 5: both scenes named "dup" count.
    EXPECT_EQ(p.totalWords(), 35);
}

TEST(ProjectQueries, CharacterById)
{
    Project p;
    StoryCharacter a;
    a.id = "x";
    a.name = "first";
    StoryCharacter b = a;
    b.name = "second";
    p.characters = {a, b};
    EXPECT_EQ(p.character(QString("x"))->name, "first");
    EXPECT_FALSE(p.character(std::nullopt).has_value());
}

TEST(ProjectQueries, Streak)
{
    // Noon in local time keeps the fixed moment well away from a change of day.
    const QDateTime noon(QDate(2025, 3, 10), QTime(12, 0));
    Clock::setForTesting([noon] { return noon.toMSecsSinceEpoch(); });
    const auto day = [](int back) { return DayKey::key(QDate(2025, 3, 10).addDays(-back)); };
    const struct
    {
        // The streak counts unbroken days with more than zero words, and a today without any does
        // not end it. With 10 today, 5 yesterday and 9 three days ago, the gap at day 2 stops the
        // count at 2. A negative yesterday gives 0.
        QMap<QString, qint64> log;
        int streak;
    } cases[] = {
        {{}, 0},
        {{{day(1), 500}, {day(2), 200}}, 2},
        {{{day(0), 300}, {day(1), 500}, {day(2), 200}}, 3},
        {{{day(0), 0}, {day(1), 500}}, 1},
        {{{day(0), 10}, {day(1), 5}, {day(3), 9}}, 2},
        {{{day(1), -4}, {day(2), 9}}, 0},
        {{{day(2), 9}}, 0},
    };
    for (const auto &c : cases) {
        Project p;
        p.log = c.log;
        EXPECT_EQ(p.streak(), c.streak);
    }
    Clock::setForTesting({});
}
