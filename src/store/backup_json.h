#pragma once

#include "model/library.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace ink {

// Backup files: the whole library as JSON with sorted keys, one member or
// element per line and one space of indentation per level, so that two
// backups of the same library are the same bytes.
class BackupJSON
{
public:
    static QByteArray encode(const Library &library);

    // The novels that restoring a backup file (a library, or one novel with
    // "chapters") adds at the end of the library, in the file's order; nothing
    // when the bytes are no backup. A novel whose id is taken, by the library
    // or by a novel before it in the file, gets a new id and " (restored)"
    // after its title. Novels that cannot be read are left out.
    static std::optional<QList<Project>> novelsToRestore(const QByteArray &bytes, const Library &library);
};

} // namespace ink
