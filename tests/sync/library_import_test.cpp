/*
 * Follows a picked file through LibraryImport: read() turns it into an offer or a toast, message()
 * words the question, and add() or replace() carries out the answer. What read() found decides the
 * choices, since replace() needs a whole library while add() also takes single novels. The Store
 * comes from start(), after the library it opens has been written.
 */
#include "sync_fixture.h"

#include "sync/library_import.h"

namespace ink::test {
namespace {

using Import = SyncTest;

const QString documents = QStringLiteral("home/Documents/Inkvale");

TEST_F(Import, FilesThatAreNoJSONObjectOrArrayAreNotOffered)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    // A bare number is valid JSON, yet it has neither an object nor an array at the top, so it
    // fares like plain text.
    writeFile(path("in/number.json"), "42");
    writeFile(path("in/text.json"), "not json");
    for (const QString name : {"number.json", "text.json", "missing.json"}) {
        // Clearing the toast makes each round prove its own message, not the one left by the round
        // before.
        store.setToast(std::nullopt);
        EXPECT_EQ(LibraryImport::read(store, path("in/" + name)), std::nullopt) << name.toStdString();
        EXPECT_EQ(toast(), "Inkvale couldn't read that file. If it's in a cloud folder, wait for it to finish "
                           "downloading and try again.");
    }
}

TEST_F(Import, WholeLibraryCanReplaceOrAdd)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    writeFile(path("in/library.json"), libraryJson(7, {"theirs"}));
    const auto file = LibraryImport::read(store, path("in/library.json"));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->library);
    EXPECT_EQ(file->name, "library");
    EXPECT_EQ(LibraryImport::message(*file), "library has 1 novel. This is a one-time copy; to keep the iPad and this "
                                             "computer in sync, choose the folder instead of the file.");

    // Adding comes first and leaves two novels, so the single novel after replace() shows that the
    // library was swapped and not added to.
    ASSERT_TRUE(LibraryImport::add(store, *file));
    EXPECT_EQ(toast(), "Added 1 novel");
    ASSERT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(store.library().projects[1].title, "Novel 1 (restored)") << "its id was taken";

    ASSERT_TRUE(LibraryImport::replace(store, *file));
    EXPECT_EQ(toast(), "Imported 1 novel with your companion and achievements. Your previous library is in Backups.");
    EXPECT_EQ(store.library().projects.size(), 1);
    // The copy's label ends in the imported file's name without its extension, which is "library"
    // here.
    EXPECT_EQ(backupsIn(documents, "library-before-importing-library-").size(), 1);
}

TEST_F(Import, ReplaceWithoutRoomInBackupsChangesNothing)
{
    writeLibrary(documents, 100, {"one", "two"});
    Store &store = start();
    writeFile(path("in/other.json"), libraryJson(7, {"theirs"}));
    const auto file = LibraryImport::read(store, path("in/other.json"));
    // The import is already read and held in `file`, so the blocked Backups folder can affect
    // replace() alone.
    QDir(path(documents + "/Backups")).removeRecursively();
    writeFile(path(documents + "/Backups"), "a file where the folder should be");
    store.setToast(std::nullopt);
    EXPECT_FALSE(LibraryImport::replace(store, *file));
    EXPECT_FALSE(toast().startsWith("Imported"));
    EXPECT_EQ(store.library().projects.size(), 2);
}

TEST_F(Import, OtherJSONOffersOnlyAdding)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    writeFile(path("in/novel.json"), R"({"id":"n","title":"Solo","chapters":[]})");
    writeFile(path("in/list.json"), "[1, 2]");
    const auto novel = LibraryImport::read(store, path("in/novel.json"));
    ASSERT_TRUE(novel);
    EXPECT_FALSE(novel->library);
    EXPECT_EQ(LibraryImport::message(*novel),
              "This is a one-time copy; to keep devices in sync, choose the folder instead of the file.");
    // Without a whole library in the file there is nothing to replace with, so the answer is false
    // and the novel can still be added.
    EXPECT_FALSE(LibraryImport::replace(store, *novel));
    ASSERT_TRUE(LibraryImport::add(store, *novel));
    EXPECT_EQ(toast(), "Added 1 novel");

    // An array passes read(), whatever it holds. That its entries are no novels comes out in
    // add(), which refuses and leaves the count at two.
    const auto list = LibraryImport::read(store, path("in/list.json"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(LibraryImport::add(store, *list));
    EXPECT_EQ(toast(), "That file isn't an Inkvale library.");
    EXPECT_EQ(store.library().projects.size(), 2);
}

} // namespace
} // namespace ink::test
