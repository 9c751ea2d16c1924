/*
 * Exercises the backups list and both ways of restoring against real files in the fixture's
 * temporary home. BackupCopies reads the folder on reload() and then answers files(), shown(),
 * toggleText() and describe() from that reading, so a change on disk shows up after the next
 * reload(). The two restores differ: BackupCopies::restore replaces the whole library once the
 * current one is kept in Backups, while BackupJSON::restore adds novels to the open library. Tests
 * write the library before start(), since the Store opens what it finds there.
 */
#include "sync_fixture.h"

#include "store/backup_json.h"
#include "sync/backup_copies.h"

#include <QFileInfo>

namespace ink::test {
namespace {

using Backups = SyncTest;

const QString documents = QStringLiteral("home/Documents/Inkvale");
// A fixed locale keeps the expected dates, times and sizes the same on every machine.
const QLocale us(QLocale::English, QLocale::UnitedStates);

// The result is relative, like `documents`; callers pass it through path() before they touch the
// disk.
QString backupFile(const QString &folder, const QString &name)
{
    return folder + "/Backups/" + name;
}

// Six is the limit: at six files there is no toggle, and the seventh brings it in.
TEST_F(Backups, ShowsSixOfSevenOrMoreUntilAllAreAskedFor)
{
    writeLibrary(documents, 100, {"one"});
    start();
    for (int day = 1; day <= 6; ++day)
        writeFile(path(backupFile(documents, QString("library-2026-03-0%1.json").arg(day))), "{}");
    // A text file in the same folder must not count, or the list would reach seven here and offer
    // the toggle.
    writeFile(path(backupFile(documents, "notes.txt")), "not listed");
    BackupCopies copies(us);
    copies.reload();
    EXPECT_EQ(copies.shown(false).size(), 6);
    EXPECT_EQ(copies.toggleText(false), std::nullopt);

    // The seventh copy is written after the first reload(), so a second one is needed before the
    // list knows of it.
    writeFile(path(backupFile(documents, "library-before-restoring-1772000000000.json")), "{}");
    copies.reload();
    ASSERT_EQ(copies.files().size(), 7);
    EXPECT_TRUE(copies.files().first().endsWith("library-before-restoring-1772000000000.json"))
        << "a letter sorts after a digit";
    // Names run in descending order, so among daily copies the newest comes first and March 1
    // last.
    EXPECT_TRUE(copies.files().last().endsWith("library-2026-03-01.json"));
    EXPECT_EQ(copies.shown(false), copies.files().first(6));
    EXPECT_EQ(copies.toggleText(false), "Show all 7 backups");
    EXPECT_EQ(copies.shown(true), copies.files());
    EXPECT_EQ(copies.toggleText(true), "Show fewer");
}

TEST_F(Backups, LabelsInWords)
{
    // The words are what remains once the leading "library-" and a trailing 13-digit stamp are
    // gone, with hyphens as spaces and the first letter in upper case. A name with nothing between
    // prefix and stamp gives an empty label, and ß grows to two letters when raised.
    const std::pair<QString, QString> cases[] = {
        {"library-before-importing-Winter-Book-2-1772000000000", "Before importing Winter Book 2"},
        {"library-before-restoring-1772000000000", "Before restoring"},
        {"library-this-computer-before-switching-1772000000000", "This computer before switching"},
        {"library-previous-in-Dropbox-1772000000000", "Previous in Dropbox"},
        {"library-unreadable-123456789", "Unreadable 123456789"}, // nine digits are no stamp
        {"notes", "Notes"},
        {"library--1772000000000", ""},
        {"library-ßig-1772000000000", "SSig"},
    };
    for (const auto &[name, words] : cases)
        EXPECT_EQ(BackupCopies::labelWords(name), words) << name.toStdString();
}

TEST_F(Backups, DescribesDailyAndLabelledCopiesOncePerFile)
{
    writeLibrary(documents, 100, {"one"});
    start();
    // Setting the modification time by hand makes the expected "9:41 PM" independent of when the
    // test runs.
    const QDateTime saved(QDate(2026, 3, 5), QTime(21, 41));
    const auto make = [&](const QString &name, const QByteArray &bytes) {
        const QString file = path(backupFile(documents, name));
        writeFile(file, bytes);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(saved, QFileDevice::FileModificationTime));
        return file;
    };
    // A name holding just a date makes a daily copy: its title has the date alone and the time
    // moves to the subtitle. The other copies have the time in the title and their label below.
    const QString daily = make("library-2026-03-05.json", QByteArray(52, ' '));
    const QString labelled = make("library-before-importing-Winter-Book-2-1772000000000.json", "{}");
    const QString other = make("notes.json", QByteArray(2048, ' '));

    BackupCopies copies(us);
    copies.reload();
    EXPECT_EQ(copies.describe(daily).title, "Copy from Mar 5, 2026");
    EXPECT_EQ(copies.describe(daily).subtitle, "Daily copy · last saved 9:41 PM · 52 bytes");
    EXPECT_EQ(copies.describe(labelled).title, "Copy from Mar 5, 2026 at 9:41 PM");
    EXPECT_EQ(copies.describe(labelled).subtitle, "Before importing Winter Book 2 · 2 bytes");
    EXPECT_EQ(copies.describe(other).subtitle, "Notes · 2 kB");

    // The file grows from 2 to 3 bytes, but its description was already worked out above and is
    // kept until reload() drops it.
    writeFile(labelled, "{ }");
    EXPECT_EQ(copies.describe(labelled).subtitle, "Before importing Winter Book 2 · 2 bytes") << "cached";
    copies.reload();
    EXPECT_EQ(copies.describe(labelled).subtitle, "Before importing Winter Book 2 · 3 bytes");

    // A file that is not there still gets its label, which comes from the name; its size reads as
    // 0.
    const QString gone = path(backupFile(documents, "library-gone-1772000000000.json"));
    EXPECT_EQ(copies.describe(gone).subtitle, "Gone · 0 bytes");
}

TEST_F(Backups, RestoreReplacesTheLibraryAfterKeepingTheCurrentOne)
{
    writeLibrary(documents, 100, {"one", "two"});
    Store &store = start();
    writeFile(path("copies/one.json"), libraryJson(7, {"restored"}));
    writeFile(path("copies/none.json"), libraryJson(7, {}));
    writeFile(path("copies/novel.json"), R"({"id":"p9","chapters":[]})");

    // A single novel is valid JSON but no whole library, so it is refused just as a missing file
    // is.
    for (const QString name : {"novel.json", "missing.json"}) {
        EXPECT_FALSE(BackupCopies::restore(store, path("copies/" + name)));
        EXPECT_EQ(toast(), "That file isn't an Inkvale backup.");
        EXPECT_EQ(store.library().projects.size(), 2);
    }

    ASSERT_TRUE(BackupCopies::restore(store, path("copies/one.json")));
    EXPECT_EQ(toast(), "Restored your library (1 novel)");
    EXPECT_EQ(store.library().projects.size(), 1);
    // The kept copy must hold the two novels from before the restore, not the one that replaced
    // them.
    const QStringList kept = backupsIn(documents, "library-before-restoring-");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Library::parse(readFile(path(backupFile(documents, kept[0]))))->projects.size(), 2);

    // A library without novels is still a library, so it restores and leaves none.
    ASSERT_TRUE(BackupCopies::restore(store, path("copies/none.json")));
    EXPECT_EQ(toast(), "Restored your library (0 novels)");
}

TEST_F(Backups, RestoreWithoutRoomInBackupsKeepsTheLibrary)
{
    writeLibrary(documents, 100, {"one", "two"});
    Store &store = start();
    writeFile(path("copies/one.json"), libraryJson(7, {"restored"}));
    // The folder has to go first, as no file can be written where a folder stands. With a plain
    // file in its place no copy can be kept, and restore() must then give up before it replaces
    // anything.
    QDir(path(documents + "/Backups")).removeRecursively();
    writeFile(path(documents + "/Backups"), "a file where the folder should be");

    EXPECT_FALSE(BackupCopies::restore(store, path("copies/one.json")));
    EXPECT_NE(toast(), "Restored your library (1 novel)");
    EXPECT_EQ(store.library().projects.size(), 2);
}

TEST_F(Backups, RestoringNovelsRenamesATakenId)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    // An array without a novel in it gives no count at all, rather than 0.
    EXPECT_EQ(BackupJSON::restore("[1]", store), std::nullopt);
    // The open library already has a novel with the id p1. The restored one gets a new id and a
    // marked title, so the two stay apart.
    EXPECT_EQ(BackupJSON::restore(R"({"id":"p1","title":"Novel 1","chapters":[]})", store), 1);
    ASSERT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(store.library().projects[1].title, "Novel 1 (restored)");
    EXPECT_NE(store.library().projects[1].id, "p1");
    EXPECT_TRUE(store.isDirty());
}

} // namespace
} // namespace ink::test
