/*
 * Drives a Store over the sample library and checks how page changes, opening, adding and deleting
 * novels, and scene selection move the current novel, scene and page together. Some checks also
 * look at the dirty flag, to tell a refused or in-memory change from one that asks for a save.
 * Other tests write word logs per day into both sample novels and read back the totals, mood and
 * streak derived from them. Typing speed is measured by moving the fixture's clock between edits,
 * so no test here waits in real time.
 */
#include "store_fixture.h"

#include "model/day_key.h"

namespace ink::test {
namespace {

class StoreNavigation : public StoreTest
{
protected:
    // Counts back calendar days from the fixture's clock, so the keys match the day the Store is
    // tested on; 0 is today and 1 yesterday.
    QString dayKey(int daysBack) const
    {
        return DayKey::key(QDateTime::fromMSecsSinceEpoch(now()).addDays(-daysBack));
    }
    // Replaces both logs whole, so days set by an earlier call are gone. It works through m_store,
    // so the store must be started first. Counts may be negative, for a day on which more was cut
    // than written.
    void setLogs(const QMap<QString, qint64> &p1, const QMap<QString, qint64> &p2)
    {
        m_store->editProject("p1", [&](Project &p) { p.log = p1; });
        m_store->editProject("p2", [&](Project &p) { p.log = p2; });
    }
};

TEST_F(StoreNavigation, PagesTable)
{
    EXPECT_EQ(AppViews::all().size(), 10);
    EXPECT_EQ(AppViews::rawValue(AppViews::all().first()), "library");
    EXPECT_EQ(AppViews::title(AppView::coach), "Roded Azora");
    EXPECT_EQ(AppViews::title(AppView::compile), "Compile & export");
    EXPECT_EQ(AppViews::icon(AppView::chars), "person.2");
    EXPECT_EQ(AppViews::shortcut(AppView::write), QChar('5'));
    EXPECT_EQ(AppViews::shortcut(AppView::cover), std::nullopt);
    for (AppView page : AppViews::all())
        EXPECT_EQ(AppViews::fromRaw(AppViews::rawValue(page)), page);
    // Raw values match by exact case.
    EXPECT_EQ(AppViews::fromRaw("Library"), std::nullopt);
}

TEST_F(StoreNavigation, GoNeedsACurrentNovelForItsPages)
{
    // No sample novel has the id "gone", so the writing page is refused without marking anything
    // unsaved, while the library page needs no novel.
    Store &store = startOnSample(1000, "rewards", "gone");
    store.go(AppView::write);
    EXPECT_EQ(store.view(), AppView::rewards);
    EXPECT_FALSE(store.isDirty());
    store.go(AppView::library);
    EXPECT_EQ(store.view(), AppView::library);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(StoreNavigation, OpenRepairsTheSceneAndKeepsTheSession)
{
    Store &store = startOnSample();
    // Raises the novel's count well above the 3 words it had at the start, so a session start
    // taken anew on reopening would show up below.
    store.editScene("s2", [](Scene &s) { s.words = 40; });
    store.open(store.library().projects[1], AppView::write);
    EXPECT_EQ(store.library().settings.ui.pid, "p2");
    EXPECT_EQ(store.currentSceneID(), std::nullopt) << "a novel without scenes";
    EXPECT_EQ(store.view(), AppView::write);

    store.open(store.library().projects[0], AppView::plan);
    EXPECT_EQ(store.currentSceneID(), "s1");
    EXPECT_EQ(store.sessionStart().value("p1"), 3) << "already opened in this session";
    EXPECT_EQ(store.currentProject()->id, "p1");
}

TEST_F(StoreNavigation, AddAndDeleteNovels)
{
    Store &store = startOnSample();
    Project added;
    added.id = "p3";
    added.author = "Ann Writer";
    store.addProject(added);
    EXPECT_EQ(store.library().projects.first().id, "p3");
    EXPECT_EQ(store.library().settings.lastAuthor, "Ann Writer");
    EXPECT_EQ(store.view(), AppView::desk);
    EXPECT_EQ(store.library().settings.ui.pid, "p3");
    EXPECT_TRUE(store.sessionStart().contains("p3"));

    // Deleting a novel that is not open leaves the current one alone; deleting the open one clears
    // the selection and falls back to the library page.
    store.deleteProject("p2");
    EXPECT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(store.library().settings.ui.pid, "p3");

    store.deleteProject("p3");
    EXPECT_EQ(store.library().settings.ui.pid, std::nullopt);
    EXPECT_EQ(store.view(), AppView::library);
    EXPECT_TRUE(store.sessionStart().contains("p3"));
}

TEST_F(StoreNavigation, DayStatistics)
{
    Store &store = startOnSample();
    setLogs({{dayKey(0), 500}, {dayKey(1), 100}}, {{dayKey(0), -200}, {dayKey(1), 50}});
    // A novel's negative day counts as zero here: 500 and -200 give 500. The best day sums them
    // with their signs: 500 - 200 = 300, which still beats yesterday's 100 + 50 = 150.
    EXPECT_EQ(store.dayWords(dayKey(0)), 500);
    EXPECT_EQ(store.dayWords(dayKey(1)), 150);
    EXPECT_EQ(store.bestDay(), 300);

    setLogs({{dayKey(0), -5}}, {});
    // The best day never drops below zero, even when the only logged day is negative.
    EXPECT_EQ(store.bestDay(), 0);
    // The sum of two largest values stops at the limit instead of wrapping round.
    setLogs({{dayKey(0), std::numeric_limits<qint64>::max()}},
            {{dayKey(0), std::numeric_limits<qint64>::max()}});
    EXPECT_EQ(store.dayWords(dayKey(0)), std::numeric_limits<qint64>::max());
}

TEST_F(StoreNavigation, Mood)
{
    struct Case {
        qint64 goal, words;
        const char *mood;
    };
    const Case cases[] = {{0, 999, "happy"}, {0, 1000, "stuffed"}, {0, 0, "hungry"},
                          {300, 300, "stuffed"}, {300, 299, "happy"},
                          {-5, 5000, "happy"}, {-5, 0, "hungry"}};
    Store &store = startOnSample();
    for (const Case &c : cases) {
        Settings settings = store.settings();
        settings.dailyGoal = c.goal;
        store.setSettings(settings);
        setLogs({{dayKey(0), c.words}}, {});
        EXPECT_EQ(store.mood(), c.mood) << c.goal << "/" << c.words;
    }
}

TEST_F(StoreNavigation, GlobalStreak)
{
    Store &store = startOnSample();
    // The streak joins both novels: yesterday comes from one and the day before from the other.
    setLogs({{dayKey(1), 300}}, {{dayKey(2), 200}});
    EXPECT_EQ(store.globalStreak(), 2) << "today not yet written still counts";
    // Yesterday is empty, so the 300 words before the gap do not count.
    setLogs({{dayKey(0), 10}, {dayKey(2), 300}}, {});
    EXPECT_EQ(store.globalStreak(), 1);
    setLogs({{dayKey(0), 10}, {dayKey(1), 5}}, {{dayKey(1), -5}});
    EXPECT_EQ(store.globalStreak(), 1) << "a day summing to zero breaks it";
    setLogs({}, {});
    EXPECT_EQ(store.globalStreak(), 0);
}

TEST_F(StoreNavigation, WordsPerMinute)
{
    Store &store = startOnSample();
    const QString fifty = QStringLiteral("w ").repeated(50);
    store.setScenePlainText("s1", fifty, false);
    // Over the real 5 s, 50 words would make 600 a minute; 300 is what a span of 10 s gives, so a
    // short burst does not inflate the speed.
    advance(5'000);
    EXPECT_EQ(store.wpm(), 300);

    advance(10'000);
    store.setScenePlainText("s1", fifty + fifty, false);
    advance(15'000);
    EXPECT_EQ(store.wpm(), 200) << "100 words, oldest 30 s ago";

    // The second entry is now 15 + 31 = 46 s old, and 50 * 60 / 46 is 65.2, shown as 65.
    advance(31'000);
    EXPECT_EQ(store.wpm(), 65) << "the entry 61 s old is dropped: 50 words in 46 s";
}

TEST_F(StoreNavigation, WriteSceneSelectsAndScopesThenShowsTheWritingPage)
{
    Store &store = startOnSample();
    store.scrWriteScene(QStringLiteral("s2"));
    EXPECT_EQ(store.currentSceneID(), "s2");
    EXPECT_EQ(store.settings().ui.focusId, "s2");
    EXPECT_EQ(store.view(), AppView::write);
    EXPECT_TRUE(store.isDirty()) << "the page switch saves";

    store.scrWriteScene(QStringLiteral("not-a-scene"));
    EXPECT_EQ(store.currentSceneID(), "not-a-scene") << "stored as given";
}

TEST_F(StoreNavigation, WriteSceneWithoutANovelKeepsThePageAndSavesNothing)
{
    // With no current novel the scene and focus are still set, but the page change is refused, and
    // with it the save.
    Store &store = startOnSample(1000, "library", "gone");
    store.scrWriteScene(QStringLiteral("s1"));
    EXPECT_EQ(store.view(), AppView::library);
    EXPECT_EQ(store.currentSceneID(), "s1");
    EXPECT_EQ(store.settings().ui.focusId, "s1");
    EXPECT_FALSE(store.isDirty()) << "waits in memory for the next save";
}

TEST_F(StoreNavigation, OpenFromShelfClearsTheOtherNovelsSelections)
{
    Store &store = startOnSample(1000, "chars", "p2");
    Settings settings = store.settings();
    settings.ui.cid = QStringLiteral("someone");
    settings.ui.tag = QStringLiteral("harbor");
    settings.ui.q = QStringLiteral("rain");
    // This scene belongs to the novel about to be opened, so merely repairing an invalid selection
    // would have kept it; the expected "s1" shows that the selection is reset.
    settings.ui.sid = QStringLiteral("s2");
    settings.ui.focusId = QStringLiteral("__book");
    store.setSettings(settings);
    store.scrOpenFromShelf(store.library().projects[0]);
    const UIState &ui = store.settings().ui;
    EXPECT_EQ(ui.pid, "p1");
    EXPECT_EQ(ui.cid, std::nullopt);
    EXPECT_EQ(ui.tag, "");
    EXPECT_EQ(ui.q, "");
    EXPECT_EQ(ui.sid, "s1") << "the first scene, not the one selected before";
    EXPECT_EQ(ui.focusId, std::nullopt);
    EXPECT_EQ(store.view(), AppView::desk);
}

} // namespace
} // namespace ink::test
