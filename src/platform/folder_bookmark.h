#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

// A remembered grant to a folder the user picked. Linux has no sandbox
// grants, so a bookmark is the folder's absolute path; like a real bookmark
// it can be made only of a folder that exists and stops resolving once the
// folder is gone.
class FolderBookmark
{
public:
    static std::optional<QByteArray> create(const QString &folder);
    static std::optional<QString> resolve(const QByteArray &bookmark);
};

} // namespace ink
