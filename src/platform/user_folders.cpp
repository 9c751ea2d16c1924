#include "platform/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace ink {

namespace {
std::optional<UserFolders::Override> &override()
{
    static std::optional<UserFolders::Override> folders;
    return folders;
}

QString firstLocation(QStandardPaths::StandardLocation location, const QString &fallback)
{
    const QStringList found = QStandardPaths::standardLocations(location);
    return found.isEmpty() ? fallback : found.first();
}
} // namespace

QString UserFolders::home()
{
    return override() ? override()->home : QDir::homePath();
}

QString UserFolders::documents()
{
    if (override())
        return override()->documents;
    return firstLocation(QStandardPaths::DocumentsLocation, QDir::homePath() + "/Documents");
}

QString UserFolders::applicationSupport()
{
    if (override())
        return override()->applicationSupport;
    return firstLocation(QStandardPaths::GenericConfigLocation, QDir::homePath() + "/.config");
}

void UserFolders::setForTesting(std::optional<Override> folders)
{
    override() = std::move(folders);
}

} // namespace ink
