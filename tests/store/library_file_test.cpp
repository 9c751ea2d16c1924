#include "library_folder_fixture.h"

#include "store/content_hash.h"

#include <QDate>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

namespace ink::test {
namespace {

qint64 localNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

class LibraryFileTest : public LibraryFolderTest
{
protected:
    void SetUp() override
    {
        LibraryFolderTest::SetUp();
        lib = useTestLibrary();
        setNow(localNoon(2026, 3, 7));
    }

    void setNow(qint64 ms)
    {
        Clock::setForTesting([ms] { return ms; });
    }

    QStringList backupNames() const
    {
        return QDir(lib + "/Backups").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Every file under the library folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(lib).entryList(QDir::Files | QDir::Hidden))
            files[name] = readFile(lib + "/" + name);
        for (const QString &name : backupNames())
            files["Backups/" + name] = readFile(lib + "/Backups/" + name);
        return files;
    }

    QString lib;
};

const QByteArray notALibrary[] = {"", "{", "null", "5", "\"text\"", "{} x", "{\"a\":1,}"};

// The next start looks for a run's last save by its hash: the hash must come
// out the same in every process and every version, at every length's tail.
TEST(FileStampHash, IsXxh64WithSeedZero)
{
    const std::pair<QByteArray, quint64> known[] = {
        {"", 0xEF46DB3751D8E999ULL},
        {"abc", 0x44BC2CF5AD770999ULL},
        {"Chapter One", 0x72BB2001CF2CFF5BULL},
        {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ULL},
        {"The quick brown fox jumps over the lazy dog", 0x0B242D361FDA71BCULL},
    };
    for (const auto &[bytes, hash] : known)
        EXPECT_EQ(FileStamp::hashOf(bytes), hash) << bytes.constData();
}

// A file is hashed as it is read, in pieces of any size: the pieces in order
// hash as the whole, whichever side of a 32-byte stripe they end on.
TEST(FileStampHash, PiecesHashAsTheWhole)
{
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes.append(char(i * 7 + 3));
    for (const qsizetype length : {0, 5, 31, 32, 33, 64, 100, 300}) {
        const QByteArrayView whole(bytes.constData(), length);
        for (const qsizetype pieceSize : {1, 3, 8, 31, 32, 33, 100}) {
            SCOPED_TRACE(QStringLiteral("%1 bytes in pieces of %2").arg(length).arg(pieceSize).toStdString());
            ContentHash hash;
            for (qsizetype at = 0; at < length; at += pieceSize)
                hash.add(whole.sliced(at, std::min(pieceSize, length - at)));
            EXPECT_EQ(hash.value(), FileStamp::hashOf(whole));
        }
    }
}

// What the watch and the save take for a change of the file's date alone:
// the same bytes, whatever else happened to the file.
TEST_F(LibraryFileTest, OnlyTheSameBytesAreTheSameContent)
{
    const QString file = lib + "/library.json";
    const QByteArray ours = "{\"version\": 1, \"title\": \"Ours\"}";
    enum class Then { dateSet, sameSizeOtherBytes, grew, removed, madeAFolder };
    const std::pair<Then, bool> cases[] = {
        {Then::dateSet, true},   {Then::sameSizeOtherBytes, false}, {Then::grew, false},
        {Then::removed, false}, {Then::madeAFolder, false},
    };
    for (const auto &[then, same] : cases) {
        SCOPED_TRACE(int(then));
        QFile::remove(file);
        QDir(file).removeRecursively();
        writeFile(file, ours);
        const FileStamp seen = LibraryFile::readStamped(file).stamp;
        switch (then) {
        case Then::dateSet: {
            QFile touched(file);
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                            QFileDevice::FileModificationTime));
            break;
        }
        case Then::sameSizeOtherBytes: writeFile(file, QByteArray(ours).replace("Ours", "Your")); break;
        case Then::grew: writeFile(file, ours + " "); break;
        case Then::removed: QFile::remove(file); break;
        case Then::madeAFolder: QFile::remove(file); QDir().mkpath(file); break;
        }
        const std::optional<FileStamp> now = LibraryFile::stampIfSameContent(file, seen);
        ASSERT_EQ(now.has_value(), same);
        if (same) {
            EXPECT_FALSE(now->sameMetadata(seen)) << "the stamp is the file's as it is now";
            EXPECT_EQ(*now, LibraryFile::readStamped(file).stamp);
        }
    }
}

TEST_F(LibraryFileTest, ReadAnswersOnlyAJsonObjectOrArray)
{
    EXPECT_EQ(LibraryFile::read(lib + "/library.json"), std::nullopt) << "missing file";
    for (const QByteArray &bytes : notALibrary) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(lib + "/library.json", bytes);
        EXPECT_EQ(LibraryFile::read(lib + "/library.json"), std::nullopt);
    }
    for (const QByteArray bytes : {QByteArray("{\"version\": 1}"), QByteArray(" [1, 2] ")}) {
        writeFile(lib + "/library.json", bytes);
        EXPECT_EQ(LibraryFile::read(lib + "/library.json"), bytes) << "bytes come back unchanged";
    }
    EXPECT_EQ(LibraryFile::readForLaunch(), QByteArray(" [1, 2] "));
}

TEST_F(LibraryFileTest, WriteOfWhatIsNotALibraryThrowsAndChangesNothing)
{
    LibraryFile::write("{\"v\":1}");
    const auto before = snapshot();
    for (const QByteArray &bytes : notALibrary) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_THROW(LibraryFile::write(bytes), LibraryWriteError);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(LibraryFileTest, WriteSavesTheFileAndTheDaysCopy)
{
    LibraryFile::write("{\"v\":1}");
    EXPECT_EQ(readFile(lib + "/library.json"), "{\"v\":1}");
    EXPECT_EQ(backupNames(), QStringList{"library-2026-03-07.json"});

    setNow(localNoon(2026, 3, 7) + 3600'000);
    LibraryFile::write("{\"v\":2}");
    EXPECT_EQ(backupNames(), QStringList{"library-2026-03-07.json"}) << "one copy per day, rewritten";
    EXPECT_EQ(readFile(lib + "/Backups/library-2026-03-07.json"), "{\"v\":2}");

    setNow(QDateTime(QDate(2026, 3, 8), QTime(0, 0, 1)).toMSecsSinceEpoch());
    LibraryFile::write("{\"v\":3}");
    EXPECT_EQ(backupNames(), QStringList({"library-2026-03-07.json", "library-2026-03-08.json"}));
    EXPECT_EQ(readFile(lib + "/Backups/library-2026-03-07.json"), "{\"v\":2}");
    EXPECT_EQ(readFile(lib + "/Backups/library-2026-03-08.json"), "{\"v\":3}");
    EXPECT_EQ(readFile(lib + "/library.json"), "{\"v\":3}");
    ASSERT_TRUE(LibraryFile::modified(lib + "/library.json"));
    EXPECT_EQ(LibraryFile::modified(lib + "/missing.json"), std::nullopt);
}

TEST_F(LibraryFileTest, OnlyTheThirtyGreatestDailyCopiesStay)
{
    const QStringList neverPruned = {"library-2025-3-7.json", "Library-2025-03-07.json",
                                     "library-unreadable-1.json", "notes.txt"};
    for (int older : {29, 30, 44}) {
        SCOPED_TRACE(older);
        QDir(lib).removeRecursively();
        QStringList daily;
        for (int i = older; i >= 1; --i)
            daily << QStringLiteral("library-%1.json").arg(QDate(2026, 3, 7).addDays(-i).toString(Qt::ISODate));
        for (const QString &name : daily + neverPruned)
            writeFile(lib + "/Backups/" + name, "{}");
        LibraryFile::write("{}");
        daily << "library-2026-03-07.json";
        const QStringList kept = daily.mid(std::max<qsizetype>(0, daily.size() - 30));
        QStringList expected = kept + neverPruned;
        expected.sort();
        EXPECT_EQ(backupNames(), expected);
    }
}

TEST_F(LibraryFileTest, FailedWriteLeavesThePreviousLibraryWhole)
{
    LibraryFile::write("{\"v\":1}");
    const auto before = snapshot();

    // A file-size limit makes the write itself fail, for root as well.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray big = "[\"" + QByteArray(5000, 'x') + "\"]";
    EXPECT_THROW(LibraryFile::write(big), LibraryWriteError);
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(LibraryFile::read(lib + "/library.json"), "{\"v\":1}");
    EXPECT_EQ(QDir(lib).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST_F(LibraryFileTest, FolderThatWentAwayFailsTheSaveInsteadOfWritingElsewhere)
{
    qunsetenv("INKVALE_LIBRARY_DIR");
    QDir().mkpath(path("drive"));
    LibraryFile::setDir(path("drive/Inkvale"));
    LibraryFile::write("{}");
    ASSERT_TRUE(QFileInfo::exists(path("drive/Inkvale/library.json")));

    QDir(path("drive/Inkvale")).removeRecursively(); // unmounted: the mount point stays
    try {
        LibraryFile::write("{}");
        FAIL() << "the save went through";
    } catch (const LibraryWriteError &e) {
        EXPECT_TRUE(e.message().contains(path("drive/Inkvale"))) << e.message().toStdString();
    }
    EXPECT_EQ(LibraryFile::keepCopy("{}", "x"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path("drive/Inkvale")));

    QDir(path("drive")).removeRecursively(); // the drive with its mount point
    EXPECT_THROW(LibraryFile::write("{}"), LibraryWriteError);
    EXPECT_FALSE(QFileInfo::exists(path("drive")));
}

TEST_F(LibraryFileTest, WriteFailsWhenTheFolderCannotBeMade)
{
    writeFile(path("blocked"), "a file where the folder should be");
    useTestLibrary("blocked/lib");
    EXPECT_THROW(LibraryFile::write("{}"), LibraryWriteError);
    EXPECT_EQ(readFile(path("blocked")), "a file where the folder should be");
}

TEST_F(LibraryFileTest, FirstSaveCreatesANewFolder)
{
    useTestLibrary("new/deep/lib");
    LibraryFile::write("{}");
    EXPECT_EQ(readFile(path("new/deep/lib/library.json")), "{}");

    QDir().mkpath(path("parent"));
    LibraryFile::setDir(path("parent/Inkvale"));
    qunsetenv("INKVALE_LIBRARY_DIR");
    LibraryFile::resolveDir();
    LibraryFile::write("{}");
    EXPECT_EQ(readFile(path("parent/Inkvale/library.json")), "{}");

    LibraryFile::setDir(std::nullopt);
    QDir(path("home/Documents")).removeRecursively();
    LibraryFile::write("{}");
    EXPECT_EQ(readFile(path("home/Documents/Inkvale/library.json")), "{}") << "the default folder is always made";
}

TEST_F(LibraryFileTest, LabelledCopies)
{
    const std::pair<QString, QString> labels[] = {
        {"a/b.c", "abc"},
        {"from-your-other-computer", "from-your-other-computer"},
        {"two words - here", "two words - here"},
        {"", ""},
        {QString::fromUtf8("Été_ü\u0301\u203F!\n../x"), QString::fromUtf8("Été_ü\u0301\u203Fx")},
    };
    setNow(1700000000123);
    for (const auto &[label, clean] : labels) {
        SCOPED_TRACE(label.toStdString());
        const auto copy = LibraryFile::keepCopy("[1]", label);
        ASSERT_TRUE(copy);
        EXPECT_EQ(*copy, lib + "/Backups/library-" + clean + "-1700000000123.json");
        EXPECT_EQ(readFile(*copy), "[1]");
    }
    EXPECT_EQ(LibraryFile::keepCopy("[2]", "a/b.c"), lib + "/Backups/library-abc-1700000000123.json");
    EXPECT_EQ(readFile(lib + "/Backups/library-abc-1700000000123.json"), "[2]") << "same name replaces";

    writeFile(path("file"), "");
    useTestLibrary("file/lib");
    EXPECT_EQ(LibraryFile::keepCopy("[1]", "x"), std::nullopt);
}

// A day's copies come newest day first and, within a day, the last made
// first: "-10" before "-2" before the day's first copy.
TEST_F(LibraryFileTest, ListBackupsGreatestNameFirst)
{
    EXPECT_TRUE(LibraryFile::listBackups().isEmpty());
    for (const char *name : {"library-2026-03-06.json", "library-from-your-other-computer-5.json",
                             "library-2026-03-07.json", "library-unreadable-9.json", "library-2025-3-7.json",
                             "library-2026-03-07-2.json", "library-2026-03-07-10.json", "library-2026-03-06-2.json",
                             "library-x.JSON", "notes.txt", ".json"})
        writeFile(lib + "/Backups/" + name, "{}");
    QStringList expected;
    for (const char *name : {"library-unreadable-9.json", "library-from-your-other-computer-5.json",
                             "library-2026-03-07-10.json", "library-2026-03-07-2.json", "library-2026-03-07.json",
                             "library-2026-03-06-2.json", "library-2026-03-06.json", "library-2025-3-7.json",
                             ".json"})
        expected << lib + "/Backups/" + name;
    EXPECT_EQ(LibraryFile::listBackups(), expected);
}

TEST_F(LibraryFileTest, SandboxedLibraryInAPickedFolderKeepsADocumentsMirror)
{
    qunsetenv("INKVALE_LIBRARY_DIR");
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    LibraryFile::resetForTesting();
    QDir().mkpath(path("cloud"));
    lib = *LibraryFile::usePickedFolder(path("cloud"), "Cloud");

    LibraryFile::write("{\"v\":1}");
    EXPECT_EQ(readFile(LibraryFile::mirror()), "{\"v\":1}");
    EXPECT_EQ(LibraryFile::mirror(), path("home/Documents/Inkvale/library.json"));
    EXPECT_EQ(LibraryFile::readForLaunch(), "{\"v\":1}");

    writeFile(lib + "/library.json", "{broken");
    EXPECT_EQ(LibraryFile::readForLaunch(), "{\"v\":1}") << "the mirror stands in for an unreadable file";
    writeFile(LibraryFile::mirror(), "");
    EXPECT_EQ(LibraryFile::readForLaunch(), std::nullopt);

    QDir(path("home/Documents")).removeRecursively();
    writeFile(path("home/Documents"), "not a folder");
    EXPECT_NO_THROW(LibraryFile::write("{\"v\":2}")) << "a mirror that cannot be written is no failure";
    EXPECT_EQ(readFile(lib + "/library.json"), "{\"v\":2}");
}

} // namespace
} // namespace ink::test
