/*
 * Runs the writing page's operations on a Store and checks the outline, the focus, today's word
 * log, the toasts and the requests left for the page. Novels are given as a shape such as "A(a1)
 * |P B(b1)", where a bar marks a part divider and brackets hold a chapter's scenes. Dividers and
 * chapters share one flat list, so P is chapters[1] there. The focus is a pair: focusId names the
 * row shown and sid the current scene, and an operation has to leave both fitting the outline. The
 * WriteController is shared between tests, so its counters are compared with an earlier reading,
 * not with fixed numbers.
 */
#include "store_fixture.h"

#include "editor/write_controller.h"
#include "model/day_key.h"
#include "store/manuscript_fixture.h"
#include "store/manuscript_fuzzer.h"
#include "model/w_scope.h"

namespace ink::test {
namespace {

// Builds the novel under test and reads its state back. p1() needs a current novel, so tests that
// start with the id "gone" read the library's projects directly.
class StoreManuscript : public StoreTest
{
protected:
    // The sample library with novel p1 shaped as given and the writing page
    // shown, its write controller wired as the writing page wires it.
    Store &startOn(const QString &shape)
    {
        Store &store = startUnwiredOn(shape);
        WriteController::shared().wireStore(store);
        return store;
    }
    // The same with no page to focus: the operations' own bookkeeping alone.
    Store &startUnwiredOn(const QString &shape)
    {
        Store &store = startOnSample(1000, QStringLiteral("write"));
        const QList<Chapter> chapters = novel(shape).chapters;
        // Replaces the chapters alone; the novel keeps its id and its log.
        store.edit([&](Project &p) { p.chapters = chapters; });
        // Saves the setup, so that a later isDirty() tells about the tested operation and not
        // about this edit.
        store.flush();
        return store;
    }
    const Project &p1() const { return *m_store->currentProject(); }
    const UIState &ui() const { return m_store->settings().ui; }
    QString shape() const { return shapeOf(p1()); }
    qint64 today() const { return p1().log.value(DayKey::key(QDateTime::fromMSecsSinceEpoch(now()))); }
    std::optional<WriteController::TitleRequest> title() const
    {
        return WriteController::shared().titleRequest();
    }
    void setWords(const QString &sceneId, int words)
    {
        // Sets text and count together so that they agree: 3 gives "word word word" and a count of
        // 3.
        m_store->editScene(sceneId, [&](Scene &s) {
            s.text = QString(QStringLiteral("word ")).repeated(words).trimmed();
            s.words = words;
        });
    }
    // Whether the focus is as wFixedFocus leaves it.
    bool focusRepaired() const
    {
        // A repaired focus is one that wFixedFocus returns unchanged, so the check runs it once
        // more on the current pair and compares.
        const WFocus fixed = wFixedFocus(p1(), ui().focusId, ui().sid);
        return ui().focusId == fixed.target && ui().sid == fixed.sid;
    }
};

TEST_F(StoreManuscript, WithoutANovelNothingChanges)
{
    // The ids used below do exist in p1, but p1 is not current, so a call that looked beyond the
    // current novel would show up as a change.
    Store &store = startOnSample(1000, QStringLiteral("rewards"), QStringLiteral("gone"));
    // The whole novel as bytes, so that even a new update stamp would be noticed.
    const QByteArray before = store.library().projects[0].toJSON().toJson(JSONValue::Format::Compact);
    store.writeNewScene();
    store.writeAddSceneToChapter(QStringLiteral("c1"));
    store.writeAddSceneAfter(QStringLiteral("s1"));
    store.writeNewChapter();
    store.writeAddChapter(QStringLiteral("c1"));
    store.writeNewPart();
    store.writeInsertPart(QStringLiteral("c1"));
    store.writeShowScene(QStringLiteral("s1"));
    store.writeEnsureFocus();
    store.writeMerge(QStringLiteral("s1"));
    store.writeSplit();
    store.writeDelete(QStringLiteral("s1"));
    store.writeDuplicate(QStringLiteral("s1"));
    store.writeRename(QStringLiteral("s1"), QStringLiteral("x"));
    store.writeMove(QStringLiteral("s1"), 1);
    store.writeDrop(QStringLiteral("s1"), QStringLiteral("s2"), WDrop::Below);
    store.writeSelect(QStringLiteral("s1"));
    store.writeSetScope(WScope::Mode::Book);
    store.writeNavigate(1);
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.library().projects[0].toJSON().toJson(JSONValue::Format::Compact), before);
    EXPECT_EQ(store.view(), AppView::rewards);
}

TEST_F(StoreManuscript, NewSceneBecomesCurrentAndAsksForItsTitle)
{
    Store &store = startOn(QStringLiteral("A(a1) |P B(b1 b2 b3 b4 b5)"));
    // Selecting b2 and then P leaves P shown with b2 as the current scene, because a part keeps a
    // current scene it contains. The new scene is placed by that current scene.
    store.writeSelect(QStringLiteral("P"));
    store.writeSelect(QStringLiteral("b2"));
    store.writeSelect(QStringLiteral("P"));
    // Leaves the writing page, so that the return to it by writeNewScene() can be seen.
    store.setView(AppView::plan);
    const qint64 counter = WriteController::shared().counter();

    store.writeNewScene();
    const Chapter &b = p1().chapters[2];
    ASSERT_EQ(b.scenes.size(), 6);
    // The new scene comes right after b2, which is index 1 of B, so it is at index 2.
    const QString added = b.scenes[2].id;
    EXPECT_EQ(ui().sid, added);
    EXPECT_EQ(ui().focusId, QStringLiteral("P")) << "the part shows the new scene: the scope stays";
    // The default of true makes a missing entry fail: the row must be stored as open, not merely
    // absent.
    EXPECT_EQ(ui().collapsed.value(QStringLiteral("B"), true), false);
    EXPECT_EQ(ui().collapsed.value(QStringLiteral("P"), true), false);
    EXPECT_EQ(store.view(), AppView::write);
    ASSERT_TRUE(title());
    EXPECT_EQ(title()->id, added);
    EXPECT_TRUE(title()->selectAll);
    EXPECT_EQ(title()->counter, counter + 1);

    // A scene shown alone gives way to the new scene alone.
    store.writeSelect(QStringLiteral("a1"));
    store.writeNewScene();
    EXPECT_EQ(ui().focusId, ui().sid);
    EXPECT_EQ(shape().left(4), QStringLiteral("A(a1"));
    EXPECT_EQ(p1().chapters[0].scenes.size(), 2);
}

TEST_F(StoreManuscript, NewChapterAndPartsWithTheirToasts)
{
    Store &store = startOn(QStringLiteral("A(a1) B()"));
    // The novel has no parts yet, so the divider goes in front of the existing chapters and no
    // chapter is added: the list becomes part, A, B.
    store.writeNewPart();
    EXPECT_EQ(toast(), QStringLiteral("Your chapters are now in Part One. Add another part, or use "
                                      "“Start a new part here” on a chapter, to divide the book."));
    const QString first = p1().chapters[0].id;
    EXPECT_EQ(ui().focusId, first);
    EXPECT_EQ(ui().sid, QStringLiteral("a1"));
    EXPECT_EQ(title()->id, first);

    // From the second part on, a divider comes with a chapter holding one scene, so 3 rows become
    // 5, with the divider at index 3.
    store.writeNewPart();
    EXPECT_EQ(toast(), QStringLiteral("Added Part Two with a new chapter"));
    ASSERT_EQ(p1().chapters.size(), 5);
    EXPECT_TRUE(p1().chapters[3].isPart());
    EXPECT_EQ(p1().chapters[4].scenes.size(), 1);
    EXPECT_EQ(ui().focusId, p1().chapters[3].id);
    EXPECT_EQ(ui().sid, p1().chapters[4].scenes[0].id);

    // Before the chapter right after the second divider: an empty part between.
    const QString second = p1().chapters[3].id;
    const QString lastChapter = p1().chapters[4].id;
    // The new divider goes between the second divider and its only chapter. The second part is
    // left with its own row alone, which is why its block has size 1.
    store.writeInsertPart(lastChapter);
    EXPECT_EQ(toast(), QStringLiteral("Part Three starts here. Give it a title."));
    EXPECT_EQ(p1().chapters[3].id, second);
    EXPECT_TRUE(p1().chapters[4].isPart());
    EXPECT_EQ(p1().chapters[5].id, lastChapter);
    EXPECT_TRUE(p1().partBlock(second).size() == 1);

    // A chapter added after a part comes at the end of that part.
    store.writeAddChapter(first);
    EXPECT_EQ(p1().chapters[3].scenes.size(), 1);
    EXPECT_EQ(ui().focusId, p1().chapters[3].id);
    EXPECT_EQ(title()->id, p1().chapters[3].id);
}

TEST_F(StoreManuscript, NewPartOfAnEmptyNovelIsPartOne)
{
    // With no chapter to take in, the first part brings a new one, and the toast differs from that
    // of a novel that had chapters.
    Store &store = startOn(QString());
    store.writeNewPart();
    EXPECT_EQ(toast(), QStringLiteral("Added Part One with a new chapter"));
    EXPECT_TRUE(focusRepaired());
}

TEST_F(StoreManuscript, EnsureFocusWritesOnlyARepair)
{
    Store &store = startOn(QStringLiteral("A(a1) B(b1)"));
    store.writeSelect(QStringLiteral("B"));
    store.flush();
    store.writeEnsureFocus();
    EXPECT_FALSE(store.isDirty());

    // Changes the row's id behind the focus, so focusId "B" now names nothing while sid b1 is
    // still good. The repair finds the row through the scene and arrives at B2.
    store.edit([](Project &p) { p.chapters[1].id = QStringLiteral("B2"); });
    store.flush();
    store.writeEnsureFocus();
    EXPECT_EQ(ui().focusId, QStringLiteral("B2"));
    EXPECT_EQ(ui().sid, QStringLiteral("b1"));
    EXPECT_TRUE(store.isDirty());
}

TEST_F(StoreManuscript, DeletingLogsTheWordsAsNegative)
{
    Store &store = startOn(QStringLiteral("|P1 A(a1 a2 a3) B(b1) |P2 C(c1)"));
    setWords(QStringLiteral("a1"), 100);
    setWords(QStringLiteral("a3"), 50);
    setWords(QStringLiteral("b1"), 120);
    // Taken after the words are set, so whatever the setup logged is left out of the comparisons.
    const qint64 start = today();

    store.writeSelect(QStringLiteral("b1"));
    store.writeDelete(QStringLiteral("b1"));
    EXPECT_EQ(today(), start - 120);
    EXPECT_EQ(toast(), QStringLiteral("Scene deleted"));
    EXPECT_EQ(ui().focusId, QStringLiteral("B")) << "the page shows the chapter of the deleted scene";

    // A still holds a1 with 100 words and a3 with 50, so the log falls by another 150, from -120
    // to -270.
    store.writeDelete(QStringLiteral("A"));
    EXPECT_EQ(today(), start - 270);
    EXPECT_EQ(toast(), QStringLiteral("Chapter deleted"));
    // B lost its one scene above, so deleting it has no words to take off.
    store.writeDelete(QStringLiteral("B"));
    EXPECT_EQ(today(), start - 270);

    // Deleting a part removes the divider only. C stays and so falls under P1, the divider now
    // before it.
    store.writeDelete(QStringLiteral("P2"));
    EXPECT_EQ(toast(), QStringLiteral("Part removed. Its chapters are still here."));
    EXPECT_EQ(shape(), QStringLiteral("|P1 C(c1)"));
    EXPECT_TRUE(focusRepaired());
}

TEST_F(StoreManuscript, DuplicateAndRename)
{
    Store &store = startOn(QStringLiteral("A(a1) |P"));
    setWords(QStringLiteral("a1"), 7);
    const qint64 start = today();
    // The novel grows from 7 to 14 words, but a copy is not writing, so the day's log must not
    // move.
    store.writeDuplicate(QStringLiteral("a1"));
    EXPECT_EQ(toast(), QStringLiteral("Scene duplicated"));
    EXPECT_EQ(p1().chapters[0].scenes[1].title, QStringLiteral("a1 (copy)"));
    EXPECT_EQ(p1().totalWords(), 14);
    EXPECT_EQ(today(), start);

    // Titles are trimmed, line breaks included, so one of nothing but white space ends up empty.
    store.writeRename(QStringLiteral("a1"), QStringLiteral("  \n "));
    EXPECT_EQ(p1().chapters[0].scenes[0].title, QString());
    store.writeRename(QStringLiteral("P"), QStringLiteral(" The Return\n"));
    EXPECT_EQ(p1().chapters[1].title, QStringLiteral("The Return"));
}

TEST_F(StoreManuscript, MovesAndTheirRefusal)
{
    Store &store = startOn(QStringLiteral("|P1 A(a1) B(b1) |P2 C(c1)"));
    // Closes B, so that its opening by the scene move further down can be seen.
    store.writeToggleCollapse(QStringLiteral("B"));
    // A part moves with its chapters as one block, past the whole block of P2. It is then last, so
    // the same move again is refused with a toast and changes nothing.
    store.writeMove(QStringLiteral("P1"), 1);
    EXPECT_EQ(shape(), QStringLiteral("|P2 C(c1) |P1 A(a1) B(b1)"));

    store.writeMove(QStringLiteral("P1"), 1);
    EXPECT_EQ(toast(), QStringLiteral("It can't move any further that way."));
    EXPECT_EQ(shape(), QStringLiteral("|P2 C(c1) |P1 A(a1) B(b1)"));

    store.writeSelect(QStringLiteral("A"));
    // a1 is the last scene of A, so moving it down carries it into the next chapter, in front of
    // b1.
    store.writeMove(QStringLiteral("a1"), 1);
    EXPECT_EQ(shape(), QStringLiteral("|P2 C(c1) |P1 A() B(a1 b1)"));
    EXPECT_EQ(ui().collapsed.value(QStringLiteral("B"), true), false);
    EXPECT_TRUE(focusRepaired());
}

TEST_F(StoreManuscript, DropOntoAChapterRowOpensIt)
{
    Store &store = startOn(QStringLiteral("A(x) B(y z) |P"));
    store.writeToggleCollapse(QStringLiteral("B"));
    // On a chapter row the scene goes to the end of that chapter even though the drop says Above,
    // so B becomes y z x.
    store.writeDrop(QStringLiteral("x"), QStringLiteral("B"), WDrop::Above);
    EXPECT_EQ(shape(), QStringLiteral("A() B(y z x) |P"));
    EXPECT_EQ(ui().collapsed.value(QStringLiteral("B"), true), false);

    store.flush();
    // A part cannot hold a scene directly, so this drop is refused. The flush before it makes
    // isDirty() show that nothing was written.
    store.writeDrop(QStringLiteral("x"), QStringLiteral("P"), WDrop::Into);
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(shape(), QStringLiteral("A() B(y z x) |P"));
}

TEST_F(StoreManuscript, SplitAtTheCaretLogsTheExtraWord)
{
    Store &store = startOn(QStringLiteral("A(a1 a2)"));
    store.editScene(QStringLiteral("a1"), [](Scene &s) {
        s.text = QStringLiteral("alpha beta");
        s.words = 2;
        s.status = QStringLiteral("final");
    });
    store.writeSelect(QStringLiteral("a1"));
    const qint64 start = today();
    WriteController::shared().didActivate(QStringLiteral("a1"));
    // The caret is two letters into "alpha", which cuts the text into "al" and "pha beta". That is
    // 1 + 2 = 3 words where there were 2, so the day gains 1.
    WriteController::shared().rememberCaret(QStringLiteral("a1"), 2);
    store.writeSplit();
    EXPECT_EQ(today(), start + 1);
    const QList<Scene> &scenes = p1().chapters[0].scenes;
    ASSERT_EQ(scenes.size(), 3);
    EXPECT_EQ(scenes[0].text, QStringLiteral("al"));
    EXPECT_EQ(scenes[1].text, QStringLiteral("pha beta"));
    EXPECT_EQ(scenes[1].status, QStringLiteral("final"));
    EXPECT_EQ(ui().sid, scenes[1].id);
    EXPECT_EQ(ui().focusId, scenes[1].id) << "the page showed the split scene alone";
    EXPECT_EQ(title()->id, scenes[1].id);
    EXPECT_EQ(toast(), QStringLiteral("Split into two scenes. Name the new one, then press Return to keep writing."));

    // This caret belongs to a scene the novel does not have, so there is no place to split: a
    // toast explains it and the three scenes stay.
    WriteController::shared().didActivate(QStringLiteral("elsewhere"));
    WriteController::shared().rememberCaret(QStringLiteral("elsewhere"), 0);
    store.writeSplit();
    EXPECT_EQ(toast(), QStringLiteral("Click in the text where the new scene should begin, then split."));
    EXPECT_EQ(p1().chapters[0].scenes.size(), 3);
}

TEST_F(StoreManuscript, MenuSplitIgnoresARepeatWithinThreeTenthsOfASecond)
{
    Store &store = startOn(QStringLiteral("A(a1)"));
    store.editScene(QStringLiteral("a1"), [](Scene &s) { s.text = QStringLiteral("one two three four five six"); });
    store.writeSelect(QStringLiteral("a1"));
    WriteController &controller = WriteController::shared();
    controller.wireStore(store);
    advance(60'000); // well past any split of an earlier test

    // Times from the first press; only an accepted press restarts the 0.3 s.
    const struct {
        qint64 atMs;
        bool splits;
    } presses[] = {{0, true}, {120, false}, {299, false}, {300, true}, {420, false}, {599, false}, {650, true}};
    const qint64 start = now();
    qsizetype expected = 1;
    for (const auto &press : presses) {
        // Moves the clock to the press's time counted from start, whatever it shows now.
        advance(start + press.atMs - now());
        // Each press splits the scene the caret is in, two letters in.
        controller.didActivate(*store.currentSceneID());
        controller.rememberCaret(*store.currentSceneID(), 2);
        controller.splitCommand();
        expected += press.splits ? 1 : 0;
        EXPECT_EQ(p1().chapters[0].scenes.size(), expected) << "press at " << press.atMs << " ms";
    }
}

TEST_F(StoreManuscript, MergeWithTheSceneBelow)
{
    Store &store = startOn(QStringLiteral("A(a1 a2) B(b1)"));
    // Without a title, the toast must fall back to “Untitled scene”.
    store.editScene(QStringLiteral("a1"), [](Scene &s) { s.title.clear(); });
    // Selects the scene that the merge removes, so both halves of the focus have to move to the
    // one that remains.
    store.writeSelect(QStringLiteral("a2"));
    store.writeMerge(QStringLiteral("a1"));
    EXPECT_EQ(shape(), QStringLiteral("A(a1) B(b1)"));
    EXPECT_EQ(ui().focusId, QStringLiteral("a1"));
    EXPECT_EQ(ui().sid, QStringLiteral("a1"));
    EXPECT_EQ(toast(), QStringLiteral("Merged into “Untitled scene”"));

    // b1 comes next in the book, but it is in another chapter, and a merge does not cross that
    // border.
    store.writeMerge(QStringLiteral("a1"));
    EXPECT_EQ(toast(), QStringLiteral("This is the last scene in its chapter, so there's nothing below to merge."));
    EXPECT_EQ(shape(), QStringLiteral("A(a1) B(b1)"));
}

TEST_F(StoreManuscript, SelectAndScope)
{
    Store &store = startOn(QStringLiteral("A(a1) |P B(b1 b2) C()"));
    store.writeSelect(QStringLiteral("b2"));
    store.flush();
    store.writeSelect(QStringLiteral("b2"));
    EXPECT_FALSE(store.isDirty()) << "the scene already shown alone only takes the keyboard";

    store.writeSelect(QStringLiteral("P"));
    EXPECT_EQ(ui().sid, QStringLiteral("b2")) << "a part that holds the scene keeps it";
    // C has no scenes, so there is none to make current and sid becomes empty. Selecting A next
    // brings in its first scene.
    store.writeSelect(QStringLiteral("C"));
    EXPECT_EQ(ui().sid, std::nullopt);
    store.writeSelect(QStringLiteral("A"));
    EXPECT_EQ(ui().sid, QStringLiteral("a1"));
    ASSERT_TRUE(WriteController::shared().scrollRequest());
    EXPECT_EQ(WriteController::shared().scrollRequest()->sceneId, QStringLiteral("a1"));

    store.writeSetScope(WScope::Mode::Part);
    EXPECT_EQ(ui().focusId, QStringLiteral("A")) << "a chapter before the first part shows itself";
    store.writeSetScope(WScope::Mode::Book);
    EXPECT_EQ(ui().focusId, QStringLiteral("__book"));
    store.writeSetScope(WScope::Mode::Scene);
    EXPECT_EQ(ui().focusId, QStringLiteral("a1"));
}

TEST_F(StoreManuscript, NavigateStepsThroughItsList)
{
    Store &store = startOn(QStringLiteral("|P1 A(a1) |P2 B(b1) C(c1)"));
    Settings s = store.settings();
    // Typewriter mode is off for the first steps, where a step that moves also asks for a scroll
    // to the top. It is turned on further down to show the difference.
    s.typewriter = false;
    store.setSettings(s);
    store.writeSelect(QStringLiteral("a1"));
    store.setView(AppView::plan);
    const qint64 scrolls = WriteController::shared().scrollToTop();

    // In scene scope the list runs through the whole book, so the step from a1 crosses the divider
    // and reaches b1.
    store.writeNavigate(1);
    EXPECT_EQ(store.view(), AppView::write);
    EXPECT_EQ(ui().focusId, QStringLiteral("b1"));
    EXPECT_EQ(WriteController::shared().scrollToTop(), scrolls + 1);

    store.writeSetScope(WScope::Mode::Chapter);
    store.writeNavigate(1);
    EXPECT_EQ(ui().focusId, QStringLiteral("C"));
    EXPECT_EQ(ui().sid, QStringLiteral("c1"));
    // C is the last chapter. The list does not wrap round, and a step that goes nowhere asks for
    // no scroll either, so the counter stays at scrolls + 2.
    store.writeNavigate(1);
    EXPECT_EQ(ui().focusId, QStringLiteral("C")) << "next of the last changes nothing";
    EXPECT_EQ(WriteController::shared().scrollToTop(), scrolls + 2);

    store.writeSetScope(WScope::Mode::Part);
    // c1 lies in P2, so the part scope shows P2 and one step back reaches P1 with its first scene.
    // This is the third scroll request.
    store.writeNavigate(-1);
    EXPECT_EQ(ui().focusId, QStringLiteral("P1"));
    EXPECT_EQ(ui().sid, QStringLiteral("a1"));

    s = store.settings(); // the write focus lives in the settings too
    s.typewriter = true;
    store.setSettings(s);
    store.writeNavigate(1);
    EXPECT_EQ(ui().focusId, QStringLiteral("P2"));
    // Still 3, the request from the step back to P1: with typewriter mode on, this step moved the
    // focus without asking for a scroll.
    EXPECT_EQ(WriteController::shared().scrollToTop(), scrolls + 3);

    store.writeSetScope(WScope::Mode::Book);
    // The whole book is a single row, so there is nothing to step to.
    store.writeNavigate(-1);
    EXPECT_EQ(ui().focusId, QStringLiteral("__book"));
}

TEST_F(StoreManuscript, ToggleTwiceLeavesFalse)
{
    Store &store = startOnSample(1000, QStringLiteral("rewards"), QStringLiteral("gone"));
    // The collapsed rows are kept in the settings by id, so this works with no current novel and
    // for an id that no row has.
    store.writeToggleCollapse(QStringLiteral("row"));
    EXPECT_EQ(store.settings().ui.collapsed.value(QStringLiteral("row")), true);
    store.writeToggleCollapse(QStringLiteral("row"));
    // Opening the row again keeps its entry with the value false and does not remove it. This is
    // checked first, since a missing entry would also read as false.
    ASSERT_TRUE(store.settings().ui.collapsed.contains(QStringLiteral("row")));
    EXPECT_EQ(store.settings().ui.collapsed.value(QStringLiteral("row")), false);
}

// Random operations through the Store: after each one the structure is
// valid, the focus is repaired, and the novel's words differ from the start
// by exactly today's log (plus the copies duplication adds).
TEST_F(StoreManuscript, RandomOperationsKeepTheLogAndTheFocusTrue)
{
    Store &store = startUnwiredOn(QString());
    for (quint32 seed = 1; seed <= 300; ++seed) {
        // The seed decides the novel and the choices that follow, so a failure can be repeated
        // from the numbers in the label.
        Fuzzer f(seed);
        const QList<Chapter> chapters = f.randomNovel().chapters;
        store.edit([&](Project &p) { p.chapters = chapters; });
        // The focus left by the seed before may name rows that are gone now, so it has to be
        // repaired before the first step is checked.
        store.writeEnsureFocus();
        const qint64 startWords = p1().totalWords();
        // The log is not reset between seeds and keeps adding up, as the clock stays on one day.
        // Only its change since this point is compared.
        const qint64 startLog = today();
        qint64 duplicated = 0;
        for (int step = 0; step < 25; ++step) {
            const QString a = f.anyId(p1());
            const QString b = f.anyId(p1());
            const int d = f.chance(50) ? -1 : 1;
            const int op = f.pick(19);
            switch (op) {
            case 0: store.writeNewScene(); break;
            case 1: store.writeAddSceneToChapter(a); break;
            case 2: store.writeAddSceneAfter(a); break;
            case 3: store.writeNewChapter(); break;
            case 4: store.writeAddChapter(a); break;
            case 5: store.writeNewPart(); break;
            case 6: store.writeInsertPart(a); break;
            case 7: store.writeDelete(a); break;
            case 8: {
                const qsizetype before = p1().allScenes().size();
                // Copied before the call, because the call changes the lists it is read from. It
                // is empty when the id is not a scene's, so it is used only once the scene count
                // has grown.
                const std::optional<Scene> original = p1().scene(a);
                store.writeDuplicate(a);
                if (p1().allScenes().size() > before)
                    duplicated += original->words;
                break;
            }
            case 9: store.writeMove(a, d); break;
            case 10: store.writeDrop(a, b, WDrop(f.pick(3))); break;
            case 11: store.writeMerge(a); break;
            case 12: {
                const std::optional<Scene> s = p1().scene(a);
                WriteController::shared().didActivate(a);
                // The position may be one past the end of the text, which tries a caret that no
                // longer fits. An id that is not a scene's gets 0.
                WriteController::shared().rememberCaret(a, s ? f.pick(int(s->text.size()) + 2) : 0);
                store.writeSplit();
                break;
            }
            case 13: store.writeSelect(a); break;
            case 14: store.writeSetScope(WScope::Mode(f.pick(4))); break;
            case 15: store.writeNavigate(d); break;
            case 16: store.writeShowScene(a); break;
            case 17: store.writeRename(a, b); break;
            case 18: store.writeToggleCollapse(a); break;
            }
            const QString label = QStringLiteral("seed %1 step %2 op %3").arg(seed).arg(step).arg(op);
            // Asserted, so the run stops at the first broken step, since later steps would build
            // on a damaged novel.
            ASSERT_TRUE(valid(p1())) << qPrintable(label);
            ASSERT_TRUE(focusRepaired()) << qPrintable(label);
            // Deleting 100 words lowers both sides by 100. Duplicating a scene of 7 words raises
            // the total by 7 and leaves the log alone, so duplicated supplies the 7.
            ASSERT_EQ(p1().totalWords() - startWords, today() - startLog + duplicated)
                << qPrintable(label);
        }
    }
}

} // namespace
} // namespace ink::test
