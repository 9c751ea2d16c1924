#include <QSignalSpy>
#include <gtest/gtest.h>

#include "companion/rewards.h"
#include "model/day_key.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "store/library_encoder.h"
#include "store/store_fixture.h"
#include "write/goal_monitor.h"
#include "editor/write_controller.h"

namespace ink::test {
namespace {

// A Store on the sample library (novel p1: chapter c1 holding the empty s1
// and the three-word s2; novel p2 without chapters) with the writing page's
// hub reset and the goal monitor watching.
class CounterGoalTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Rewards::resetForTesting();
        WriteController::shared().setConfettiAt(std::nullopt);
        RandomSource::setForTesting([] { return 0.0; });
    }
    void TearDown() override
    {
        monitor_.reset();
        RandomSource::setForTesting({});
        StoreTest::TearDown();
    }
    Store &open(const QString &view = QStringLiteral("write"))
    {
        Store &store = startOnSample(1000, view);
        monitor_ = std::make_unique<GoalMonitor>(store);
        return store;
    }
    void settings(const std::function<void(Settings &)> &change)
    {
        Settings s = m_store->settings();
        change(s);
        m_store->setSettings(s);
    }
    // s1 gets this many words.
    void write(qint64 words)
    {
        QStringList text;
        for (qint64 i = 0; i < words; ++i)
            text << QStringLiteral("w");
        m_store->setScenePlainText(QStringLiteral("s1"), text.join(QLatin1Char(' ')), false);
    }
    const Stats &stats() const { return m_store->settings().stats; }
    // The library page, the counter on today's words against a daily goal.
    Store &openOnTheDailyGoal(qint64 goal)
    {
        Store &store = open(QStringLiteral("library"));
        settings([goal](Settings &s) {
            s.counter.metric = QStringLiteral("today");
            s.dailyGoal = goal;
        });
        return store;
    }
    // library.json records today's goal as reached, once.
    void expectTheDailyGoalSaved() const
    {
        const QByteArray saved = readFile(QStringLiteral("library.json"));
        EXPECT_TRUE(saved.contains(("\"today:" + DayKey::key(Clock::now()) + "\":1").toUtf8())) << saved.toStdString();
        EXPECT_TRUE(saved.contains(R"("goalHits":1)"));
    }

    std::unique_ptr<GoalMonitor> monitor_;
};

TEST_F(CounterGoalTest, WithoutACurrentNovelEveryMetricCountsNothingAgainstOne)
{
    Store &store = startOnSample(1000, QStringLiteral("library"), QStringLiteral("gone"));
    for (const char *metric : {"session", "scene", "chapter", "book", "today", "words"}) {
        Settings s = store.settings();
        s.counter.metric = QString::fromLatin1(metric);
        store.setSettings(s);
        EXPECT_EQ(store.writeCounterMetric(), (WMetric{0, 1, QStringLiteral("Today"), QString()})) << metric;
    }
}

TEST_F(CounterGoalTest, EachMetricCountsItsWordsUnderItsKey)
{
    Store &store = open();
    const QString today = DayKey::key(Clock::now());
    write(4); // s1 now has 4 words; the session and today gain 4
    struct Case {
        const char *metric;
        WMetric expected;
    };
    const Case cases[] = {
        {"session", {4, 500, QStringLiteral("This session"), QStringLiteral("session:") + store.sessionId()}},
        {"scene", {4, 1500, QStringLiteral("This scene"), QStringLiteral("scene:s1")}},
        {"chapter", {7, 4000, QStringLiteral("This chapter"), QStringLiteral("chapter:c1")}},
        {"book", {7, 80000, QStringLiteral("Whole book"), QStringLiteral("book:p1")}},
        {"today", {4, 1000, QStringLiteral("Today"), QStringLiteral("today:") + today}},
        {"Scene", {4, 1000, QStringLiteral("Today"), QStringLiteral("today:") + today}},
    };
    for (const Case &c : cases) {
        settings([&](Settings &s) { s.counter.metric = QString::fromLatin1(c.metric); });
        EXPECT_EQ(store.writeCounterMetric(), c.expected) << c.metric;
    }
    // Without a current scene: nothing after the colon.
    store.setCurrentSceneID(std::nullopt);
    settings([](Settings &s) { s.counter.metric = QStringLiteral("chapter"); });
    EXPECT_EQ(store.writeCounterMetric().key, QStringLiteral("chapter:"));
    EXPECT_EQ(store.writeCounterMetric().v, 0);
    // A goals entry is used as it stands, zero included.
    settings([](Settings &s) {
        s.counter.metric = QStringLiteral("session");
        s.counter.goals.insert(QStringLiteral("session"), 0);
    });
    EXPECT_EQ(store.writeCounterMetric().goal, 0);
}

TEST_F(CounterGoalTest, SessionNeverCountsBelowZero)
{
    Store &store = open();
    settings([](Settings &s) { s.counter.metric = QStringLiteral("session"); });
    store.setScenePlainText(QStringLiteral("s2"), QString(), false);
    EXPECT_EQ(store.writeCounterMetric().v, 0);
}

TEST_F(CounterGoalTest, CrossingAGoalCelebratesOnce)
{
    Store &store = open();
    settings([](Settings &s) {
        s.counter.metric = QStringLiteral("scene");
        s.counter.goals.insert(QStringLiteral("scene"), 1500);
        s.stats.goalHits = 4; // the fifth goal unlocks "Goal Getter" with its own celebration
    });
    write(1499);
    store.flush();
    QSignalSpy said(&WriteController::shared(), &WriteController::companionSays);
    WriteController::shared().setConfettiAt(std::nullopt);

    write(1500);
    EXPECT_EQ(stats().goalDone.value(QStringLiteral("scene:s1")), 1);
    EXPECT_EQ(stats().goalHits, 5);
    EXPECT_TRUE(store.isDirty());
    ASSERT_TRUE(WriteController::shared().confettiAt());
    EXPECT_EQ(WriteController::shared().confettiAt()->toMSecsSinceEpoch(), now());
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said[0][0].toString(), GoalMonitor::cheers().first());
    EXPECT_EQ(said[0][1].toInt(), 4200);
    EXPECT_TRUE(stats().unlocked.contains(QStringLiteral("goals"))); // the check was a loud one
    EXPECT_FALSE(store.celebrations().isEmpty());
    store.flush();
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains(R"("scene:s1":1)"));

    // Falling back and crossing again, or a raised goal reached, is not a new goal.
    write(10);
    write(1600);
    settings([](Settings &s) { s.counter.goals.insert(QStringLiteral("scene"), 2000); });
    write(2000);
    EXPECT_EQ(stats().goalHits, 5);
    EXPECT_EQ(said.count(), 1);
}

TEST_F(CounterGoalTest, ALoweredGoalANewKeyOrAGoalOfZeroNeverCelebrate)
{
    Store &store = open();
    settings([](Settings &s) {
        s.counter.metric = QStringLiteral("scene");
        s.counter.goals.insert(QStringLiteral("scene"), 1500);
    });
    write(1000);
    // Lowered below a count still short of the old goal.
    settings([](Settings &s) { s.counter.goals.insert(QStringLiteral("scene"), 900); });
    EXPECT_EQ(stats().goalHits, 0);
    // Another scene already past its goal.
    store.setScenePlainText(QStringLiteral("s2"), QString(2000, QLatin1Char('x')).replace(QLatin1String("x"), QLatin1String("w ")), false);
    store.setCurrentSceneID(QStringLiteral("s2"));
    EXPECT_EQ(stats().goalHits, 0);
    // A book target of 0: the old count is never below it.
    settings([](Settings &s) { s.counter.metric = QStringLiteral("book"); });
    store.edit([](Project &p) { p.target = 0; });
    store.setCurrentSceneID(QStringLiteral("s1"));
    write(1200);
    EXPECT_EQ(stats().goalHits, 0);
    EXPECT_TRUE(stats().goalDone.isEmpty());
    EXPECT_FALSE(WriteController::shared().confettiAt());
}

TEST_F(CounterGoalTest, ADailyGoalCrossedOnAnotherPageIsSavedOnce)
{
    Store &store = openOnTheDailyGoal(5);
    write(4);
    write(6);
    write(2);
    write(9);
    store.flush();
    expectTheDailyGoalSaved();
}

// Another program raises today's words past the goal while the library page
// is open: the library is taken in, and the goal it crosses is recorded and
// written, at the next save and at the latest when the writer quits.
TEST_F(CounterGoalTest, AGoalCrossedByALibraryTakenFromOutsideIsSaved)
{
    Store &store = openOnTheDailyGoal(1000);
    write(900);
    store.flush();
    ASSERT_FALSE(store.isDirty());

    const QString today = DayKey::key(Clock::now());
    Library outside = *Library::parse(readFile(QStringLiteral("library.json")));
    outside.projects[0].log[today] = 1200;
    outside.savedAt += 5000;
    writeFile(QStringLiteral("library.json"), LibraryEncoder::full(outside));
    store.checkExternalChange();
    ASSERT_EQ(store.dayWords(today), 1200) << "the outside library was taken in";
    EXPECT_TRUE(stats().goalDone.contains(QStringLiteral("today:") + today));

    store.flush(); // the writer quits
    m_store.reset();
    expectTheDailyGoalSaved();
}

TEST_F(CounterGoalTest, AnotherNovelDoesNotCrossTheSessionGoal)
{
    Store &store = open();
    settings([](Settings &s) {
        s.counter.metric = QStringLiteral("session");
        s.counter.goals.insert(QStringLiteral("session"), 3);
    });
    write(2);
    // p2 gains words off the current novel, then becomes current: same key, new count.
    store.editProject(QStringLiteral("p2"), [](Project &p) {
        Chapter chapter;
        chapter.id = QStringLiteral("c9");
        Scene scene;
        scene.id = QStringLiteral("s9");
        scene.text = QStringLiteral("a b c d e");
        scene.words = 5;
        chapter.scenes.append(scene);
        p.chapters.append(chapter);
    });
    store.setUI([](UIState &ui) {
        ui.pid = QStringLiteral("p2");
        ui.sid = QStringLiteral("s9");
    });
    EXPECT_EQ(store.writeCounterMetric().v, 5);
    EXPECT_EQ(stats().goalHits, 0);
    // Back in p1 the stored key is unchanged and the goal can still be reached there.
    store.setUI([](UIState &ui) {
        ui.pid = QStringLiteral("p1");
        ui.sid = QStringLiteral("s1");
    });
    write(3);
    EXPECT_EQ(stats().goalHits, 1);
    EXPECT_TRUE(stats().goalDone.contains(QStringLiteral("session:") + store.sessionId()));
}

TEST_F(CounterGoalTest, MidnightStartsANewDayWithoutComparing)
{
    Store &store = open();
    settings([](Settings &s) {
        s.counter.metric = QStringLiteral("today");
        s.dailyGoal = 3;
    });
    write(2);
    setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 1)));
    monitor_->poll();
    write(5);
    EXPECT_EQ(stats().goalHits, 1);
    EXPECT_TRUE(stats().goalDone.contains(QStringLiteral("today:2026-03-11")));
    EXPECT_FALSE(stats().goalDone.contains(QStringLiteral("today:2026-03-10")));
}

} // namespace
} // namespace ink::test
