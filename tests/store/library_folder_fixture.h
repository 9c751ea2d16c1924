#pragma once

#include "platform/clock.h"
#include "platform/user_folders.h"
#include "store/library_file.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink::test {

// A home of its own for every test: Documents, the settings folder, the user
// defaults and the library environment variables all live in a temporary
// folder, so no test ever sees the real user's files or settings.
class LibraryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        QDir().mkpath(path("home/Documents"));
        QDir().mkpath(path("home/.config"));
        UserFolders::setForTesting(UserFolders::Override{path("home"), path("home/Documents"),
                                                         path("home/.config")});
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path("settings"));
        for (const char *name : {"INKVALE_LIBRARY_DIR", "CLAVORA_LIBRARY_DIR", "APP_SANDBOX_CONTAINER_ID"})
            qunsetenv(name);
        LibraryFile::resetForTesting();
    }

    void TearDown() override
    {
        for (const char *name : {"INKVALE_LIBRARY_DIR", "CLAVORA_LIBRARY_DIR", "APP_SANDBOX_CONTAINER_ID"})
            qunsetenv(name);
        LibraryFile::resetForTesting();
        UserFolders::setForTesting(std::nullopt);
        Clock::setForTesting({});
    }

    // A path inside this test's temporary folder.
    QString path(const QString &relative) const { return m_tmp.filePath(relative); }

    // Points the library at a folder of its own through the test variable.
    QString useTestLibrary(const QString &relative = QStringLiteral("lib"))
    {
        qputenv("INKVALE_LIBRARY_DIR", path(relative).toUtf8());
        return LibraryFile::resolveDir();
    }

    static QSettings defaults() { return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale")); }

    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_tmp;
};

} // namespace ink::test
