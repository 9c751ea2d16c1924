/*
 * Drives a Store through start-up against real folders and checks what it shows, what it keeps
 * aside and what it leaves on disk. The usual path is to put files in the test folder, start a
 * store, let its save delay pass or call flush(), then read the files back. The store lives in the
 * fixture's m_store, so resetting that pointer stands for quitting the program. The rule behind
 * most checks is that a library is written only when there is something new to save, and that
 * unreadable content is first copied to Backups.
 */
#include "store_fixture.h"
#include "support/run_past.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace ink::test {
namespace {

using Kind = SaveState::Kind;

// One row of the start-up table. prepare receives the running test so that it can put files into
// that test's folder before the store starts.
struct LaunchCase {
    const char *name;
    std::function<void(StoreTest &)> prepare;
    bool fresh;            // started from a fresh library
    int unreadableCopies;  // copies labelled "unreadable" in Backups
    Kind state;            // save state right after start-up
    const char *labelHas;  // part of the save label
    bool written;          // library.json holds a library 0.6 s later
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class StoreLaunch : public StoreTest
{
};

TEST_F(StoreLaunch, RunsInOrderOnEveryKindOfFolder)
{
    // Two of the lambdas below capture this by reference, so it has to outlive the loop that calls
    // them. It is also what the copy in Backups is compared with, byte for byte.
    const QByteArray garbage = "{ this is not a library";
    const std::vector<LaunchCase> cases = {
        {"empty folder", [](StoreTest &) {}, true, 0, Kind::saved, "Saved to this computer", true},
        {"existing library",
         [](StoreTest &t) { t.writeFile("library.json", StoreTest::sampleJson()); }, false, 0,
         Kind::saved, "Saved to this computer", true},
        {"unreadable content",
         [&](StoreTest &t) { t.writeFile("library.json", garbage); }, true, 1, Kind::saved,
         "Saved to this computer", true},
        {"zero bytes", [](StoreTest &t) { t.writeFile("library.json", {}); }, true, 0,
         Kind::saved, "Saved to this computer", true},
        {"library.json cannot be read",
         [](StoreTest &t) { QDir().mkpath(t.path("library.json")); }, true, 0, Kind::failed,
         "Couldn't save: library.json is not a regular file", false},
        {"unreadable content that cannot be copied aside",
         [&](StoreTest &t) {
             // A plain file named Backups stands where the folder belongs, so the copy cannot be
             // made. The store must then report a failure and leave library.json as it is.
             t.writeFile("library.json", garbage);
             t.writeFile("Backups", "a file where the folder should be");
         },
         true, 0, Kind::failed, "Couldn't save: library.json could not be copied to Backups",
         false},
    };
    for (const LaunchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own folder, otherwise an unreadable copy from one row would be
        // counted in the next.
        useNewFolder();
        c.prepare(*this);
        const QByteArray before = readFile("library.json");

        Store &store = start();
        // Compares two truth values: the sample's two novels, p1 first, must be there exactly when
        // the row is not fresh. The size is tested first, so an empty list is never indexed.
        EXPECT_EQ(store.library().projects.size() == 2 && store.library().projects[0].id == "p1",
                  !c.fresh);
        EXPECT_EQ(backups("-unreadable-").size(), c.unreadableCopies);
        // EXPECT_EQ above does not stop the test, so the size is asked again before first() is
        // called on the list.
        if (c.unreadableCopies && backups("-unreadable-").size() == 1) {
            EXPECT_EQ(readFile("Backups/" + backups("-unreadable-").first()), garbage);
            ASSERT_TRUE(store.toast()) << "the writer learns where the novels went";
            EXPECT_TRUE(store.toast()->text.contains(backups("-unreadable-").first()));
        } else {
            // A file of zero bytes also ends here: the store starts fresh, but there is no text to
            // keep and nothing to tell the writer.
            EXPECT_FALSE(store.toast());
        }
        EXPECT_EQ(store.saveState().kind, c.state);
        EXPECT_TRUE(store.saveLabel().startsWith(QString::fromUtf8(c.labelHas)))
            << store.saveLabel().toStdString();

        // Waiting past the delay gives a wrong save the chance to happen; checking at once would
        // prove nothing for the rows that must stay unwritten.
        ASSERT_TRUE(test::runPast(Store::saveDelayMs)) << "past a save's delay";
        // The result of the wait is not checked here, since a save that never finishes shows up in
        // the parse below. The existing library is clean from the start, so its wait ends at once.
        if (c.written) // the write itself runs on a worker thread
            QTest::qWaitFor([&] { return !store.isDirty(); }, 3000);
        const auto onDisk = Library::parse(readFile("library.json"));
        EXPECT_EQ(onDisk.has_value(), c.written);
        if (!c.fresh)
            EXPECT_EQ(readFile("library.json"), before) << "a clean library is not rewritten";
        else if (!c.written)
            EXPECT_EQ(readFile("library.json"), before);
    }
}

// Follows one store from a refused save to a successful one: while the unreadable text cannot be
// copied, changes stay in memory, and once it can, the next save copies it and then writes.
TEST_F(StoreLaunch, ProtectedFileIsNeverWrittenOverUntilItIsKeptAside)
{
    writeFile("library.json", "garbage");
    writeFile("Backups", "not a folder");
    Store &store = start();
    // Edits a copy of the settings and hands it back whole. The two calls use different goals, 777
    // and 778, so that the second is a real change too.
    const auto changeTheGoal = [&store](qint64 goal) {
        Settings settings = store.settings();
        settings.dailyGoal = goal;
        store.setSettings(settings);
    };

    changeTheGoal(777);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::failed; }, 10'000));
    EXPECT_EQ(readFile("library.json"), "garbage");
    // After the failure the change still counts as unsaved, so a later save can carry it.
    EXPECT_TRUE(store.isDirty());

    // Backups is a plain file here, so QFile::remove clears it and leaves the name free for the
    // folder.
    QFile::remove(path("Backups"));
    changeTheGoal(778);
    EXPECT_EQ(store.saveLabel(), QStringLiteral("Saving\u2026"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::saved; }, 2000));
    // value(0) gives an empty string when there is no copy, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(readFile("Backups/" + backups("-unreadable-").value(0)), "garbage");
    EXPECT_TRUE(Library::parse(readFile("library.json")).has_value());
}

TEST_F(StoreLaunch, RepairsOnlyAPageWhoseNovelIsGone)
{
    // stored is the page name left in the settings after the start, while reads is what view()
    // makes of it. They differ for "nonsense" with p1: the text stays, yet it reads as the library
    // page.
    struct Case {
        const char *view;
        const char *pid;
        const char *stored;
        AppView reads;
    };
    // "write" needs its novel, so with "gone" it becomes "library"; "rewards" does not, so it
    // stays. The novel's id is kept in every row, even when no novel has it.
    const Case cases[] = {
        {"write", "gone", "library", AppView::library},
        {"rewards", "gone", "rewards", AppView::rewards},
        {"desk", "p1", "desk", AppView::desk},
        {"nonsense", "p1", "nonsense", AppView::library},
        {"nonsense", "gone", "library", AppView::library},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.view) + "/" + c.pid);
        m_store.reset();
        Store &store = startOnSample(1000, c.view, c.pid);
        EXPECT_EQ(store.library().settings.ui.view, QString::fromLatin1(c.stored));
        EXPECT_EQ(store.view(), c.reads);
        EXPECT_EQ(store.library().settings.ui.pid, QString::fromLatin1(c.pid));
        EXPECT_FALSE(store.isDirty()) << "the repair is not a change to save";
    }
}

// Read while the window shows: nothing is saved or watched before the library
// is there, and then it is as if it had been read at once.
TEST_F(StoreLaunch, ReadsTheLibraryOffTheMainThreadWhenAsked)
{
    writeFile("library.json", sampleJson());
    const QByteArray before = readFile("library.json");
    m_store = std::make_unique<Store>(Store::StartUp::inBackground);
    Store &store = *m_store;
    QSignalSpy loaded(&store, &Store::loaded);
    EXPECT_TRUE(store.isLoading());
    // The store holds no library yet, so a flush that wrote now would replace the writer's file
    // with an empty one.
    store.flush();
    EXPECT_EQ(readFile("library.json"), before) << "nothing written before the library is read";

    // The count comes first because wait() only notices a signal sent after it is called.
    ASSERT_TRUE(loaded.count() == 1 || loaded.wait(2000));
    EXPECT_FALSE(store.isLoading());
    ASSERT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(store.view(), AppView::desk);
    EXPECT_EQ(store.sessionStart().value("p1"), 3);
    EXPECT_FALSE(store.isDirty());

    // A library the start found as it left it is not written again: not
    // after the save timer's delay, nor after a look for outside changes.
    const QDateTime modified = QFileInfo(path("library.json")).lastModified();
    // Waiting on a timer's signal keeps the event loop running, so the store's own timers can fire
    // meanwhile. The limit on the wait is more than twice the timer's length, to allow for a slow
    // machine.
    QTimer later;
    later.setSingleShot(true);
    QSignalSpy waited(&later, &QTimer::timeout);
    later.start(Store::saveDelayMs + Store::watchIntervalMs + 100);
    ASSERT_TRUE(waited.wait(2 * (Store::saveDelayMs + Store::watchIntervalMs) + 5000));
    store.flush();
    EXPECT_EQ(readFile("library.json"), before);
    // The modification time also catches a rewrite with identical bytes, which comparing the
    // content would miss.
    EXPECT_EQ(QFileInfo(path("library.json")).lastModified(), modified);

    store.setView(AppView::plan);
    store.flush();
    EXPECT_EQ(Library::parse(readFile("library.json"))->settings.ui.view, "plan");
}

// What a save killed half way left is removed at the next start: only files
// staged under the hidden name a save gives them, and only those nobody wrote
// since it started. A writer's own copies beside the library, in Backups and
// beside the file a linked library.json points at survive any number of
// starts, saves and quits, and so do files older versions staged.
TEST_F(StoreLaunch, OnlyFilesASaveStagedAreRemovedAtAStart)
{
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // A time ahead of the clock is later than the start of either run, so the file counts as
    // written since then.
    const QDateTime inAMinute = QDateTime::currentDateTime().addSecs(60);
    // "%1" is the folder library.json's file is in, "%2" its name.
    const struct {
        const char *name;
        QDateTime written;
        bool removed;
    } files[] = {
        {"%1.%2.inkvale-staged-Ab3dE9", hourAgo, true},
        {"Backups/.library-2026-03-09.json.inkvale-staged-q1W2e3", hourAgo, true},
        {"Backups/.library-unreadable-1773100000000.json.inkvale-staged-Zx8Yc7", hourAgo, true},
        {"%1.%2.inkvale-staged-Qr5sT6", inAMinute, false}, // a save under way elsewhere
        {"%1%2.backup", hourAgo, false},
        {"%1%2.v2copy", hourAgo, false},
        {"%1%2.bak", hourAgo, false},
        {"%1%2.Ab3dE9", hourAgo, false}, // staged by an older version, or the writer's own
        {"Backups/library-2026-11-30.json.before", hourAgo, false},
        {"Backups/library-2026-03-09.json.q1W2e3", hourAgo, false},
        {"%1.notes.json.inkvale-staged-Ab3dE9", hourAgo, false},
        {"%1.%2.inkvale-staged-Ab3dE9x", hourAgo, false},
        {"Backups/.notes.txt.inkvale-staged-Ab3dE9", hourAgo, false},
    };
    // The first layout has a plain library.json; in the second it is a link to synced/novel.json,
    // so leftovers lie beside the target while Backups stays beside the link.
    const std::pair<QString, QString> layouts[] = {{"", "library.json"}, {"synced/", "novel.json"}};
    for (const auto &[folder, file] : layouts) {
        SCOPED_TRACE(file.toStdString());
        useNewFolder();
        writeFile(folder + file, sampleJson());
        // The link's target is relative, and the system resolves it from the folder that holds the
        // link.
        if (!folder.isEmpty())
            ASSERT_EQ(::symlink(QFile::encodeName(folder + file).constData(),
                                QFile::encodeName(path("library.json")).constData()),
                      0);
        // For the second layout "%1%2.bak" becomes "synced/novel.json.bak". Names without a
        // placeholder are returned untouched, because arg() warns when it finds none.
        const auto named = [&](const char *name) {
            const QString text = QString::fromUtf8(name);
            return text.contains(u'%') ? text.arg(folder, file) : text;
        };
        for (const auto &leftover : files) {
            writeFile(named(leftover.name), "{\"projects\":[");
            // The time is set after the content is written, since writing would move it to now,
            // and setFileTime needs an open file. ReadWrite opens it without emptying it.
            QFile written(path(named(leftover.name)));
            ASSERT_TRUE(written.open(QIODevice::ReadWrite));
            ASSERT_TRUE(written.setFileTime(leftover.written, QFileDevice::FileModificationTime));
        }
        // Each run is a start, a save and a quit. The text differs per run, so both have something
        // to write, and the second shows that the kept files outlast more than one start.
        for (int run = 0; run < 2; ++run) {
            Store &store = start();
            store.setScenePlainText("s1", QStringLiteral("run %1").arg(run), false);
            store.flush();
            m_store.reset();
        }
        for (const auto &leftover : files)
            EXPECT_EQ(QFile::exists(path(named(leftover.name))), !leftover.removed) << leftover.name;
        // A save must go through the link to its target and not put a regular file in the link's
        // place.
        EXPECT_EQ(QFileInfo(path("library.json")).isSymLink(), !folder.isEmpty());
        const auto saved = Library::parse(readFile(folder + file));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->projects.value(0).chapters.value(0).scenes.value(0).text, "run 1");
    }
}

TEST_F(StoreLaunch, SessionStartsFromEveryNovelsWords)
{
    Store &store = startOnSample();
    EXPECT_EQ(store.sessionStart().value("p1"), 3);
    EXPECT_EQ(store.sessionStart().value("p2"), 0);
    // The session id is the test clock's time written in base 36, where 36 would read "10".
    EXPECT_EQ(store.sessionId(), QString::number(now(), 36));
}

} // namespace
} // namespace ink::test
