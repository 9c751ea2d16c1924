#pragma once

#include "store/store.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ink::test {

// A Store on a temporary library folder with a clock the test sets.
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:

    // Sets the clock to a local date and time.
    void setNow(const QDateTime &local);
    void advance(qint64 ms) { m_now += ms; }
    qint64 now() const { return m_now; }

    QString path(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;
    // Names of the files in Backups whose name holds the text.
    QStringList backups(const QString &containing = {}) const;
    // The ways a Backups folder cannot be made: a file in its way, a link
    // to a drive that is not there.
    enum class BlockedBackups { fileInTheWay, linkToAMissingDrive };
    static constexpr BlockedBackups blockedBackupsWays[] = {BlockedBackups::fileInTheWay,
                                                            BlockedBackups::linkToAMissingDrive};
    void blockBackups(BlockedBackups how) const;

    // Two novels: "p1" with chapter "c1" holding scene "s1" (an empty idea)
    // and "s2" (three words, revised); "p2" with no scenes.
    static QByteArray sampleJson(qint64 savedAt = 1000, const QString &view = QStringLiteral("desk"),
                                 const QString &pid = QStringLiteral("p1"));
    // Writes the sample as library.json and starts a Store on it.
    Store &startOnSample(qint64 savedAt = 1000, const QString &view = QStringLiteral("desk"),
                         const QString &pid = QStringLiteral("p1"));
    Store &start();

    const Scene &scene(const QString &id) const;
    // The text of the toast the Store shows, empty when none shows.
    QString toast() const;
    // Lets posted work run, and widgets given up go, before the test looks.
    static void settle();
    // Drops the Store and points the library folder at a new empty folder.
    void useNewFolder();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store> m_store;
    // Home, Documents and the settings folder: no view ever reads the real ones.
    QTemporaryDir m_home;

private:
    qint64 m_now = 0;
};

} // namespace ink::test
