/*
 * Gives each test its own library folder, home folders and clock, and builds the Store on them.
 * The folder reaches the Store through an environment variable, so it must be set, and any
 * library.json written, before start(). One Store exists at a time: whatever replaces the Store or
 * its folder ends the old one first.
 */
#include "store_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include "platform/clock.h"
#include "platform/user_folders.h"

namespace ink::test {

void StoreTest::SetUp()
{
    // Makes Qt's standard locations point at test folders instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    UserFolders::setForTesting(UserFolders::Override{m_home.filePath(QStringLiteral("home")),
                                                     m_home.filePath(QStringLiteral("home/Documents")),
                                                     m_home.filePath(QStringLiteral("home/.config"))});
    useNewFolder();
    setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
    // Reads m_now on each call, so setNow() and advance() take effect at once, also for a running
    // Store.
    Clock::setForTesting([this] { return m_now; });
}

void StoreTest::TearDown()
{
    // The Store goes first, while its clock and folders are still in place for a save it may be
    // finishing. The clock must be cleared too, as it holds this fixture's pointer.
    m_store.reset();
    Clock::setForTesting({});
    UserFolders::setForTesting(std::nullopt);
    qunsetenv("INKVALE_LIBRARY_DIR");
}

void StoreTest::useNewFolder()
{
    // Assigning m_dir below deletes the old folder, so the Store using it has to end before that.
    m_store.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    qputenv("INKVALE_LIBRARY_DIR", m_dir->path().toUtf8());
}

void StoreTest::setNow(const QDateTime &local)
{
    m_now = local.toMSecsSinceEpoch();
}

QString StoreTest::path(const QString &name) const
{
    return m_dir->filePath(name);
}

void StoreTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    // Creates parent folders, so a name may hold a subfolder.
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray StoreTest::readFile(const QString &name) const
{
    QFile file(path(name));
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList StoreTest::backups(const QString &containing) const
{
    QStringList names = QDir(path(QStringLiteral("Backups"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names.filter(containing);
}

void StoreTest::blockBackups(BlockedBackups how) const
{
    switch (how) {
    case BlockedBackups::fileInTheWay:
        writeFile(QStringLiteral("Backups"), "a file where the folder should be");
        break;
    case BlockedBackups::linkToAMissingDrive:
        // The link's target is not created here, so the link dangles. Linking fails if Backups
        // already exists.
        ASSERT_TRUE(QFile::link(path(QStringLiteral("drive/Inkvale/Backups")), path(QStringLiteral("Backups"))));
        break;
    }
}

QByteArray StoreTest::sampleJson(qint64 savedAt, const QString &view, const QString &pid)
{
    // The view and id go in without JSON escaping, so they must not hold quotes or backslashes.
    return QStringLiteral(
               R"({"version":1,"savedAt":%1,"projects":[)"
               R"({"id":"p1","title":"One","updated":5,"log":{},"chapters":[{"id":"c1","title":"C","scenes":[)"
               R"({"id":"s1","title":"","status":"idea","text":"","words":0},)"
               R"({"id":"s2","title":"","status":"revised","text":"one two three","words":3}]}]},)"
               R"({"id":"p2","title":"Two","updated":5,"log":{},"chapters":[]}],)"
               R"("settings":{"stats":{},"pet":{"xpBy":{},"stageBy":{}},)"
               R"("ui":{"view":"%2","pid":"%3","sid":"s1"}}})")
        .arg(savedAt)
        .arg(view, pid)
        .toUtf8();
}

Store &StoreTest::startOnSample(qint64 savedAt, const QString &view, const QString &pid)
{
    // A save the Store before may still be writing would land over the sample.
    m_store.reset();
    writeFile(QStringLiteral("library.json"), sampleJson(savedAt, view, pid));
    return start();
}

// The returned reference ends with the next start(), useNewFolder() or TearDown().
Store &StoreTest::start()
{
    // The Store before ends first, finishing a save it is writing: two Stores
    // on one folder take each other's saves for changes made elsewhere, and
    // a save that lands after the new Store read the file is adopted by it.
    m_store.reset();
    m_store = std::make_unique<Store>();
    return *m_store;
}

// Searches all novels, not just the current one. An unknown id fails the test but still returns an
// empty scene, so the caller can go on.
const Scene &StoreTest::scene(const QString &id) const
{
    for (const Project &project : m_store->library().projects) {
        if (const auto at = project.locate(id))
            return project.chapters[at->chapter].scenes[at->scene];
    }
    ADD_FAILURE() << "no scene " << id.toStdString();
    static const Scene none;
    return none;
}

QString StoreTest::toast() const
{
    return m_store->toast() ? m_store->toast()->text : QString();
}

void StoreTest::settle()
{
    QCoreApplication::processEvents();
    // processEvents() alone may leave deleteLater() objects waiting, so their deletion is forced
    // here. The pass after it runs what those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace ink::test
