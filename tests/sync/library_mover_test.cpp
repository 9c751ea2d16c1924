/*
 * Moves a library between folders with LibraryMover and checks both disk and settings after each
 * outcome: moved, refused or clash. move() takes the library's own folder and use() a picked
 * folder that gets an Inkvale folder inside, and moveBack() returns to the default place. A clash
 * changes neither library and hands back a Pending, which pick() later settles. LibraryFile holds
 * the current folder for the whole process, so tests set it up before start() and check that a
 * failed move puts it back.
 */
#include "sync_fixture.h"

#include "sync/library_mover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ink::test {
namespace {

using Mover = SyncTest;
using Kind = LibraryMover::Result::Kind;

const QString documents = QStringLiteral("home/Documents/Inkvale");
const QString dropbox = QStringLiteral("home/Dropbox/Inkvale");

TEST_F(Mover, CountsNovelsAndTheWordsOfTheirScenes)
{
    // The first case adds 2 + 1000 + 998 words from three novels, which also brings in the
    // thousands separator.
    const std::pair<QStringList, QString> cases[] = {
        {{"one two", QString("word ").repeated(1000), QString("w ").repeated(998)}, "3 novels, 2,000 words"},
        {{"alone"}, "1 novel, 1 words"},
        {{}, "0 novels, 0 words"},
    };
    for (const auto &[texts, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        auto library = Library::parse(libraryJson(1, texts));
        ASSERT_TRUE(library);
        // Each stored count is set to 99, so a sum taken from these fields would give 297 for the
        // first case instead of 2,000.
        for (Project &project : library->projects)
            for (Chapter &chapter : project.chapters)
                for (Scene &scene : chapter.scenes)
                    scene.words = 99; // a stale stored count is not used
        EXPECT_EQ(LibraryMover::count(*library), expected);
    }
}

// Two libraries are the same when their stamps are equal and above zero. Two that were never
// stamped both have 0, and taking them for one would let a move overwrite a different library
// without asking.
TEST_F(Mover, OnlyARealSaveStampMakesTheSameLibrary)
{
    const struct {
        qint64 found, current;
        bool same;
    } cases[] = {{5, 5, true}, {5, 6, false}, {0, 0, false}, {-3, -3, false}};
    for (const auto &c : cases) {
        Library found, current;
        found.savedAt = c.found;
        current.savedAt = c.current;
        EXPECT_EQ(LibraryMover::isSameLibrary(found, current), c.same) << c.found << " " << c.current;
    }
}

TEST_F(Mover, TestFolderRefusesEveryMoveAndChangesNothing)
{
    const QString test = useTestLibrary("test");
    writeLibrary("test", 100, {"one"});
    // The target exists, so a refusal can't come from a missing folder.
    QDir().mkpath(path(dropbox));
    Store &store = start();
    LibraryMover mover(store);
    const QByteArray before = readFile(test + "/library.json");

    // Each entry gives true if the move went through, which puts the results of move() and use()
    // on the same footing as moveBack()'s bool.
    const std::function<bool()> moves[] = {
        [&] { return mover.move(path(dropbox), "Dropbox").kind != Kind::refused; },
        [&] { return mover.move(std::nullopt, "Documents").kind != Kind::refused; },
        [&] { return mover.use(path("home/Dropbox"), "Dropbox").kind != Kind::refused; },
        [&] { return mover.moveBack(); },
    };
    for (const auto &attempt : moves) {
        store.setToast(std::nullopt);
        EXPECT_FALSE(attempt());
        EXPECT_EQ(toast(), "Using a test library, so the library can't move.");
        EXPECT_EQ(LibraryFile::dir(), test);
    }
    // A setting left behind would send the next ordinary run to another folder, even though this
    // run stayed in place.
    EXPECT_FALSE(defaults().contains("libraryDir"));
    EXPECT_FALSE(defaults().contains("libraryBookmark"));
    EXPECT_FALSE(QFileInfo::exists(path(dropbox + "/library.json")));
    EXPECT_FALSE(QFileInfo::exists(path(documents + "/library.json")));
    EXPECT_EQ(readFile(test + "/library.json"), before) << "not even saved";
}

TEST_F(Mover, MovesIntoAnEmptyFolderAndBackLeavingTheOldFolderAlone)
{
    // The setting must be there before start(), or the Store would open the default folder
    // instead.
    defaults().setValue("libraryDir", path("elsewhere/Inkvale"));
    writeLibrary("elsewhere/Inkvale", 100, {"one two"});
    // Just the parent is made here; move() creates the Inkvale folder inside it.
    QDir().mkpath(path("home/Dropbox"));
    Store &store = start();
    LibraryMover mover(store);
    // Read after start(), so that the comparison below covers what the move does to the old file
    // and nothing earlier.
    const QByteArray left = readFile(path("elsewhere/Inkvale/library.json"));

    ASSERT_EQ(mover.move(path(dropbox), "Dropbox").kind, Kind::moved);
    EXPECT_EQ(toast(), "Your library now lives in Dropbox. Dropbox's app keeps it in sync.");
    EXPECT_EQ(LibraryFile::dir(), path(dropbox));
    // Equal stamps show that the file in the new folder is the very save the Store now holds in
    // memory.
    EXPECT_EQ(Library::parse(readFile(path(dropbox + "/library.json")))->savedAt, store.library().savedAt);
    EXPECT_EQ(readFile(path("elsewhere/Inkvale/library.json")), left);

    // A folder whose parent has gone is refused, not swapped for Documents.
    EXPECT_EQ(mover.move(path("unplugged/Inkvale"), "that folder").kind, Kind::refused);
    EXPECT_EQ(toast(), "Inkvale couldn't use that folder. Try another one.");
    EXPECT_EQ(LibraryFile::dir(), path(dropbox));

    // The folder it already lives in holds the same library: no question.
    ASSERT_EQ(mover.move(path(dropbox), "that folder").kind, Kind::moved);
    EXPECT_EQ(toast(), "Your library now lives in that folder. that folder's app keeps it in sync.");

    // No folder means the default one. The setting is then removed, not set to the Documents path,
    // and the copy in Dropbox stays where it is.
    ASSERT_EQ(mover.move(std::nullopt, "Documents").kind, Kind::moved);
    EXPECT_EQ(toast(), "Your library is back in Documents › Inkvale.");
    EXPECT_TRUE(LibraryFile::isDefault());
    EXPECT_FALSE(defaults().contains("libraryDir"));
    EXPECT_TRUE(QFileInfo::exists(path(documents + "/library.json")));
    EXPECT_TRUE(QFileInfo::exists(path(dropbox + "/library.json")));
}

TEST_F(Mover, FailedSaveInTheNewFolderPutsTheFolderBack)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    LibraryMover mover(store);
    // library.json there is a link onto a drive that is not there.
    QDir().mkpath(path(dropbox));
    // A link without a target counts as not existing, so the move sees an empty folder and goes
    // ahead. It then fails at the save, after the library's folder has been switched, which is the
    // step this test needs to undo.
    ASSERT_TRUE(QFile::link(path("drive/library.json"), path(dropbox + "/library.json")));

    EXPECT_EQ(mover.move(path(dropbox), "Dropbox").kind, Kind::refused);
    EXPECT_TRUE(toast().startsWith("Your library couldn't be saved in Dropbox, so it stays where it was.")) << toast().toStdString();
    EXPECT_EQ(LibraryFile::dir(), path(documents));
    EXPECT_FALSE(defaults().contains("libraryDir"));
    // exists() follows the link, so false here means that nothing was written through it or in its
    // place.
    EXPECT_FALSE(QFileInfo::exists(path(dropbox + "/library.json")));
    EXPECT_FALSE(store.isDirty()) << "saved again where it lives";
    EXPECT_EQ(Library::parse(readFile(path(documents + "/library.json")))->savedAt, store.library().savedAt);
}

// A folder that already holds another library, and the two answers.
class Clash : public SyncTest
{
protected:
    // Both libraries are on disk before start(): ours with one novel and stamp 100, theirs with
    // three novels and stamp 5000. The differing stamps are what makes the move a clash. If it is
    // anything else, the ASSERT ends SetUp before `pending` is read from an empty result, and
    // gtest then skips the test body.
    void SetUp() override
    {
        SyncTest::SetUp();
        writeLibrary(documents, 100, {"here"});
        writeLibrary(dropbox, 5000, {"a b", "c", "d e f"});
        theirs = readFile(path(dropbox + "/library.json"));
        Store &store = start();
        mover = std::make_unique<LibraryMover>(store);
        LibraryMover::Result result = mover->move(path(dropbox), "Dropbox");
        ASSERT_EQ(result.kind, Kind::clash);
        pending = *result.pending;
    }

    // The other library's file exactly as written, to tell an untouched file or copy from one that
    // was parsed and saved again.
    QByteArray theirs;
    std::unique_ptr<LibraryMover> mover;
    LibraryMover::Pending pending;
};

// Until pick() is called, the Store keeps its one novel, their file keeps its bytes, and no toast
// claims a finished move.
TEST_F(Clash, WaitsForTheChoiceWithBothLibrariesUntouched)
{
    EXPECT_EQ(pending.there.savedAt, 5000);
    EXPECT_EQ(pending.bytes, theirs);
    EXPECT_EQ(pending.name, "Dropbox");
    EXPECT_EQ(LibraryMover::count(pending.there), "3 novels, 6 words");
    EXPECT_EQ(m_store->library().projects.size(), 1);
    EXPECT_EQ(readFile(path(dropbox + "/library.json")), theirs);
    EXPECT_NE(toast(), "Your library now lives in Dropbox. Dropbox's app keeps it in sync.");
}

TEST_F(Clash, UsingTheOneThereKeepsThisComputersCopyFirst)
{
    // Taken before pick(), because afterwards the Store holds their library and its stamp.
    const qint64 mine = m_store->library().savedAt;
    ASSERT_TRUE(mover->pick(true, pending));
    EXPECT_EQ(toast(), "Done. Your library lives in Dropbox now, and the other copy is in Backups.");
    EXPECT_EQ(m_store->library().projects.size(), 3);
    // Our library is kept in the Backups of the new folder, beside the library now in use, and not
    // in the folder it came from.
    const QStringList kept = backupsIn(dropbox, "library-this-computer-before-switching-");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Library::parse(readFile(path(dropbox + "/Backups/" + kept[0])))->savedAt, mine);
    EXPECT_EQ(LibraryFile::dir(), path(dropbox));
}

TEST_F(Clash, StayingKeepsTheOtherLibrarysBytesAsReadThenWritesOurs)
{
    ASSERT_TRUE(mover->pick(false, pending));
    EXPECT_EQ(toast(), "Done. Your library lives in Dropbox now, and the other copy is in Backups.");
    const QStringList kept = backupsIn(dropbox, "library-previous-in-Dropbox-");
    ASSERT_EQ(kept.size(), 1);
    // Bytes are compared, not parsed libraries: the copy comes from `pending.bytes`, so it keeps
    // even what a round of parsing and saving would change.
    EXPECT_EQ(readFile(path(dropbox + "/Backups/" + kept[0])), theirs);
    const auto written = Library::parse(readFile(path(dropbox + "/library.json")));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->projects.size(), 1);
    EXPECT_EQ(written->savedAt, m_store->library().savedAt);
}

TEST_F(Clash, StayingCleansThePlaceNameInTheCopysLabel)
{
    // The dot and the slash are dropped and the space stays, giving "My Cloud". A slash left in
    // the label would turn part of the file name into a folder.
    pending.name = "My ./Cloud";
    ASSERT_TRUE(mover->pick(false, pending));
    EXPECT_EQ(backupsIn(dropbox, "library-previous-in-My Cloud-").size(), 1);
}

// Either answer overwrites or abandons one library, so its copy has to be kept first. When that
// fails, pick() must stop with both files as they were and the library back in Documents.
TEST_F(Clash, UnwritableBackupsLosesNoLibraryWhicheverTheChoice)
{
    QDir(path(dropbox + "/Backups")).removeRecursively();
    writeFile(path(dropbox + "/Backups"), "a file where the folder should be");
    const QByteArray mine = readFile(path(documents + "/library.json"));
    // One Pending serves both rounds, since a failed pick() leaves their file and ours unchanged.
    for (const bool useThere : {true, false}) {
        SCOPED_TRACE(useThere);
        EXPECT_FALSE(mover->pick(useThere, pending));
        EXPECT_EQ(toast(), "Couldn't keep a copy in Backups, so neither library was changed and your library stays "
                           "where it was.");
        EXPECT_EQ(readFile(path(dropbox + "/library.json")), theirs);
        EXPECT_EQ(m_store->library().projects.size(), 1);
        EXPECT_EQ(LibraryFile::dir(), path(documents));
        EXPECT_FALSE(defaults().contains("libraryDir"));
        EXPECT_EQ(readFile(path(documents + "/library.json")), mine);
        // Back in the folder it left, for the next round.
        LibraryFile::setDir(path(dropbox));
    }
}

TEST_F(Mover, SandboxedMoveIntoAPickedFolderAndBack)
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    // The reset follows the variable, so LibraryFile works out its place as a sandboxed
    // application and not from what it settled on earlier.
    LibraryFile::resetForTesting();
    writeLibrary(documents, 100, {"one"});
    QDir().mkpath(path("cloud"));
    Store &store = start();
    LibraryMover mover(store);

    // The picked folder itself must exist; unlike the Inkvale folder inside it, it is not created.
    EXPECT_EQ(mover.use(path("nowhere"), "Dropbox").kind, Kind::refused);
    EXPECT_EQ(toast(), "Inkvale couldn't use that folder. Try another one.");
    EXPECT_TRUE(LibraryFile::isDefault());

    ASSERT_EQ(mover.use(path("cloud"), "Dropbox").kind, Kind::moved);
    EXPECT_EQ(toast(), "Your library now lives in Dropbox. It syncs with your other devices.");
    EXPECT_EQ(LibraryFile::dir(), path("cloud/Inkvale"));
    EXPECT_EQ(LibraryFile::placeName(), "Dropbox");
    EXPECT_TRUE(QFileInfo::exists(path("cloud/Inkvale/library.json")));

    // The default folder now holds a library with another stamp, 50, which would be a clash for
    // move(). moveBack() asks nothing and writes the current library over it, as the stamp below
    // shows.
    writeLibrary(documents, 50, {"stale copy"});
    ASSERT_TRUE(mover.moveBack());
    EXPECT_EQ(toast(), "Your library is back on this computer (Files › On My Computer › Inkvale).");
    EXPECT_TRUE(LibraryFile::isDefault());
    EXPECT_EQ(LibraryFile::placeName(), std::nullopt);
    EXPECT_EQ(Library::parse(readFile(path(documents + "/library.json")))->savedAt, store.library().savedAt);
}

// Going back after a failed save means the folder in use before, here a picked one with its place
// name, and not the default folder.
TEST_F(Mover, SandboxedFailedSaveReturnsToThePickedFolder)
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    LibraryFile::resetForTesting();
    QDir().mkpath(path("cloud/Inkvale"));
    writeLibrary("cloud/Inkvale", 100, {"one"});
    // The picked folder is set before start(), so the Store opens the library in cloud/Inkvale.
    LibraryFile::usePickedFolder(path("cloud"), "Dropbox");
    Store &store = start();
    LibraryMover mover(store);
    QDir().mkpath(path("other/Inkvale"));
    // The same dangling link as in the unsandboxed test: the folder looks empty, and the save into
    // it fails.
    ASSERT_TRUE(QFile::link(path("drive/library.json"), path("other/Inkvale/library.json")));

    EXPECT_EQ(mover.use(path("other"), "OneDrive").kind, Kind::refused);
    EXPECT_EQ(LibraryFile::dir(), path("cloud/Inkvale"));
    EXPECT_EQ(LibraryFile::placeName(), "Dropbox");
    // The library was saved again in the old folder, so no change is left waiting for a later
    // save.
    EXPECT_FALSE(store.isDirty());
}

} // namespace
} // namespace ink::test
