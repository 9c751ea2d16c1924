/*
 * Checks the numbers and writing prompts of the desk as plain functions on a Project, with no
 * widgets and no store. The fixture fixes the current time, and the tests express deadlines and
 * log entries as day offsets from it, so results do not depend on the day they run. Prompts are
 * drawn at random, so those tests use a seeded generator and draw often enough to meet the kinds
 * they are after.
 */
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include "model/day_key.h"
#include "planning/desk_figures.h"
#include "planning/inspiration.h"
#include "platform/clock.h"

using namespace ink;

namespace {

// Holds one fixed moment, the afternoon of 30 November 2026, for both the functions that are
// handed a time and anything that asks the Clock.
class DeskTest : public ::testing::Test
{
protected:
    void SetUp() override { setNow(QDateTime(QDate(2026, 11, 30), QTime(15, 0))); }
    // An empty function removes the override, so tests that run later get the real time again.
    void TearDown() override { Clock::setForTesting({}); }

    // Sets now_ and the Clock together, since a test in which the two disagreed could see
    // different days. The lambda copies the milliseconds and so does not depend on the fixture
    // staying alive.
    void setNow(const QDateTime &now)
    {
        now_ = now;
        const qint64 ms = now.toMSecsSinceEpoch();
        Clock::setForTesting([ms] { return ms; });
    }
    // Counts from the fixed day: -1 is 29 November, 1 is 1 December. The same keys serve as log
    // entries and as deadlines.
    QString dayKey(int offset) const { return DayKey::key(now_.date().addDays(offset)); }

    // Puts all the words into a single scene, so the novel's total equals the number passed in. An
    // empty deadline means none is set.
    static Project novel(qint64 words, qint64 target = 80000, const QString &deadline = {})
    {
        Project p;
        p.target = target;
        p.deadline = deadline;
        Chapter chapter;
        Scene scene;
        scene.words = words;
        chapter.scenes.append(scene);
        p.chapters.append(chapter);
        return p;
    }

    QDateTime now_;
};

TEST_F(DeskTest, PaceFollowsTheDeadline)
{
    // Today counts as a day left, so offset 0 gives one day and 80,000 - 79,000 = 1,000 words. At
    // offset 1, 1,002 - 0 words over two days is 501. A past deadline asks for a new date unless
    // the goal has been met, and a met goal with days to go reads 0 words.
    const struct {
        qint64 words;
        qint64 target;
        int deadlineOffset;
        std::optional<QString> line;
    } cases[] = {
        {79000, 80000, 0, "1,000 words a day gets you there by your deadline (1 day left)."},
        {78999, 80000, 1, "501 words a day gets you there by your deadline (2 days left)."},
        {10, 80000, -1, "Your deadline has passed. Pick a new date to see your pace."},
        {90000, 80000, -1, "You hit your goal."},
        {90000, 80000, 11, "0 words a day gets you there by your deadline (12 days left)."},
        {0, 0, 2, "0 words a day gets you there by your deadline (3 days left)."},
    };
    for (const auto &c : cases) {
        const Project p = novel(c.words, c.target, dayKey(c.deadlineOffset));
        EXPECT_EQ(DeskFigures::paceText(p, now_), c.line) << c.deadlineOffset;
    }
    // No line at all appears without a deadline, with text that is no date, or with a date that
    // lacks its day.
    EXPECT_FALSE(DeskFigures::paceText(novel(0), now_));
    EXPECT_FALSE(DeskFigures::paceText(novel(0, 80000, "someday"), now_));
    EXPECT_FALSE(DeskFigures::paceText(novel(0, 80000, "2027-02"), now_));
    // Written by hand without zero padding, it still reads.
    EXPECT_TRUE(DeskFigures::paceText(novel(0, 80000, "2027-2-5"), now_));
}

TEST_F(DeskTest, TilesShowWordsPagesShareAndToday)
{
    // Shares below 10% get one decimal, and the unrounded value decides: 7,999 of 80,000 is
    // 9.99875, hence "10.0%", while 8,000 gives "10%". Pages are 250 words each, rounded up, so
    // 251 words make 2. The share stops at 100%, and a goal of 0 counts as reached.
    const struct {
        qint64 words;
        qint64 target;
        const char *percent;
        const char *pages;
    } cases[] = {
        {0, 80000, "0.0%", "0"},       {7999, 80000, "10.0%", "32"}, {8000, 80000, "10%", "32"},
        {12345, 80000, "15%", "50"},   {100000, 80000, "100%", "400"}, {1, 0, "100%", "1"},
        {250, 80000, "0.3%", "1"},     {251, 80000, "0.3%", "2"},
    };
    for (const auto &c : cases) {
        const QList<DeskFigures::Tile> tiles = DeskFigures::tiles(novel(c.words, c.target), now_);
        EXPECT_EQ(tiles[2].value, c.percent) << c.words;
        EXPECT_EQ(tiles[1].value, c.pages) << c.words;
    }
    Project p = novel(12345, 0);
    EXPECT_EQ(DeskFigures::tiles(p, now_)[0].value, "12,345");
    EXPECT_EQ(DeskFigures::tiles(p, now_)[2].caption, "of 0 word goal");
    EXPECT_EQ(DeskFigures::tiles(p, now_)[3].caption, "words today · 0 days streak");
    // A day with more cut than written shows 0 and adds nothing to the streak, but does not break
    // it either: yesterday still counts as one day. Once today turns positive the streak is two.
    p.log.insert(dayKey(0), -40);
    p.log.insert(dayKey(-1), 300);
    EXPECT_EQ(DeskFigures::tiles(p, now_)[3].value, "0");
    EXPECT_EQ(DeskFigures::tiles(p, now_)[3].caption, "words today · 1 day streak");
    p.log.insert(dayKey(0), 1200);
    EXPECT_EQ(DeskFigures::tiles(p, now_)[3].value, "1,200");
    EXPECT_EQ(DeskFigures::tiles(p, now_)[3].caption, "words today · 2 days streak");
}

TEST_F(DeskTest, StatusesCountExactTextsAgainstEveryScene)
{
    Project p;
    Chapter chapter;
    // The capitalised "Drafted" matches no status and is left out of the legend, yet it still
    // counts in the base, so four scenes are listed out of five.
    for (const char *status : {"drafted", "drafted", "drafted", "final", "Drafted"}) {
        Scene scene;
        scene.status = status;
        chapter.scenes.append(scene);
    }
    p.chapters.append(chapter);
    QStringList legend;
    for (const DeskFigures::StatusCount &count : DeskFigures::statusCounts(p))
        legend.append(DeskFigures::statusLegend(count));
    EXPECT_EQ(legend, QStringList({"Idea 0", "Outlined 0", "Drafted 3", "Revised 0", "Final 1"}));
    EXPECT_EQ(DeskFigures::statusBase(p), 5);
    // A novel without scenes gives 1, not 0, so the base can still be divided by.
    EXPECT_EQ(DeskFigures::statusBase(Project()), 1);
}

TEST_F(DeskTest, ChartScalesToTheLargestOfDaysGoalAndAHundred)
{
    Project p;
    QList<DeskFigures::ChartDay> days = DeskFigures::chartDays(p, now_);
    // The days run from oldest to newest with today at index 13, so an offset of -3 is found at
    // index 10 and -4 at index 9.
    ASSERT_EQ(days.size(), 14);
    EXPECT_EQ(days.last().date, now_.date());
    EXPECT_EQ(days.first().date, now_.date().addDays(-13));
    // The top is the largest of the busiest day, the goal and 100, so an empty log still gets a
    // sensible scale.
    EXPECT_EQ(DeskFigures::chartTop(days, 0), 100);
    EXPECT_EQ(DeskFigures::barHeight(0, 100), 1.5);

    p.log.insert(dayKey(-3), 50);
    p.log.insert(dayKey(-4), -20);
    days = DeskFigures::chartDays(p, now_);
    EXPECT_EQ(days[10].words, 50);
    // Days with a negative count are drawn as 0.
    EXPECT_EQ(days[9].words, 0);
    EXPECT_EQ(DeskFigures::chartTop(days, 500), 500);
    EXPECT_DOUBLE_EQ(DeskFigures::goalY(500, 500), 14);
    // A full bar is 94 high, so 50 of 500 gives 94 * 0.1 = 9.4.
    EXPECT_NEAR(DeskFigures::barHeight(50, 500), 9.4, 1e-9);

    p.log.insert(dayKey(0), 2000);
    days = DeskFigures::chartDays(p, now_);
    const double top = DeskFigures::chartTop(days, 500);
    EXPECT_EQ(top, 2000);
    // The goal line is measured from above: 108 - 94 * 500 / 2000 = 84.5. With the goal itself as
    // the top it was 108 - 94 = 14.
    EXPECT_DOUBLE_EQ(DeskFigures::goalY(500, top), 84.5);
    EXPECT_DOUBLE_EQ(DeskFigures::barHeight(2000, top), 94);
    // One word in 1,000 would be 0.094 high; a day with any words gets at least 2, which keeps it
    // apart from the 1.5 of an empty day.
    EXPECT_DOUBLE_EQ(DeskFigures::barHeight(1, 1000), 2);

    EXPECT_EQ(DeskFigures::shortDay(QDate(2026, 3, 3)), "Mar 3");
    const QString description = DeskFigures::chartDescription(days);
    EXPECT_TRUE(description.startsWith("Nov 17: 0, Nov 18: 0"));
    EXPECT_TRUE(description.endsWith("Nov 27: 50, Nov 28: 0, Nov 29: 0, Nov 30: 2,000"));
}

TEST_F(DeskTest, ADeadlineIsProposedThreeCalendarMonthsOn)
{
    // Three months on would be 30 February, so the date falls back to the last day of that month.
    EXPECT_EQ(DeskFigures::deadlineFromNow(QDateTime(QDate(2026, 11, 30), QTime(9, 0))), "2027-02-28");
    EXPECT_EQ(DeskFigures::deadlineFromNow(QDateTime(QDate(2026, 12, 12), QTime(9, 0))), "2027-03-12");
}

TEST_F(DeskTest, QuotesAreEighteenShortSayings)
{
    ASSERT_EQ(Inspiration::quotes().size(), 18);
    for (const Inspiration::Quote &q : Inspiration::quotes()) {
        EXPECT_GE(q.text.size(), 35) << q.text.toStdString();
        EXPECT_LE(q.text.size(), 130) << q.text.toStdString();
        EXPECT_TRUE(q.text.endsWith(u'.')) << q.text.toStdString();
        EXPECT_FALSE(q.text.contains(u'"') || q.text.contains(u'\u201C')) << q.text.toStdString();
        EXPECT_FALSE(q.author.isEmpty());
    }
    // The next test names prompts by their index in this list, so adding or moving one means
    // updating the indexes there.
    ASSERT_EQ(Inspiration::sparks().size(), 14);
}

TEST_F(DeskTest, SparksUseOnlyWhatTheNovelHas)
{
    QRandomGenerator random(42);
    // Positions in sparks() of the prompts that need neither people nor ideas. A prompt that had
    // been filled in would not be found in the list, and its index of -1 fails the check.
    const QSet<int> plain = {3, 5, 6, 7, 8, 11, 13};
    Project empty;
    QSet<QString> seen;
    for (int i = 0; i < 300; ++i) {
        // Alternates between no project and an empty one, which must behave alike.
        const QString spark = Inspiration::spark(i % 2 ? &empty : nullptr, random);
        const int index = int(Inspiration::sparks().indexOf(spark));
        EXPECT_TRUE(plain.contains(index)) << spark.toStdString();
        seen.insert(spark);
    }
    // Over 300 draws each of the seven has to turn up, so a prompt that is wrongly held back is
    // noticed too.
    EXPECT_EQ(seen.size(), plain.size());

    Project withIdea;
    withIdea.ideas.append(Idea{});
    withIdea.ideas[0].text = "#plot Meet at the docks at midnight #scene";
    StoryCharacter nameless;
    withIdea.characters.append(nameless); // an empty name is never named
    bool filled = false;
    for (int i = 0; i < 300 && !filled; ++i) {
        const QString spark = Inspiration::spark(&withIdea, random);
        // A brace left in the text would be a placeholder nobody filled.
        EXPECT_FALSE(spark.contains(u'{')) << spark.toStdString();
        // The tags at both ends of the idea are gone, and so are the blanks beside them.
        filled = spark == QString::fromUtf8("Take an idea from your notebook and write it as a scene: "
                                            "\u201CMeet at the docks at midnight\u201D");
    }
    EXPECT_TRUE(filled);
}

TEST_F(DeskTest, SparksNameTwoDifferentPeopleAndCutLongIdeas)
{
    QRandomGenerator random(7);
    Project p;
    for (const char *name : {"Anna", "Ben"}) {
        StoryCharacter c;
        c.name = name;
        p.characters.append(c);
    }
    Idea idea;
    // Without its tag the idea is 120 characters long; the prompt keeps the first 90 and adds no
    // dots.
    idea.text = QString(120, u'x') + " #tag";
    p.ideas.append(idea);
    bool locked = false, cut = false;
    for (int i = 0; i < 500; ++i) {
        const QString spark = Inspiration::spark(&p, random);
        if (spark.startsWith("Put ")) {
            locked = true;
            EXPECT_TRUE(spark == "Put Anna and Ben in a small space and lock the door."
                        || spark == "Put Ben and Anna in a small space and lock the door.")
                << spark.toStdString();
        }
        if (spark.startsWith("Take an idea")) {
            cut = true;
            EXPECT_TRUE(spark.endsWith(u'\u201C' + QString(90, u'x') + u'\u201D')) << spark.toStdString();
        }
    }
    // The checks in the loop run only when their kind of prompt is drawn, so these two make sure
    // that both kinds came up.
    EXPECT_TRUE(locked);
    EXPECT_TRUE(cut);

    // An idea made of nothing but tags leaves an empty text between the quotation marks.
    p.ideas[0].text = "#only #tags";
    p.characters.clear();
    for (int i = 0; i < 200; ++i) {
        const QString spark = Inspiration::spark(&p, random);
        if (spark.startsWith("Take an idea"))
            EXPECT_TRUE(spark.endsWith(QStringLiteral(": \u201C\u201D")));
    }
}

} // namespace
