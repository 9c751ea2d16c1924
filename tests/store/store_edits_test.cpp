/*
 * Drives a Store through its editing calls and checks three results of each: the library in
 * memory, the dirty and save state, and the signals sent out. The tests start on the two-novel
 * sample that the fixture writes, whose novels carry the update stamp 5, so a stamp equal to now()
 * proves that an edit touched a novel. The clock stands still until a test moves it, which lets
 * stamps, day totals and words per minute be compared exactly. Typed text goes through the word
 * rules, while the edit callbacks write fields directly.
 */
#include "store_fixture.h"

#include "model/rich_text.h"
#include "model/day_key.h"

#include <QSignalSpy>
#include <functional>

namespace ink::test {
namespace {

// Readers into the live library: each call looks the value up again, so a result reflects the last
// edit. A test that wants to compare before and after must copy, since p1() and stats() return
// references.
class StoreEdits : public StoreTest
{
protected:
    const Project &p1() const { return m_store->library().projects[0]; }
    const Stats &stats() const { return m_store->library().settings.stats; }
    // The key comes from the test clock's local date, so moving the clock past midnight makes this
    // read another day's entry.
    qint64 today() const { return p1().log.value(DayKey::key(QDateTime::fromMSecsSinceEpoch(now()))); }
};

TEST_F(StoreEdits, NothingHappensWithoutTheNovelOrScene)
{
    // No novel has the id "gone", so none is current. Scene s1 does exist in p1, which shows that
    // the scene calls look in the current novel alone and do not search the others.
    Store &store = startOnSample(1000, "rewards", "gone");
    bool ran = false;
    store.edit([&](Project &) { ran = true; });
    store.editProject("nobody", [&](Project &) { ran = true; });
    store.editScene("s1", [&](Scene &) { ran = true; });
    store.setScenePlainText("s1", "words here", false);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.saveState(), SaveState::saved());
    EXPECT_EQ(scene("s1").text, "");
}

TEST_F(StoreEdits, EditFramesStampTheNovelAndSchedule)
{
    Store &store = startOnSample();
    QSignalSpy project(&store, &Store::projectChanged);
    QSignalSpy projects(&store, &Store::projectsChanged);
    // The id matches no scene, yet the edit still counts as one on the current novel: p1's stamp
    // goes from 5 to now() and a save is scheduled.
    store.editScene("not-here", [](Scene &s) { s.title = "x"; });
    EXPECT_EQ(p1().updated, now());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.saveState(), SaveState::saving());
    // Asserted, because reading first() from an empty spy would be out of range.
    ASSERT_EQ(project.count(), 1);
    EXPECT_EQ(project.first().first().toString(), "p1");
    EXPECT_EQ(projects.count(), 0);

    store.editScene("s2", [](Scene &s) { s.title = "Named"; });
    EXPECT_EQ(scene("s2").title, "Named");

    // Moves the clock off the stamp p1 got above, so p2's stamp can only come from this edit. p2
    // is not the current novel; editProject reaches it by id.
    advance(1000);
    store.editProject("p2", [](Project &p) { p.title = "Renamed"; });
    EXPECT_EQ(store.library().projects[1].title, "Renamed");
    EXPECT_EQ(store.library().projects[1].updated, now());
}

TEST_F(StoreEdits, SettingsSetterStampsNoNovelAndSaysWhatChanged)
{
    Store &store = startOnSample();
    QSignalSpy settings(&store, &Store::settingsChanged);
    QSignalSpy ui(&store, &Store::uiChanged);
    QSignalSpy statsSpy(&store, &Store::statsChanged);
    // The setter takes a whole Settings value, so the test changes one field of a copy. Only the
    // part that differs may be announced, hence no ui or stats signal below.
    Settings changed = store.settings();
    changed.dailyGoal = 300;
    store.setSettings(changed);
    EXPECT_EQ(store.settings().dailyGoal, 300);
    EXPECT_EQ(p1().updated, 5);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(ui.count(), 0);
    EXPECT_EQ(statsSpy.count(), 0);
}

// Another scene made current goes out as a notice of its own, which the
// page's listeners may answer by moving a mark; whatever else changes with it
// is told as before. The new current scene is saved either way.
TEST_F(StoreEdits, AnotherCurrentSceneAloneIsToldAsSuch)
{
    Store &store = startOnSample(1000, "write");
    struct Case {
        const char *name;
        std::function<void()> change;
        QList<bool> sceneAlone; // of each notice the change sends
    };
    // The cases share one Store and run in order, each from the state the one before left: the
    // second clears the scene that the first made current.
    const Case cases[] = {
        {"the caret into another scene", [&] { store.setCurrentSceneID(QStringLiteral("s2")); }, {true}},
        {"no scene current", [&] { store.setCurrentSceneID(std::nullopt); }, {true}},
        {"a scene picked in the binder", [&] { store.writeSelect(QStringLiteral("s1")); }, {false}},
        {"another page", [&] { store.setView(AppView::desk); }, {false}},
        {"typing", [&] { store.setScenePlainText(QStringLiteral("s1"), QStringLiteral("a few words"), false); }, {false}},
        {"a title, then the current scene",
         [&] {
             store.edit([](Project &p) { p.chapters[0].scenes[0].title = QStringLiteral("Harbour"); });
             store.setCurrentSceneID(QStringLiteral("s1"));
         },
         {false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Delivers whatever the case before left queued, so that it is not counted as a notice of
        // this case.
        QCoreApplication::processEvents();
        QList<bool> told;
        QSignalSpy ui(&store, &Store::uiChanged);
        // sceneNotice() has to be read inside the signal, because it is true only while such a
        // notice is being sent. A spy that counts afterwards could not see it.
        const QMetaObject::Connection listening =
            QObject::connect(&store, &Store::libraryChanged, [&] { told << store.sceneNotice(); });
        c.change();
        QCoreApplication::processEvents();
        // The listener holds a reference to told, which ends with this pass of the loop, so it
        // must be cut off here.
        QObject::disconnect(listening);
        EXPECT_EQ(told, c.sceneAlone);
        EXPECT_FALSE(store.sceneNotice()) << "outside a notice";
        EXPECT_GE(ui.count(), c.sceneAlone.count(true)) << "what is on screen is told changed";
    }
    store.setCurrentSceneID(QStringLiteral("s2"));
    store.flush();
    // Read back from disk and not from the Store, so the check proves that the scene reached the
    // file. flush() above has to come first.
    const std::optional<Library> saved = Library::parse(readFile(QStringLiteral("library.json")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.ui.sid, QStringLiteral("s2"));
}

TEST_F(StoreEdits, TextPathsKeepTheWordRules)
{
    Store &store = startOnSample();

    // First words: the idea is drafted, the day, experience and speed grow.
    store.setScenePlainText("s1", "hello big world", true);
    EXPECT_EQ(scene("s1").status, "drafted");
    EXPECT_EQ(scene("s1").words, 3);
    EXPECT_EQ(today(), 3);
    EXPECT_EQ(stats().xp, 3);
    EXPECT_EQ(stats().krWords, 3);
    EXPECT_EQ(store.settings().pet.xpBy.value(store.settings().pet.kind), 3);
    EXPECT_EQ(p1().updated, now());
    EXPECT_GT(store.wpm(), 0);

    // Same count: the text is stored, nothing is logged.
    advance(70'000);
    store.setScenePlainText("s1", "hello big word", true);
    EXPECT_EQ(scene("s1").text, "hello big word");
    EXPECT_EQ(today(), 3);
    EXPECT_EQ(stats().krWords, 3);
    EXPECT_EQ(store.wpm(), 0);
    EXPECT_EQ(p1().updated, now());

    // Deleting more than today's words: the day goes negative, nothing else falls.
    store.setScenePlainText("s2", "", true);
    // The day stood at 3. Emptying s2 takes off its 3 words and gives 0, then emptying s1 takes
    // off 3 more and gives -3. Experience and typewriter words ignore negative differences.
    store.setScenePlainText("s1", "", true);
    EXPECT_EQ(today(), -3);
    EXPECT_EQ(stats().xp, 3);
    EXPECT_EQ(stats().krWords, 3);
    EXPECT_EQ(scene("s1").status, "drafted");
    EXPECT_EQ(scene("s2").status, "revised");

    // Editor words count for the day but not as typewriter words.
    store.setScenePlainText("s1", "again", false);
    // One new word raises experience from 3 to 4, even though the day is still below zero.
    EXPECT_EQ(stats().xp, 4);
    EXPECT_EQ(stats().krWords, 3);
}

TEST_F(StoreEdits, OnlyIdeaAndOutlinedScenesBecomeDrafted)
{
    Store &store = startOnSample();
    const std::pair<const char *, const char *> cases[] = {
        {"idea", "drafted"}, {"outlined", "drafted"}, {"revised", "revised"},
        {"final", "final"},  {"someday", "someday"},
    };
    for (const auto &[from, to] : cases) {
        // Resets text and count together, since the pass before left one word in the scene. With a
        // stale count the next text would show no growth.
        store.editScene("s1", [&](Scene &s) {
            s.status = from;
            s.text.clear();
            s.words = 0;
        });
        store.setScenePlainText("s1", "", false);
        EXPECT_EQ(scene("s1").status, from) << "no words yet";
        store.setScenePlainText("s1", "word", false);
        EXPECT_EQ(scene("s1").status, to) << from;
    }
}

TEST_F(StoreEdits, NightAndEarlyWordsGoByTheLocalHour)
{
    struct Case {
        int hour, minute;
        qint64 night, early;
    };
    // Each pair of neighbours sits on an edge: night runs from 23:00 up to 3:59, early from 4:00
    // up to 6:59, and the hours between 7:00 and 22:59 count as neither.
    const Case cases[] = {{3, 59, 1, 0}, {4, 0, 0, 1}, {6, 59, 0, 1},
                          {7, 0, 0, 0},  {22, 59, 0, 0}, {23, 0, 1, 0}};
    Store &store = startOnSample();
    QString text;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        setNow(QDateTime(QDate(2026, 3, 11), QTime(c.hour, c.minute)));
        // Has to be a copy, as stats() refers to the live library and would change along with the
        // text.
        const Stats before = stats();
        // The text grows by exactly one word per case, so a counter moves by 1 or stays put.
        text += QStringLiteral(" w");
        store.setScenePlainText("s1", text, false);
        EXPECT_EQ(stats().night - before.night, c.night);
        EXPECT_EQ(stats().early - before.early, c.early);
    }
}

TEST_F(StoreEdits, HtmlIsStampedOnlyWhenItWasRebuilt)
{
    Store &store = startOnSample();
    // A stamp equal to the hash of the text marks the HTML as current. The plain text edit then
    // carries the HTML along and stamps it with the new text's hash.
    store.editScene("s2", [](Scene &s) {
        s.html = "<p><b>one</b> two three</p>";
        s.hh = h32(s.text);
    });
    store.setScenePlainText("s2", "one two three four", true);
    ASSERT_TRUE(scene("s2").html.has_value());
    EXPECT_EQ(scene("s2").hh, h32("one two three four"));
    EXPECT_TRUE(scene("s2").hasHTML());

    // Here the stamp does not match the text, so the HTML is left alone and not stamped anew. A
    // fresh stamp would make hasHTML() accept formatting that belongs to other text.
    store.editScene("s2", [](Scene &s) {
        s.html = "<p>stale</p>";
        s.hh = "stale";
    });
    store.setScenePlainText("s2", "one two", true);
    EXPECT_EQ(scene("s2").html, "<p>stale</p>");
    EXPECT_FALSE(scene("s2").hasHTML()) << "stale formatting must not pass as current";
}

TEST_F(StoreEdits, EditorPushWritesHtmlOnceFormattingAppears)
{
    Store &store = startOnSample();
    // A marker value: it survives the unformatted push below, which shows that such a push touches
    // neither the HTML nor its stamp.
    store.editScene("s2", [](Scene &s) { s.hh = "kept"; });
    store.setSceneText("s2", AttributedText("plain words only"), false);
    EXPECT_EQ(scene("s2").text, "plain words only");
    EXPECT_EQ(scene("s2").words, 3);
    EXPECT_FALSE(scene("s2").html.has_value());
    EXPECT_EQ(scene("s2").hh, "kept");

    TextAttributes bold;
    bold.bold = true;
    AttributedText formatted("bold start");
    formatted.setAttributes(0, 4, bold);
    store.setSceneText("s2", formatted, false);
    EXPECT_EQ(scene("s2").html, RichText::html(formatted));
    EXPECT_TRUE(scene("s2").hasHTML());

    store.setSceneText("s2", AttributedText("no more bold"), false);
    EXPECT_EQ(scene("s2").html, RichText::html(AttributedText("no more bold")))
        << "once a scene holds HTML every push rewrites it";
    EXPECT_TRUE(scene("s2").hasHTML());
    EXPECT_EQ(stats().krWords, 0) << "editor words are no typewriter words";
}

TEST_F(StoreEdits, TypingNotifiesOnlyTheTextAndTheLibrary)
{
    Store &store = startOnSample();
    QSignalSpy text(&store, &Store::sceneTextChanged);
    QSignalSpy library(&store, &Store::libraryChanged);
    QSignalSpy projects(&store, &Store::projectsChanged);
    QSignalSpy project(&store, &Store::projectChanged);
    QSignalSpy settings(&store, &Store::settingsChanged);
    QSignalSpy ui(&store, &Store::uiChanged);
    QSignalSpy statsSpy(&store, &Store::statsChanged);
    QSignalSpy save(&store, &Store::saveStateChanged);

    store.setScenePlainText("s1", "two words", false);
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text.first().at(0).toString(), "p1");
    EXPECT_EQ(text.first().at(1).toString(), "s1");
    EXPECT_EQ(library.count(), 1);
    EXPECT_EQ(statsSpy.count(), 1) << "the words fed the statistics";
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(projects.count() + project.count() + settings.count() + ui.count(), 0);

    // Still two words, so the difference is 0 and the statistics have nothing to tell, but the
    // text itself changed and is announced again.
    store.setScenePlainText("s1", "two wordz", false);
    EXPECT_EQ(text.count(), 2);
    EXPECT_EQ(statsSpy.count(), 1);
    EXPECT_EQ(save.count(), 1) << "still saving: no second notice";
}

} // namespace
} // namespace ink::test
