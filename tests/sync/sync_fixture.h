#pragma once

#include "store/library_folder_fixture.h"
#include "store/store.h"
#include "support/qt_print.h"

#include <memory>

namespace ink::test {

// A fake home (see LibraryFolderTest) with a Store on the library in its
// default folder, Documents/Inkvale, and a clock the test moves.
class SyncTest : public LibraryFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A library of novels whose one scene each holds the given text.
    static QByteArray libraryJson(qint64 savedAt, const QStringList &sceneTexts);
    // Writes library.json into `folder` (relative to the temporary folder).
    void writeLibrary(const QString &folder, qint64 savedAt, const QStringList &sceneTexts);
    // Starts the Store on the library folder in force.
    Store &start();
    QString toast() const;
    QStringList backupsIn(const QString &folder, const QString &containing = {}) const;

    std::unique_ptr<Store> m_store;
    qint64 m_now = 1'770'000'000'000;
};

} // namespace ink::test
