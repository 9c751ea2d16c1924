#include "store_fixture.h"

#include "odd_files.h"
#include "store/saved_time_format.h"
#include "support/run_past.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace ink::test {
namespace {

using Kind = SaveState::Kind;

class StoreDamagedStart : public StoreTest
{
public:
    void makeFifo(const QString &name) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        ASSERT_TRUE(test::makeFifo(path(name)));
    }
    bool isFifo(const QString &name) const
    {
        struct stat info = {};
        return ::lstat(QFile::encodeName(path(name)).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }
    static QByteArray titled(qint64 savedAt, const QString &title)
    {
        return QString::fromUtf8(sampleJson(savedAt)).replace("\"One\"", '"' + title + '"').toUtf8();
    }
    QString firstTitle() const { return m_store->library().projects.value(0).title; }
    bool waitForToast(const QString &starting) const
    {
        return QTest::qWaitFor([&] { return m_store->toast() && m_store->toast()->text.startsWith(starting); },
                               8000);
    }
};

// The day's copy may be damaged with the file (it used to be the same file),
// so the newest copy that reads is restored: never the example over it, and
// never a labelled copy kept before a replacement.
TEST_F(StoreDamagedStart, RestoresTheNewestReadableDayCopyInsteadOfTheExample)
{
    const QByteArray whole = sampleJson(1000);
    struct Case {
        const char *name;
        std::function<void(StoreDamagedStart &)> damage;
        const char *was;            // "damaged" or "missing"
        bool keptAside;             // the bad bytes are in Backups as "unreadable"
        const char *failure;        // the save label, when library.json is left alone
    };
    const Case cases[] = {
        {"empty", [](StoreDamagedStart &t) { t.writeFile("library.json", {}); }, "damaged", false, nullptr},
        {"cut short", [&](StoreDamagedStart &t) { t.writeFile("library.json", whole.left(whole.size() / 2)); },
         "damaged", true, nullptr},
        {"not JSON", [](StoreDamagedStart &t) { t.writeFile("library.json", QByteArray("\x00\x00garbage", 9)); }, "damaged",
         true, nullptr},
        {"missing", [](StoreDamagedStart &) {}, "missing", false, nullptr},
        {"a FIFO, today's copy too",
         [](StoreDamagedStart &t) {
             t.makeFifo("library.json");
             t.makeFifo("Backups/library-2026-03-10.json");
         },
         "damaged", false, "Couldn't save: library.json is not a regular file, so it was left as it is"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        writeFile("Backups/library-2026-03-08.json", titled(500, "Older"));
        writeFile("Backups/library-2026-03-09.json", titled(900, "Newest"));
        writeFile(QStringLiteral("Backups/library-before-deleting-%1.json").arg(now()), titled(950, "Labelled"));
        const QDateTime saved(QDate(2026, 3, 9), QTime(18, 30));
        {
            QFile copy(path("Backups/library-2026-03-09.json"));
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            ASSERT_TRUE(copy.setFileTime(saved, QFileDevice::FileModificationTime));
        }
        c.damage(*this);
        // What a program that cut library.json in place left in today's copy.
        if (!isFifo("library.json") && QFile::exists(path("library.json")))
            writeFile("Backups/library-2026-03-10.json", readFile("library.json"));
        const QByteArray bad = isFifo("library.json") ? QByteArray() : readFile("library.json");

        Store &store = start();
        EXPECT_EQ(firstTitle(), "Newest");
        ASSERT_TRUE(store.toast());
        EXPECT_TRUE(store.toast()->text.startsWith(QStringLiteral("Your library file was %1. Restored the copy from %2.")
                                                       .arg(c.was, SavedTimeFormat().dateTime(saved))))
            << store.toast()->text.toStdString();
        EXPECT_EQ(backups("-unreadable-").size(), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_EQ(readFile("Backups/" + backups("-unreadable-").value(0)), bad);
            EXPECT_TRUE(store.toast()->text.contains(backups("-unreadable-").value(0)));
        }

        if (c.failure) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return store.saveLabel() == QString::fromUtf8(c.failure); }, 10'000))
                << store.saveLabel().toStdString();
            EXPECT_TRUE(isFifo("library.json")) << "what cannot be read is left as it is";
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 5000));
            const auto onDisk = Library::parse(readFile("library.json"));
            ASSERT_TRUE(onDisk);
            EXPECT_EQ(onDisk->projects.value(0).title, "Newest");
        }
        EXPECT_EQ(readFile("Backups/library-2026-03-09.json"), titled(900, "Newest"));
    }
}

// The copy restored is the one saved last, by its own stamp, whatever day its
// name gives (a clock that was ahead for one save, a Backups folder synced
// with a computer in a later time zone); and the first save never writes over
// a readable copy of today that the start did not choose, nor over one cut
// short, which may hold the start of the newest work.
TEST_F(StoreDamagedStart, RestoresTheCopySavedLastAndWritesOverNoOther)
{
    struct Copy {
        const char *name;
        qint64 savedAt;
        const char *title;
        bool cut = false;
        QByteArray bytes() const
        {
            const QByteArray whole = titled(savedAt, title);
            return cut ? whole.left(whole.size() / 2) : whole;
        }
    };
    struct Case {
        const char *name;
        QList<Copy> copies;
        const char *restored;
        const char *renewed; // the copy the first save writes
    };
    const qint64 hour = 3600 * 1000;
    const Case cases[] = {
        {"an older library named after a later day",
         {{"library-2099-01-01.json", 500, "Older"}, {"library-2026-03-10.json", now() - hour, "Today"}},
         "Today", "library-2026-03-10.json"},
        {"another day's copy saved after today's",
         {{"library-2026-03-09.json", now() - hour, "Saved last"},
          {"library-2026-03-10.json", now() - 2 * hour, "This morning"}},
         "Saved last", "library-2026-03-10-2.json"},
        {"today's copy cut short",
         {{"library-2026-03-09.json", now() - 2 * hour, "Yesterday"},
          {"library-2026-03-10.json", now() - hour, "Cut", true}},
         "Yesterday", "library-2026-03-10-2.json"},
        {"today's second copy cut short",
         {{"library-2026-03-10.json", now() - 2 * hour, "This morning"},
          {"library-2026-03-10-2.json", now() - hour, "Cut", true}},
         "This morning", "library-2026-03-10-3.json"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        writeFile("library.json", {});
        for (const Copy &copy : c.copies)
            writeFile(QStringLiteral("Backups/") + copy.name, copy.bytes());

        Store &store = start();
        EXPECT_EQ(firstTitle(), c.restored);
        store.setScenePlainText("s1", "typed after the restore", false);
        store.flush();
        m_store.reset();

        const auto onDisk = Library::parse(readFile("library.json"));
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->projects.value(0).title, c.restored);
        const auto renewed = Library::parse(readFile(QStringLiteral("Backups/") + c.renewed));
        ASSERT_TRUE(renewed);
        EXPECT_EQ(renewed->projects.value(0).title, c.restored);
        for (const Copy &copy : c.copies) {
            if (copy.title != QLatin1String(c.restored))
                EXPECT_EQ(readFile(QStringLiteral("Backups/") + copy.name), copy.bytes())
                    << copy.name << " was not chosen and stays as it was";
        }
    }
}

// A library.json that could not be read at the start and reads later (a sync
// client that had not finished, a file put back) is an outside change: the
// library it holds is taken, or kept aside when the writer changed what the
// start put in its place. The example never goes over it.
TEST_F(StoreDamagedStart, ALibraryThatReadsAgainIsTakenAsAnOutsideChange)
{
    struct Case {
        const char *name;
        bool fifo;      // library.json was a FIFO, else cut short
        bool edited;    // the writer typed before the file came back
    };
    const Case cases[] = {
        {"cut short, nothing changed", false, false},
        {"a FIFO, nothing changed", true, false},
        {"cut short, the writer changed the example", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        if (c.fifo)
            makeFifo("library.json");
        else
            writeFile("library.json", sampleJson(1000).left(40));
        Store &store = start();
        ASSERT_NE(firstTitle(), "One") << "no copy to restore: the example stands in";
        if (!c.fifo)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 5000));
        if (c.edited)
            store.editProject(store.library().projects[0].id,
                              [](Project &p) { p.title = QStringLiteral("Typed here"); });

        QFile::remove(path("library.json"));
        writeFile("library.json", sampleJson(1000));
        const QByteArray theirs = readFile("library.json");
        if (!c.edited) {
            ASSERT_TRUE(waitForToast("library.json can be read again, so your library was loaded from it."));
            EXPECT_EQ(firstTitle(), "One");
            EXPECT_EQ(store.library().projects.size(), 2);
            EXPECT_FALSE(store.isDirty());
            EXPECT_EQ(store.saveState().kind, Kind::saved);
            ASSERT_TRUE(test::runPast(Store::saveDelayMs)) << "past a save's delay";
            EXPECT_EQ(readFile("library.json"), theirs) << "the file's library is not written over";
            EXPECT_TRUE(backups("-from-your-other-computer-").isEmpty());
        } else {
            ASSERT_TRUE(waitForToast("library.json can be read again. Kept the library you have here"));
            EXPECT_EQ(firstTitle(), "Typed here");
            ASSERT_EQ(backups("-from-your-other-computer-").size(), 1);
            EXPECT_EQ(readFile("Backups/" + backups("-from-your-other-computer-").first()), theirs);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 5000));
        }
    }
}

// Only regular files are read, and only up to a size no library reaches:
// the start neither hangs nor fills the memory, and leaves the file alone.
TEST_F(StoreDamagedStart, OnlyARegularFileOfAKnownSizeIsRead)
{
    struct Case {
        const char *name;
        std::function<void(StoreDamagedStart &)> place;
        const char *label;
    };
    const Case cases[] = {
        {"a device", [](StoreDamagedStart &t) { QFile::link("/dev/zero", t.path("library.json")); },
         "Couldn't save: library.json is not a regular file, so it was left as it is"},
        {"larger than any library",
         [](StoreDamagedStart &t) { ASSERT_TRUE(makeSparseFile(t.path("library.json"), 1'000'000'001)); },
         "Couldn't save: library.json is larger than 1 GB, so it was left as it is"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        writeFile("Backups/library-2026-03-09.json", titled(900, "Newest"));
        c.place(*this);
        const QFileInfo before(path("library.json"));

        Store &store = start();
        EXPECT_EQ(firstTitle(), "Newest");
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.saveLabel() == QString::fromUtf8(c.label); }, 10'000))
            << store.saveLabel().toStdString();
        const QFileInfo after(path("library.json"));
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
    }
}

// Only the last of a repeated key is read, so the file as it was is kept in
// Backups before the library is written back without the others.
TEST_F(StoreDamagedStart, ALibraryWithRepeatedKeysIsKeptAsReadBeforeItIsWritten)
{
    const QByteArray repeated =
        QString::fromUtf8(sampleJson(1000)).replace("\"title\":\"One\"", "\"title\":\"First\",\"title\":\"One\"").toUtf8();

    writeFile("library.json", repeated);
    Store &store = start();
    EXPECT_EQ(firstTitle(), "One");
    ASSERT_EQ(backups("-repeated-keys-").size(), 1);
    const QString copy = backups("-repeated-keys-").first();
    EXPECT_EQ(readFile("Backups/" + copy), repeated);
    ASSERT_TRUE(store.toast());
    EXPECT_TRUE(store.toast()->text.contains(copy));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 5000));
    EXPECT_FALSE(readFile("library.json").contains("\"First\"")) << "written back as read";
    EXPECT_EQ(Library::parse(readFile("library.json"))->projects.value(0).title, "One");

    // The same for a newer library written elsewhere and taken while running.
    advance(10);
    const QByteArray newer = QByteArray(repeated).replace("\"savedAt\":1000", "\"savedAt\":" + QByteArray::number(now() + 5000));
    writeFile("library.json", newer);
    ASSERT_TRUE(waitForToast("Loaded the newest copy of your library"));
    ASSERT_EQ(backups("-repeated-keys-").size(), 2);
    QStringList copies = backups("-repeated-keys-");
    copies.removeAll(copy);
    EXPECT_EQ(readFile("Backups/" + copies.first()), newer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 5000));
    EXPECT_FALSE(readFile("library.json").contains("\"First\""));
}

} // namespace
} // namespace ink::test
