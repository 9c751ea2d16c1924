/*
 * Backs sync tests with a library on disk, a Store opened on it and a clock that steps by itself.
 * A test writes library.json first and then calls start(), since toast() reads through the Store
 * and needs one to exist. backupsIn() looks at the disk instead, so it works without a Store.
 */
#include "sync_fixture.h"

#include <QStandardPaths>

namespace ink::test {

void SyncTest::SetUp()
{
    LibraryFolderTest::SetUp();
    QStandardPaths::setTestModeEnabled(true);
    // Each reading is one millisecond later than the last, so no two readings are equal.
    Clock::setForTesting([this] { return m_now++; });
}

void SyncTest::TearDown()
{
    m_store.reset();
    LibraryFolderTest::TearDown();
}

QByteArray SyncTest::libraryJson(qint64 savedAt, const QStringList &sceneTexts)
{
    QStringList projects;
    // Ids count from 1, and the text goes in unescaped, so it must hold no quote or backslash.
    for (qsizetype i = 0; i < sceneTexts.size(); ++i)
        projects << QStringLiteral(R"({"id":"p%1","title":"Novel %1","updated":5,"log":{},"chapters":[)"
                                   R"({"id":"c%1","title":"C","scenes":[{"id":"s%1","title":"","status":"idea",)"
                                   R"("text":"%2","words":0}]}]})")
                        .arg(i + 1)
                        .arg(sceneTexts[i]);
    return QStringLiteral(R"({"version":1,"savedAt":%1,"projects":[%2],"settings":{"ui":{"view":"library"}}})")
        .arg(savedAt)
        .arg(projects.join(','))
        .toUtf8();
}

void SyncTest::writeLibrary(const QString &folder, qint64 savedAt, const QStringList &sceneTexts)
{
    writeFile(path(folder + "/library.json"), libraryJson(savedAt, sceneTexts));
}

Store &SyncTest::start()
{
    m_store = std::make_unique<Store>();
    return *m_store;
}

QString SyncTest::toast() const
{
    return m_store->toast() ? m_store->toast()->text : QString();
}

QStringList SyncTest::backupsIn(const QString &folder, const QString &containing) const
{
    return QDir(path(folder + "/Backups")).entryList(QDir::Files, QDir::Name).filter(containing);
}

} // namespace ink::test
