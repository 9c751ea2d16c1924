/*
 * Turns a folder into UTF-8 path bytes and back, checking on both ways that the folder exists.
 */
#include "platform/folder_bookmark.h"

#include <QFileInfo>

namespace ink {

namespace {
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

std::optional<QByteArray> FolderBookmark::create(const QString &folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (!isFolder(path))
        return std::nullopt;
    return path.toUtf8();
}

std::optional<QString> FolderBookmark::resolve(const QByteArray &bookmark)
{
    const QString path = QString::fromUtf8(bookmark);
    // A relative path would depend on the current directory, so stored bytes that hold one are
    // refused.
    if (!isFolder(path) || QFileInfo(path).isRelative())
        return std::nullopt;
    return path;
}

} // namespace ink
