/*
 * These tests cover what the shelf of novels can do: order, rename, duplicate, delete and create,
 * each run against a real store on a clock that the test advances. The order on the shelf is
 * computed from the update times, while the library keeps its own stored order, and several checks
 * depend on telling the two apart. The tests read the library, the interface settings and the
 * toast after each action, and the deletion tests also use the Backups folder on disk.
 */
#include "planning/shelf_actions.h"

#include "model/examples.h"
#include "store/library_file.h"
#include "store/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace ink;
using namespace ink::test;

namespace {

class ShelfActionsTest : public StoreTest
{
protected:
    QStringList titlesInShelfOrder() const
    {
        QStringList titles;
        for (const Project &p : ShelfActions::order(m_store->library().projects))
            titles.append(p.title);
        return titles;
    }

    // The first novel in stored order, not shelf order. It refers into the store's list, so tests
    // copy it before an action that adds or removes novels.
    const Project &first() const { return m_store->library().projects.first(); }

};

Project novel(const QString &id, const QString &title, qint64 updated)
{
    Project p;
    p.id = id;
    p.title = title;
    p.updated = updated;
    return p;
}

} // namespace

TEST(ShelfOrder, NewestFirstAndStableForEqualTimes)
{
    // B at 9 and D at 7 come first; A and C share 5 and keep their stored order.
    const QList<Project> stored{novel("a", "A", 5), novel("b", "B", 9), novel("c", "C", 5), novel("d", "D", 7)};
    QStringList ids;
    for (const Project &p : ShelfActions::order(stored))
        ids.append(p.id);
    EXPECT_EQ(ids, QStringList({"b", "d", "a", "c"}));
}

TEST_F(ShelfActionsTest, RenameTrimsFallsBackAndMovesTheNovelFirst)
{
    Store &store = startOnSample();
    const struct {
        const char *typed;
        const char *stored;
    } cases[] = {{"  The Moor  ", "The Moor"}, {"   ", "Untitled"}, {"\n Two words \n", "Two words"}};
    for (const auto &c : cases) {
        // The clock moves before each rename so that the new time is later than the others and
        // brings the novel to the front of the shelf. Its stored place stays index 1.
        advance(1000);
        ShelfActions::rename(store, "p2", c.typed);
        EXPECT_EQ(first().title, "One") << "stored order is not the shelf order";
        EXPECT_EQ(titlesInShelfOrder().first(), c.stored);
        EXPECT_EQ(store.library().projects[1].updated, now());
    }
    EXPECT_EQ(toast(), "");
}

TEST_F(ShelfActionsTest, RenameOfAGoneNovelChangesNothing)
{
    Store &store = startOnSample();
    // Saves what is pending first, so a dirty store afterwards could come only from the rename.
    store.flush();
    ShelfActions::rename(store, "gone", "New");
    EXPECT_FALSE(store.isDirty());
}

TEST_F(ShelfActionsTest, DuplicateIsAFreshUnmarkedCopyFirstInLine)
{
    Store &store = start();
    ASSERT_EQ(store.library().projects.size(), 1);
    Project example = first();
    // The original needs a uuid, or its absence in the copy would prove nothing. The local value
    // is read again because the earlier one was copied before this edit.
    store.editProject(example.id, [](Project &p) { p.uuid = QStringLiteral("book-1"); });
    example = first();
    // Kept for comparison: duplicating must not open the copy or change the view.
    const QString view = store.library().settings.ui.view;
    const auto pid = store.library().settings.ui.pid;
    advance(5000);

    const Project copy = ShelfActions::duplicate(store, example);
    ASSERT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(first().id, copy.id);
    EXPECT_NE(copy.id, example.id);
    EXPECT_EQ(copy.title, "The Salt Archive (copy)");
    EXPECT_FALSE(copy.example.has_value());
    EXPECT_FALSE(copy.uuid.has_value());
    EXPECT_EQ(copy.created, now());
    EXPECT_EQ(copy.updated, now());
    EXPECT_EQ(copy.chapters.first().id, example.chapters.first().id) << "inner identifiers are kept";
    EXPECT_EQ(copy.characters, example.characters);
    EXPECT_FALSE(example.log.isEmpty());
    EXPECT_TRUE(copy.log.isEmpty()) << "the example's made-up days stay with the example";
    // The session starts at the copy's full word count, so the copied words do not count as
    // written now.
    EXPECT_EQ(store.sessionStart().value(copy.id), copy.totalWords());
    EXPECT_EQ(toast(), "Duplicated \u201CThe Salt Archive\u201D");
    EXPECT_EQ(store.library().settings.ui.view, view);
    EXPECT_EQ(store.library().settings.ui.pid, pid);
    EXPECT_TRUE(store.isDirty());

    advance(1000);
    EXPECT_EQ(ShelfActions::duplicate(store, copy).title, "The Salt Archive (copy) (copy)");
    advance(1000);
    // This novel is not in the library; the action copies the value it is given. The empty title
    // becomes "Untitled" in the copy's name, but the toast quotes it as it was.
    EXPECT_EQ(ShelfActions::duplicate(store, novel("e", "", 1)).title, "Untitled (copy)");
    EXPECT_EQ(toast(), "Duplicated \u201C\u201D");
}

TEST_F(ShelfActionsTest, DeleteKeepsTheLibraryInBackupsFirst)
{
    // The novel to be deleted is the open one, so removing it must also clear the selection and go
    // back to the library view.
    Store &store = startOnSample(1000, "desk", "p1");
    const Project doomed = first();
    ASSERT_TRUE(ShelfActions::remove(store, doomed));
    EXPECT_EQ(store.library().projects.size(), 1);
    EXPECT_FALSE(store.library().settings.ui.pid.has_value());
    EXPECT_EQ(store.view(), AppView::library);
    EXPECT_EQ(toast(), "Deleted \u201COne\u201D");

    // Two novels in the saved file show that it was written before the removal.
    const QStringList kept = backups("before-deleting");
    ASSERT_EQ(kept.size(), 1);
    const auto saved = Library::parse(readFile("Backups/" + kept.first()));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->projects.size(), 2);
    EXPECT_EQ(saved->projects.first().id, "p1") << "the deleted novel can be restored from the copy";
}

TEST_F(ShelfActionsTest, DeleteOfAGoneNovelStillSaysSoAndSaves)
{
    Store &store = startOnSample();
    store.flush();
    ASSERT_TRUE(ShelfActions::remove(store, novel("gone", "Ghost", 1)));
    EXPECT_EQ(store.library().projects.size(), 2);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(toast(), "Deleted \u201CGhost\u201D");
}

TEST_F(ShelfActionsTest, DeleteIsRefusedWhenNoCopyCanBeKept)
{
    Store &store = startOnSample();
    // A file where the Backups folder should be: no copy can go in.
    QDir(path("Backups")).removeRecursively();
    writeFile("Backups", "not a folder");
    EXPECT_FALSE(ShelfActions::remove(store, first()));
    // Keeping a copy is a condition for deleting: when it fails, the result is false and the
    // library keeps both novels.
    EXPECT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(toast(), "Couldn't keep a copy of your library in Backups, so the novel was not deleted");
}

TEST_F(ShelfActionsTest, CreateOpensTheNewNovelOnItsDeskWithSelectionsCleared)
{
    Store &store = startOnSample(1000, "write", "p1");
    // Selections from the previous novel are set so that clearing them can be seen.
    store.setUI([](UIState &ui) {
        ui.cid = QStringLiteral("someone");
        ui.tag = QStringLiteral("plot");
        ui.q = QStringLiteral("fog");
    });
    // A title of white space becomes "Untitled Novel", while rename uses "Untitled". The author is
    // trimmed before it is stored and remembered.
    const Project made = ShelfActions::create(store, "  \n ", "three", "  Ann Ray ");
    EXPECT_EQ(made.title, "Untitled Novel");
    EXPECT_EQ(made.author, "Ann Ray");
    EXPECT_EQ(first().id, made.id);
    const UIState &ui = store.library().settings.ui;
    EXPECT_EQ(ui.pid, made.id);
    EXPECT_EQ(store.view(), AppView::desk);
    EXPECT_EQ(ui.sid, made.chapters.first().scenes.first().id);
    EXPECT_FALSE(ui.cid.has_value());
    EXPECT_EQ(ui.tag, "");
    EXPECT_EQ(ui.q, "");
    // The default of -1 tells a missing entry from a recorded start of 0 words.
    EXPECT_EQ(store.sessionStart().value(made.id, -1), 0);
    EXPECT_EQ(store.library().settings.lastAuthor, "Ann Ray");
    EXPECT_EQ(toast(), "Created \u201CUntitled Novel\u201D");

    ShelfActions::create(store, " The Moor ", "blank", "");
    EXPECT_EQ(first().title, "The Moor");
    EXPECT_EQ(store.library().settings.lastAuthor, "Ann Ray") << "an empty author keeps the last one";
}
