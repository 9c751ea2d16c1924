/*
 * Answers where the user's folders are and shortens paths for display. The three folder getters
 * first look at one shared override, and only without it ask Qt for the desktop's locations, so
 * setting the override redirects them together.
 */
#include "platform/user_folders.h"

#include <QDir>
#include <QRegularExpression>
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

QString UserFolders::shown(const QString &path)
{
    // Cleaning drops a trailing slash, which would otherwise double up with the one added below.
    const QString home = QDir::cleanPath(UserFolders::home());
    // The slash keeps a sibling from matching: with home "/home/me", the path "/home/me2/x" would
    // otherwise come out as "~2/x".
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    // Other homes under /home are shortened too, so the result is for reading and cannot be turned
    // back into a path.
    static const QRegularExpression anyHome(QStringLiteral("^/home/[^/]+"));
    return QString(path).replace(anyHome, QStringLiteral("~"));
}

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
