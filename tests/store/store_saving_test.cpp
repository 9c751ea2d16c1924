#include "store_fixture.h"

#include "editor/write_controller.h"
#include "store/library_file.h"
#include "store/staged_file.h"
#include "support/run_past.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace ink::test {
namespace {

using Kind = SaveState::Kind;

class StoreSaving : public StoreTest
{
protected:
    // Rewrites library.json from another process, as the tablet edition would.
    void otherDeviceWrites(qint64 savedAt, const QString &title)
    {
        QProcess writer;
        writer.start(QStringLiteral(STORE_TEST_WRITER),
                     {m_dir->path(), QString::number(savedAt), title});
        ASSERT_TRUE(writer.waitForFinished(5000));
        ASSERT_EQ(writer.exitCode(), 0);
    }

    enum class Outside { newer, older, notJson };

    // Someone else writes library.json: a newer or an older library, or bytes
    // that are no JSON at all.
    void outsideWrite(Outside what)
    {
        switch (what) {
        case Outside::newer: otherDeviceWrites(now() + 5000, "From the tablet"); break;
        case Outside::older: otherDeviceWrites(500, "An older copy"); break;
        case Outside::notJson: writeFile("library.json", "half a library, {\"projects\":["); break;
        }
    }

    // A change to the library's contents, made on the plan page.
    static void editOnThePlanPage(Store &store)
    {
        store.setView(AppView::plan);
        store.editScene("s2", [](Scene &scene) { scene.title = "Edited"; });
    }

    static QString copyLabel(Outside what)
    {
        return what == Outside::notJson ? "-unreadable-" : "-from-your-other-computer-";
    }

    static QString savedView(const QByteArray &json)
    {
        const auto library = Library::parse(json);
        return library ? library->settings.ui.view : QString();
    }

    // The text of a scene in a saved library; empty when there is none.
    static QString savedText(const QByteArray &json, const QString &sceneId)
    {
        const auto library = Library::parse(json);
        for (const Project &project : library ? library->projects : QList<Project>{}) {
            if (const auto found = project.scene(sceneId))
                return found->text;
        }
        return {};
    }

    // Rewrites library.json in place, as a program that truncates it does:
    // the same file with other bytes.
    void cutInPlace(const QByteArray &left) const
    {
        QFile library(path("library.json"));
        ASSERT_TRUE(library.open(QIODevice::ReadWrite));
        ASSERT_TRUE(library.resize(0));
        library.write(left);
    }

    QStringList dailyCopies() const
    {
        QStringList names = backups();
        names.removeIf([](const QString &name) { return !LibraryFile::isDailyCopyName(name); });
        return names;
    }
};

// The main thread is held up (a long paint, a busy machine) past the watch's
// look at the file and past the moment the save falls due, so that the two
// meet: the save still lands, by its own timer and by Save Now alike.
TEST_F(StoreSaving, SaveDueWhileTheWatchLooksStillLands)
{
    for (const bool saveNow : {false, true}) {
        SCOPED_TRACE(saveNow ? "Save Now" : "the save's own timer");
        useNewFolder();
        Store &store = startOnSample(1000);
        QElapsedTimer sinceStart;
        sinceStart.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sinceStart.elapsed() >= 1750; }, 5000));
        store.setScenePlainText("s1", "a word typed late", false);
        QThread::msleep(750);
        if (saveNow) {
            QCoreApplication::processEvents(); // the watch and the save timer fire
            store.flush();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 6000));
        }
        EXPECT_EQ(store.saveLabel(), "Saved to this computer");
        EXPECT_FALSE(store.isDirty());
        EXPECT_EQ(savedText(readFile("library.json"), "s1"), "a word typed late");
    }
}

// The day's copies go by day and then by number: the thirty kept end with a
// day's second copy, not its first. Names the save never gives, like a
// writer's own "-1" or "-0042", are no day's copies and stay.
TEST_F(StoreSaving, FirstSaveOfARunKeepsThirtyDailyCopiesThoughTodaysIsThere)
{
    for (int daysBack = 44; daysBack >= 0; --daysBack)
        writeFile("Backups/library-" + QDate(2026, 3, 10).addDays(-daysBack).toString(Qt::ISODate) + ".json", "{}");
    writeFile("Backups/library-2026-02-09-2.json", "{}");
    const QStringList writersOwn = {"library-2026-01-25-1.json", "library-2026-01-25-0042.json"};
    for (const QString &name : writersOwn)
        writeFile("Backups/" + name, "{\"mine\":1}");
    Store &store = startOnSample(1000);
    store.setScenePlainText("s1", "one more word", false);
    store.flush();
    const QStringList kept = dailyCopies();
    ASSERT_EQ(kept.size(), 30);
    EXPECT_TRUE(kept.contains("library-2026-02-09-2.json"));
    EXPECT_FALSE(kept.contains("library-2026-02-09.json"));
    EXPECT_TRUE(kept.contains("library-2026-03-10.json"));
    for (const QString &name : writersOwn)
        EXPECT_EQ(readFile("Backups/" + name), "{\"mine\":1}") << name.toStdString();
}

// A program that empties or rewrites library.json in place leaves today's
// copy whole: it is a file of its own.
TEST_F(StoreSaving, TodaysCopySurvivesLibraryJsonCutInPlace)
{
    Store &store = startOnSample(1000);
    store.setScenePlainText("s1", "the day's work", false);
    store.flush();
    cutInPlace("{\"cut\":1}");

    EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "the day's work");
    store.setScenePlainText("s1", "the day's work, and more", false);
    store.flush();
    EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "the day's work, and more")
        << "every save of the day renews the copy";
}

// A copy made for a day the clock has since left behind holds that day's own
// state: when the clock goes back into that day, the copy is kept, and the
// day's saves go to its next copy, in this run and the next.
TEST_F(StoreSaving, ADayCopyTheClockWentBackIntoIsKept)
{
    const QByteArray monday = sampleJson(QDateTime(QDate(2026, 3, 9), QTime(18, 0)).toMSecsSinceEpoch());
    writeFile("Backups/library-2026-03-09.json", monday);
    writeFile("library.json", sampleJson(QDateTime(QDate(2026, 3, 10), QTime(14, 0)).toMSecsSinceEpoch()));
    setNow(QDateTime(QDate(2026, 3, 9), QTime(15, 0)));

    const QString runs[] = {"typed once the clock went back", "typed in the next run"};
    for (const QString &typed : runs) {
        Store &store = start();
        store.setScenePlainText("s1", typed + ", first", false);
        store.flush();
        advance(60 * 1000);
        store.setScenePlainText("s1", typed, false);
        store.flush();
        m_store.reset();

        EXPECT_EQ(readFile("Backups/library-2026-03-09.json"), monday);
        EXPECT_EQ(savedText(readFile("Backups/library-2026-03-09-2.json"), "s1"), typed);
        EXPECT_EQ(dailyCopies(), QStringList({"library-2026-03-09-2.json", "library-2026-03-09.json"}));
    }

    setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    Store &store = start();
    store.setScenePlainText("s1", "a new day", false);
    store.flush();
    EXPECT_EQ(savedText(readFile("Backups/library-2026-03-11.json"), "s1"), "a new day");
    EXPECT_EQ(readFile("Backups/library-2026-03-09.json"), monday);
}

// A disk with room for library.json but not for the day's copy too: the save
// stands, the label says the copy is missing and why, and the next save makes it.
TEST_F(StoreSaving, ADayCopyThatCannotBeMadeIsSaidAndTriedAgain)
{
    Store &store = startOnSample(1000);
    store.setScenePlainText("s1", "before the disk filled", false);
    store.flush();
    const qint64 size = readFile("library.json").size();
    StagedFile::setRoomForTests(size + size / 2);
    store.setScenePlainText("s1", "kept on a full disk", false);
    store.flush();
    StagedFile::setRoomForTests(std::nullopt);

    EXPECT_EQ(savedText(readFile("library.json"), "s1"), "kept on a full disk");
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(store.saveLabel().startsWith("Saved. Today's backup copy could not be made: No space left on device"))
        << store.saveLabel().toStdString();
    EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "before the disk filled");

    store.setScenePlainText("s1", "room again", false);
    store.flush();
    EXPECT_EQ(store.saveLabel(), "Saved to this computer");
    m_store.reset();
    EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "room again");
    EXPECT_EQ(QDir(path("Backups")).entryList(QDir::Files | QDir::Hidden), QStringList{"library-2026-03-10.json"})
        << "nothing staged is left";
}

// A Backups folder that cannot be made, for a file in its way or for a link
// to a drive that is not there, costs the day's copy alone: the save writes
// library.json and says the copy could not be made, and once the folder can
// be made again the next save makes the copy. A library.json written
// elsewhere meanwhile is never written over before it is kept: while no copy
// of it can be kept, the edits wait in memory and the save says why.
TEST_F(StoreSaving, ABackupsFolderThatCannotBeMadeHoldsNoSaveBack)
{
    for (const BlockedBackups how : blockedBackupsWays) {
        SCOPED_TRACE(int(how));
        useNewFolder();
        writeFile("library.json", sampleJson(1000));
        blockBackups(how);
        Store &store = start();
        store.setScenePlainText("s1", "written with Backups blocked", false);
        store.flush();
        EXPECT_EQ(savedText(readFile("library.json"), "s1"), "written with Backups blocked");
        EXPECT_FALSE(store.isDirty());
        EXPECT_EQ(store.saveLabel(), "Saved. Today's backup copy could not be made: Could not create the folder "
                                         + path("Backups"));

        // Another computer's library is renamed in over ours while our edits wait.
        store.setScenePlainText("s1", "the edits that wait", false);
        otherDeviceWrites(now() + 5000, "From the other computer");
        const QByteArray theirs = readFile("library.json");
        store.flush();
        EXPECT_EQ(readFile("library.json"), theirs) << "nothing was written over it";
        EXPECT_EQ(store.saveState().kind, Kind::failed);
        EXPECT_TRUE(store.isDirty());
        EXPECT_EQ(scene("s1").text, "the edits that wait");

        QFile::remove(path("Backups"));
        store.setScenePlainText("s1", "the edits that waited", false);
        store.flush();
        ASSERT_EQ(backups("-from-your-other-computer-").size(), 1);
        EXPECT_EQ(readFile("Backups/" + backups("-from-your-other-computer-").first()), theirs);
        EXPECT_EQ(savedText(readFile("library.json"), "s1"), "the edits that waited");
        EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "the edits that waited");
        EXPECT_EQ(store.saveLabel(), "Saved to this computer");
    }
}

// library.json is deleted, emptied or damaged in place while the app runs,
// and the writer quits before the watch looked: the library is written back,
// and what was there is kept when it held anything.
TEST_F(StoreSaving, ALibraryJsonDamagedJustBeforeTheQuitIsWrittenBack)
{
    const struct {
        const char *name;
        std::optional<QByteArray> left; // none: deleted
        int keptAside;
    } cases[] = {
        {"deleted", std::nullopt, 0},
        {"emptied", QByteArray(), 0},
        {"cut short", QByteArray("{\"version\":1,\"projects\":["), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        Store &store = startOnSample(1000);
        store.setScenePlainText("s1", "written before the quit", false);
        store.flush();
        if (c.left)
            cutInPlace(*c.left);
        else
            ASSERT_TRUE(QFile::remove(path("library.json")));

        store.flush(); // the writer quits
        m_store.reset();
        EXPECT_EQ(savedText(readFile("library.json"), "s1"), "written before the quit");
        ASSERT_EQ(backups("-unreadable-").size(), c.keptAside);
        if (c.keptAside)
            EXPECT_EQ(readFile("Backups/" + backups("-unreadable-").first()), *c.left);
    }
}

// Two windows on one library folder save one after the other: the second
// keeps the first one's library in Backups and says so; the first, taking
// the second's library in, says that its own last words went to Backups and
// names the file.
TEST_F(StoreSaving, TheWindowWhoseWordsWentToBackupsSaysSoNamingTheFile)
{
    Store &first = startOnSample(1000);
    auto second = std::make_unique<Store>();
    first.setScenePlainText("s1", "the first window's words", false);
    first.flush();
    advance(1000);
    second->setScenePlainText("s2", "the second window's words", false);
    second->flush();
    ASSERT_TRUE(second->toast());
    EXPECT_TRUE(second->toast()->text.startsWith("Your library changed on another device."));
    ASSERT_EQ(backups("-from-your-other-computer-").size(), 1);
    const QString kept = backups("-from-your-other-computer-").first();
    EXPECT_EQ(savedText(readFile("Backups/" + kept), "s1"), "the first window's words");

    first.checkExternalChange();
    ASSERT_TRUE(first.toast());
    EXPECT_EQ(first.toast()->text,
              "Your library was saved in another window or on another computer over your last changes. Loaded it; "
              "your changes are kept in Backups as " + kept + ".");
    EXPECT_EQ(scene("s2").text, "the second window's words");

    second->flush();
    second.reset();
    first.flush(); // both quit
    m_store.reset();
    EXPECT_EQ(savedText(readFile("library.json"), "s2"), "the second window's words");
    EXPECT_EQ(savedText(readFile("Backups/" + kept), "s1"), "the first window's words");
}

// Two windows on one library folder, and the words the first saved last go
// to Backups when the second saves: after the first closed (in this process
// or in a run of its own, as a writer's other window is), or while it closes
// and learns of it too late to be read, or as it learns of it and saves its
// next words, closing before the toast naming the copy was read. Its next
// start names the copy, once; a window told while open is not told again.
TEST_F(StoreSaving, WordsSavedOverAsTheWindowClosesAreNamedAtTheNextStart)
{
    enum class Close { beforeTheOtherSaves, inARunOfItsOwn, learningItAsItCloses, savingAgainAsItLearns, afterItWasTold };
    for (const Close close : {Close::beforeTheOtherSaves, Close::inARunOfItsOwn, Close::learningItAsItCloses,
                              Close::savingAgainAsItLearns, Close::afterItWasTold}) {
        SCOPED_TRACE(int(close));
        useNewFolder();
        std::unique_ptr<Store> second;
        if (close == Close::inARunOfItsOwn) {
            writeFile(QStringLiteral("library.json"), sampleJson(1000));
            second = std::make_unique<Store>();
            ASSERT_EQ(QProcess::execute(QStringLiteral(STORE_TEST_WINDOW_RUN), {"the first window's words"}), 0);
        } else {
            Store &first = startOnSample(1000);
            second = std::make_unique<Store>();
            first.setScenePlainText("s1", "the first window's words", false);
            first.flush();
            advance(1000);
            if (close == Close::beforeTheOtherSaves) {
                first.leave();
                m_store.reset();
            }
        }
        second->setScenePlainText("s2", "the second window's words", false);
        second->flush();
        const QStringList kept = backups("-from-your-other-computer-");
        ASSERT_EQ(kept.size(), 1);
        ASSERT_EQ(savedText(readFile("Backups/" + kept.first()), "s1"), "the first window's words");
        if (m_store) {
            m_store->flush(); // its last look at the file
            ASSERT_TRUE(m_store->toast());
            EXPECT_TRUE(m_store->toast()->text.endsWith("kept in Backups as " + kept.first() + "."));
            if (close == Close::savingAgainAsItLearns) {
                m_store->setScenePlainText("s1", "words typed after the toast", false);
                m_store->flush();
                ASSERT_EQ(savedText(readFile("library.json"), "s1"), "words typed after the toast");
            }
            if (close == Close::afterItWasTold)
                ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->toast(); }, 15000));
            m_store->leave();
            m_store.reset();
        }
        second->leave();
        second.reset();

        Store &next = start();
        const QString said = next.toast() ? next.toast()->text : QString();
        EXPECT_EQ(said.contains(kept.first()), close != Close::afterItWasTold) << said.toStdString();
        if (close != Close::afterItWasTold)
            EXPECT_TRUE(said.startsWith("The changes you saved last before Inkvale closed were saved over"));
        m_store.reset();
        Store &again = start();
        EXPECT_FALSE(again.toast() && again.toast()->text.contains(kept.first())) << "said once";
    }
}

// A window saves once more after its run was noted as closing (the window
// losing the keyboard as it goes, an editor's last keys handed over as it is
// taken down): that save, finished before the window goes or still under way
// as it goes, is what the other window saves over and keeps in Backups, and
// the next start names the copy that holds those last words.
TEST_F(StoreSaving, ASaveAfterTheClosingNoteIsNamedAtTheNextStart)
{
    enum class LastSave { finishedBeforeItGoes, underWayAsItGoes };
    for (const LastSave last : {LastSave::finishedBeforeItGoes, LastSave::underWayAsItGoes}) {
        SCOPED_TRACE(int(last));
        useNewFolder();
        Store &first = startOnSample(1000);
        auto second = std::make_unique<Store>();
        first.setScenePlainText("s1", "the first window's words", false);
        first.flush();
        first.leave();
        first.setScenePlainText("s1", "the first window's words and its last ones", false);
        first.startSave();
        if (last == LastSave::finishedBeforeItGoes)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isDirty(); }, 5000));
        m_store.reset();
        ASSERT_EQ(savedText(readFile("library.json"), "s1"), "the first window's words and its last ones");

        advance(1000);
        second->setScenePlainText("s2", "the second window's words", false);
        second->flush();
        second->leave();
        second.reset();
        const QStringList kept = backups("-from-your-other-computer-");
        ASSERT_EQ(kept.size(), 1);
        ASSERT_EQ(savedText(readFile("Backups/" + kept.first()), "s1"), "the first window's words and its last ones");

        Store &next = start();
        const QString said = next.toast() ? next.toast()->text : QString();
        EXPECT_TRUE(said.contains(kept.first())) << said.toStdString();
    }
}

// A library.json that is a link (into a synchronised folder, say) stays a
// link; the save goes to the file it points at, staged in that file's folder.
TEST_F(StoreSaving, LinkedLibraryStaysALinkAndItsTargetIsSaved)
{
    QTemporaryDir elsewhere;
    const QString absolute = elsewhere.filePath("synced/library.json");
    // Names as long as the file system takes, in bytes: the staged name is
    // longer than its target's and still fits.
    const QString longest = "sync/" + QString(250, u'n') + ".json";
    const QString longestAccented = "sync/" + QString(125, u'\u00e9') + ".json";
    for (const QString &target : {absolute, QStringLiteral("sync/library.json"), longest, longestAccented}) {
        SCOPED_TRACE(target.toStdString());
        useNewFolder();
        const QString real = QDir(m_dir->path()).absoluteFilePath(target);
        QDir().mkpath(QFileInfo(real).path());
        QFile::remove(real);
        {
            QFile file(real);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(sampleJson(1000));
        }
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path("library.json")).constData()),
                  0);
        Store &store = start();
        store.setScenePlainText("s1", "saved through the link", false);
        store.flush();

        EXPECT_EQ(store.saveState(), SaveState::saved());
        EXPECT_TRUE(QFileInfo(path("library.json")).isSymLink());
        QFile saved(real);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(savedText(saved.readAll(), "s1"), "saved through the link");
        EXPECT_EQ(savedText(readFile("Backups/library-2026-03-10.json"), "s1"), "saved through the link");
        EXPECT_EQ(QDir(QFileInfo(real).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(real).fileName()})
            << "nothing staged is left beside the target";

        store.checkExternalChange();
        EXPECT_FALSE(store.toast()) << "the Store's own save through the link is no outside change";
    }
}

TEST_F(StoreSaving, TwoChangesCloseTogetherGiveOneWrite)
{
    Store &store = startOnSample();
    int writes = 0;
    QElapsedTimer sinceSecond;
    qint64 writtenAt = -1;
    QObject::connect(&store, &Store::saveStateChanged, [&] {
        if (store.saveState().kind == Kind::saved) {
            ++writes;
            writtenAt = sinceSecond.isValid() ? sinceSecond.elapsed() : -1;
        }
    });

    store.setScenePlainText("s1", "first", false);
    EXPECT_EQ(store.saveLabel(), QStringLiteral("Saving\u2026"));
    // The second change comes before the save is due: a timer that comes due
    // earlier runs first, however late a busy machine runs both.
    QTimer::singleShot(300, &store, [&] {
        sinceSecond.start();
        store.setScenePlainText("s1", "first second", false);
    });

    ASSERT_TRUE(QTest::qWaitFor([&] { return writes > 0; }, 10'000));
    // The debounce restarted: the write came a whole delay after the second
    // change, not what was left of the first's (a coarse timer may fire up to
    // 5% early).
    EXPECT_GE(writtenAt, Store::saveDelayMs * 95 / 100);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(savedText(readFile("library.json"), "s1"), "first second");
    EXPECT_EQ(Library::parse(readFile("library.json"))->savedAt, now());
    EXPECT_EQ(store.saveLabel(), "Saved to this computer");
    EXPECT_FALSE(store.isDirty());
}

// Moving about the library writes nothing by itself: what is on screen goes
// to the file with the next change to the contents, a minute later at most,
// or when the application saves before it goes away.
TEST_F(StoreSaving, WhatIsOnScreenWaitsForTheNextSave)
{
    enum class Then { contentChange, aMinutePasses, quit };
    for (const Then then : {Then::contentChange, Then::aMinutePasses, Then::quit}) {
        SCOPED_TRACE(int(then));
        useNewFolder();
        Store &store = startOnSample(1000, "desk", "p1");
        // The minute, shortened where it is waited for; a change to the
        // contents is written long before it, however busy the machine.
        store.setUISaveDelay(then == Then::aMinutePasses ? 3000 : 60'000);
        const QByteArray before = readFile("library.json");
        store.setView(AppView::plan);
        store.setCurrentSceneID("s2");
        store.writeToggleCollapse("c1");
        ASSERT_TRUE(test::runPast(Store::saveDelayMs)) << "past a save's delay";
        EXPECT_EQ(readFile("library.json"), before) << "nothing written yet";
        EXPECT_EQ(store.saveLabel(), "Saved to this computer");
        EXPECT_TRUE(store.isDirty());

        switch (then) {
        case Then::contentChange:
            store.setScenePlainText("s1", "a word", false);
            EXPECT_EQ(store.saveLabel(), QStringLiteral("Saving\u2026"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 10'000)) << "as promptly as ever";
            EXPECT_EQ(savedText(readFile("library.json"), "s1"), "a word");
            break;
        case Then::aMinutePasses:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isDirty(); }, 8000));
            break;
        case Then::quit:
            store.flush();
            break;
        }
        EXPECT_FALSE(store.isDirty());
        const auto saved = Library::parse(readFile("library.json"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->settings.ui.view, "plan");
        EXPECT_EQ(saved->settings.ui.sid, "s2");
        EXPECT_TRUE(saved->settings.ui.collapsed.value("c1"));
        EXPECT_EQ(store.saveLabel(), "Saved to this computer");
    }
}

TEST_F(StoreSaving, FlushWithNothingUnsavedWritesNothing)
{
    Store &store = startOnSample(1000);
    const QByteArray before = readFile("library.json");
    store.flush();
    EXPECT_EQ(readFile("library.json"), before);
    EXPECT_EQ(store.library().savedAt, 1000);
    EXPECT_EQ(store.saveState(), SaveState::saved());
}

TEST_F(StoreSaving, FailedWriteShowsTheMessageAndTheNextChangeRetries)
{
    Store &store = startOnSample();
    StagedFile::setRoomForTests(0); // a full disk
    editOnThePlanPage(store);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::failed; }, 2000));
    EXPECT_TRUE(store.saveState().message.startsWith("No space left on device"));
    EXPECT_EQ(store.saveLabel(), "Couldn't save: " + store.saveState().message);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(savedView(readFile("library.json")), "desk");

    StagedFile::setRoomForTests(std::nullopt);
    store.setView(AppView::ideas);
    store.editScene("s2", [](Scene &scene) { scene.title = "Edited again"; });
    EXPECT_EQ(store.saveLabel(), QStringLiteral("Saving\u2026"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::saved; }, 2000));
    EXPECT_EQ(savedView(readFile("library.json")), "ideas");
}

TEST_F(StoreSaving, OwnSaveIsNotTakenForAnOutsideChange)
{
    Store &store = startOnSample();
    store.setView(AppView::plan);
    store.flush();
    store.checkExternalChange();
    EXPECT_FALSE(store.toast().has_value());
    EXPECT_EQ(store.library().projects.size(), 2);
}

TEST_F(StoreSaving, NewerLibraryFromAnotherDeviceIsAdoptedWhileClean)
{
    Store &store = startOnSample(1000, "desk", "p1");
    QSignalSpy projects(&store, &Store::projectsChanged);
    otherDeviceWrites(now() + 5000, "From the tablet");

    ASSERT_TRUE(QTest::qWaitFor([&] { return store.toast().has_value(); }, 2600));
    EXPECT_EQ(store.toast()->text, "Loaded the newest copy of your library");
    ASSERT_EQ(store.library().projects.size(), 1);
    EXPECT_EQ(store.library().projects[0].title, "From the tablet");
    const UIState &ui = store.library().settings.ui;
    EXPECT_EQ(ui.view, "desk");
    EXPECT_EQ(ui.pid, "p1");
    EXPECT_EQ(ui.sid, "s1");
    EXPECT_TRUE(store.sessionStart().contains("other"));
    EXPECT_FALSE(store.isDirty()) << "an adopted library is not written back";
    EXPECT_EQ(projects.count(), 1);
    EXPECT_TRUE(backups("from-your-other-computer").isEmpty());
}

TEST_F(StoreSaving, NewerLibraryWhileDirtyIsKeptInBackupsAndOursWins)
{
    Store &store = startOnSample(1000);
    editOnThePlanPage(store);
    otherDeviceWrites(now() + 5000, "From the tablet");
    const QByteArray theirs = readFile("library.json");
    store.checkExternalChange();

    ASSERT_EQ(backups("-from-your-other-computer-").size(), 1);
    EXPECT_EQ(readFile("Backups/" + backups("-from-your-other-computer-").first()), theirs);
    ASSERT_TRUE(store.toast().has_value());
    EXPECT_EQ(store.toast()->text, "Your library changed on another device. Kept your edits "
                                   "here; the other copy is in Backups.");
    EXPECT_EQ(store.library().projects.size(), 2);

    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::saved; }, 2000));
    EXPECT_EQ(Library::parse(readFile("library.json"))->projects.size(), 2);
}

TEST_F(StoreSaving, OpenEditorsArePushedBeforeDecidingOnAnOutsideChange)
{
    Store &store = startOnSample(1000);
    WriteController::shared().wireStore(store);
    const auto push = QObject::connect(&WriteController::shared(),
                                       &WriteController::flushAllRequested, [&] {
        store.setScenePlainText("s1", "last words typed", false);
    });
    otherDeviceWrites(now() + 5000, "From the tablet");
    store.checkExternalChange();
    QObject::disconnect(push);

    EXPECT_EQ(scene("s1").text, "last words typed") << "the keystrokes stay";
    EXPECT_EQ(backups("-from-your-other-computer-").size(), 1) << "theirs is kept instead";
    EXPECT_EQ(store.library().projects.size(), 2);
}

TEST_F(StoreSaving, OlderDifferentLibraryIsKeptBeforeOursGoesBackOverIt)
{
    Store &store = startOnSample(now() + 9000);
    otherDeviceWrites(now() + 1000, "An older copy");
    store.checkExternalChange();

    EXPECT_FALSE(store.toast().has_value());
    EXPECT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(backups("-from-your-other-computer-").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::saved; }, 2000));
    EXPECT_EQ(Library::parse(readFile("library.json"))->projects.size(), 2);
}

// The save never writes over a file it has not seen: an outside write that
// lands before or after the change, or while the save makes the day's copy
// (a sync client renaming its library in at that moment), is kept first.
TEST_F(StoreSaving, OutsideWriteJustBeforeTheSaveIsKeptThenOursIsWritten)
{
    enum class When { beforeTheChange, afterTheChange, duringTheDayCopy };
    for (const When when : {When::beforeTheChange, When::afterTheChange, When::duringTheDayCopy}) {
        for (const Outside what : {Outside::newer, Outside::older, Outside::notJson}) {
            SCOPED_TRACE(testing::Message() << "when " << int(when) << ", case " << int(what));
            useNewFolder();
            Store &store = startOnSample(1000);
            if (when == When::beforeTheChange)
                outsideWrite(what);
            editOnThePlanPage(store);
            if (when == When::afterTheChange)
                outsideWrite(what);
            QByteArray theirs = readFile("library.json");
            if (when == When::duringTheDayCopy) {
                LibraryFile::setDayCopyMadeForTests([&, fired = false]() mutable {
                    if (std::exchange(fired, true))
                        return;
                    outsideWrite(what);
                    theirs = readFile("library.json");
                });
            }

            store.flush();
            LibraryFile::setDayCopyMadeForTests({});
            ASSERT_EQ(backups(copyLabel(what)).size(), 1);
            EXPECT_EQ(readFile("Backups/" + backups(copyLabel(what)).first()), theirs);
            const auto ours = Library::parse(readFile("library.json"));
            ASSERT_TRUE(ours);
            EXPECT_EQ(ours->projects.size(), 2);
            EXPECT_EQ(ours->settings.ui.view, "plan");
            EXPECT_EQ(store.saveState(), SaveState::saved());
            EXPECT_FALSE(store.isDirty());
            if (what != Outside::older) {
                ASSERT_TRUE(store.toast());
                EXPECT_TRUE(store.toast()->text.contains("Backups")) << store.toast()->text.toStdString();
            }
        }
    }
}

// A copy that must be kept before writing and cannot be holds the write
// back, says why, and claims no copy; once it can be kept, the save goes on.
TEST_F(StoreSaving, CopyThatCannotBeKeptHoldsTheWriteBack)
{
    for (const Outside what : {Outside::newer, Outside::older, Outside::notJson}) {
        SCOPED_TRACE(int(what));
        useNewFolder();
        Store &store = startOnSample(1000);
        editOnThePlanPage(store);
        outsideWrite(what);
        const QByteArray theirs = readFile("library.json");
        // A folder where the copy's file would go makes the copy fail.
        const QString copyName = "Backups/library" + copyLabel(what) + QString::number(now()) + ".json";
        QDir().mkpath(path(copyName));

        store.flush();
        EXPECT_EQ(readFile("library.json"), theirs) << "nothing was written over it";
        EXPECT_EQ(store.saveState().kind, Kind::failed);
        EXPECT_TRUE(store.isDirty());
        EXPECT_FALSE(store.toast() && store.toast()->text.contains("Backups")) << "no copy is claimed";
        store.checkExternalChange();
        EXPECT_EQ(readFile("library.json"), theirs);

        QDir(path(copyName)).removeRecursively();
        store.flush();
        ASSERT_EQ(backups(copyLabel(what)).size(), 1);
        EXPECT_EQ(readFile("Backups/" + backups(copyLabel(what)).first()), theirs);
        EXPECT_EQ(savedView(readFile("library.json")), "plan");
        EXPECT_EQ(store.saveState(), SaveState::saved());
    }
}

TEST_F(StoreSaving, LibraryThatTurnsUnreadableIsKeptBeforeOursGoesBack)
{
    Store &store = startOnSample(1000);
    outsideWrite(Outside::notJson);
    const QByteArray theirs = readFile("library.json");
    store.checkExternalChange();
    ASSERT_EQ(backups("-unreadable-").size(), 1);
    EXPECT_EQ(readFile("Backups/" + backups("-unreadable-").first()), theirs);
    ASSERT_TRUE(store.toast());
    EXPECT_TRUE(store.toast()->text.contains(backups("-unreadable-").first()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState().kind == Kind::saved; }, 2000));
    EXPECT_EQ(Library::parse(readFile("library.json"))->projects.size(), 2);
}

TEST_F(StoreSaving, TouchingTheFilesDateIsNoChange)
{
    Store &store = startOnSample(1000);
    QFile file(path("library.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    store.checkExternalChange();
    EXPECT_FALSE(store.toast());
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(backups("-from-your-other-computer-").isEmpty());
}

// A newer library of just as many bytes is a change, however it came and
// whatever date it wears: the watch and the save both take it.
TEST_F(StoreSaving, NewerLibraryOfTheSameSizeIsTaken)
{
    enum class How { inPlace, inPlaceWithTheOldDate, underItsName };
    for (const How how : {How::inPlace, How::inPlaceWithTheOldDate, How::underItsName}) {
        for (const bool bySave : {false, true}) {
            SCOPED_TRACE(QStringLiteral("way %1, %2").arg(int(how)).arg(bySave ? "save" : "watch").toStdString());
            useNewFolder();
            Store &store = startOnSample(1000);
            const QByteArray theirs = sampleJson(9000);
            ASSERT_EQ(theirs.size(), readFile("library.json").size());
            const QDateTime date = QFileInfo(path("library.json")).lastModified();
            if (how == How::underItsName) {
                writeFile("theirs.json", theirs);
                ASSERT_EQ(::rename(QFile::encodeName(path("theirs.json")).constData(),
                                   QFile::encodeName(path("library.json")).constData()),
                          0);
            } else {
                cutInPlace(theirs);
            }
            if (how == How::inPlaceWithTheOldDate) {
                QFile library(path("library.json"));
                ASSERT_TRUE(library.open(QIODevice::ReadWrite));
                ASSERT_TRUE(library.setFileTime(date, QFileDevice::FileModificationTime));
            }
            if (bySave) {
                store.setView(AppView::plan);
                store.flush();
            } else {
                store.checkExternalChange();
            }
            EXPECT_EQ(store.library().savedAt, 9000);
            ASSERT_TRUE(store.toast());
            EXPECT_EQ(store.toast()->text, "Loaded the newest copy of your library");
        }
    }
}

TEST_F(StoreSaving, ToastLastsItsOwnTimeUnlessReplaced)
{
    Store &store = startOnSample();
    QSignalSpy changes(&store, &Store::toastChanged);
    store.say("first");
    // The second comes before the first is due to go: a timer that comes due
    // earlier runs first, however late a busy machine runs both.
    QElapsedTimer sinceSecond;
    QTimer::singleShot(1000, &store, [&] {
        sinceSecond.start();
        store.say("second");
    });
    qint64 secondLasted = -1;
    QObject watch;
    QObject::connect(&store, &Store::toastChanged, &watch, [&] {
        if (sinceSecond.isValid() && !store.toast())
            secondLasted = sinceSecond.elapsed();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondLasted >= 0; }, 10'000));
    // The first toast's timer left the second alone: it lasted its own time,
    // which a coarse timer may cut by up to 5%.
    EXPECT_GE(secondLasted, Store::toastMs * 95 / 100);

    changes.clear();
    const Toast toast = Toast::make("same");
    store.setToast(toast);
    store.setToast(toast);
    EXPECT_EQ(changes.count(), 1);
    store.setToast(Toast::make("same"));
    EXPECT_EQ(changes.count(), 2) << "a new toast with the same text is a new toast";
}

// A toast that tells where the writer's words went takes a plain toast's
// place at once and is never cut short: what is said while it shows waits
// behind it, every toast said in full in its turn and of the plain ones only
// the latest, as on screen; each then stays its own whole time.
TEST_F(StoreSaving, AToastSaidInFullStaysItsWholeTimeAndTheRestWait)
{
    Store &store = startOnSample();
    const auto shown = [&] { return store.toast() ? store.toast()->text : QString(); };
    store.say("plain");
    store.sayInFull("first in full");
    EXPECT_EQ(shown(), "first in full");
    QElapsedTimer since;
    since.start();
    store.say("older plain");
    store.sayInFull("second in full");
    store.say("newer plain");

    QStringList order{shown()};
    QList<qint64> lasted;
    while (store.toast() && since.elapsed() < 4 * Store::toastMs) {
        QTest::qWait(20);
        if (shown() != order.last()) {
            lasted << since.restart();
            order << shown();
        }
    }
    EXPECT_EQ(order, (QStringList{"first in full", "second in full", "newer plain", QString()}));
    ASSERT_EQ(lasted.size(), 3);
    // Each toast's timer, as every coarse one, may run out up to 5 % early.
    for (const qint64 ms : lasted)
        EXPECT_GE(ms, Store::toastMs * 95 / 100 - 10);
}

TEST_F(StoreSaving, FinishMoveReadsKeepsOrRefuses)
{
    struct Case {
        const char *name;
        std::function<void(StoreTest &)> prepare;
        Store::MoveResult::Kind kind;
        bool ourLibraryThere;
        int unreadableCopies;
    };
    const std::vector<Case> cases = {
        {"a library", [](StoreTest &t) { t.writeFile("library.json", StoreTest::sampleJson(7)); },
         Store::MoveResult::Kind::found, false, 0},
        {"an empty folder", [](StoreTest &) {}, Store::MoveResult::Kind::wrote, true, 0},
        {"JSON that is no library", [](StoreTest &t) { t.writeFile("library.json", "[1,2]"); },
         Store::MoveResult::Kind::wrote, true, 1},
        {"a library.json that cannot be read",
         [](StoreTest &t) { QDir().mkpath(t.path("library.json")); },
         Store::MoveResult::Kind::refused, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        Store &store = startOnSample(1000);
        store.setView(AppView::plan);
        // The library folder now points at a new folder; the old one stays.
        const auto oldFolder = std::exchange(m_dir, std::make_unique<QTemporaryDir>());
        qputenv("INKVALE_LIBRARY_DIR", m_dir->path().toUtf8());
        LibraryFile::resolveDir();
        c.prepare(*this);

        const Store::MoveResult result = store.finishMove();
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.library.has_value(), c.kind == Store::MoveResult::Kind::found);
        EXPECT_TRUE(QFileInfo(path("Backups")).isDir());
        const auto there = Library::parse(readFile("library.json"));
        EXPECT_EQ(there && there->settings.ui.view == "plan", c.ourLibraryThere);
        EXPECT_EQ(backups("-unreadable-").size(), c.unreadableCopies);
        if (c.kind == Store::MoveResult::Kind::refused) {
            ASSERT_TRUE(store.toast().has_value());
            EXPECT_TRUE(QFileInfo(path("library.json")).isDir());
        }
        m_store.reset();
    }
}

TEST_F(StoreSaving, ReplaceLibraryKeepsTheOldOneFirst)
{
    Store &store = startOnSample(1000, "desk", "p1");
    auto other = Library::parse(StoreTest::sampleJson(2000, "write", "gone"));
    ASSERT_TRUE(other);

    writeFile("Backups", "not a folder");
    EXPECT_FALSE(store.replaceLibrary(*other, "before-restore"));
    EXPECT_EQ(store.library().settings.ui.view, "desk") << "nothing replaced";
    EXPECT_TRUE(store.toast().has_value());
    EXPECT_FALSE(store.isDirty());

    QFile::remove(path("Backups"));
    EXPECT_TRUE(store.replaceLibrary(*other, "before-restore"));
    ASSERT_EQ(backups("library-before-restore-").size(), 1);
    EXPECT_EQ(Library::parse(readFile("Backups/" + backups("library-before-restore-").first()))
                  ->settings.ui.view,
              "desk");
    EXPECT_EQ(store.library().savedAt, 2000);
    EXPECT_EQ(store.library().settings.ui.view, "library") << "its novel is missing";
    EXPECT_TRUE(store.isDirty());
}

} // namespace
} // namespace ink::test
