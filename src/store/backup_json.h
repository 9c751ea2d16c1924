#pragma once

#include "model/library.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace ink {

class Store;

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
    // Adds those novels to the Store's library in one change (marked unsaved)
    // and returns how many; none, with nothing changed, when the bytes are no
    // backup.
    static std::optional<qsizetype> restore(const QByteArray &bytes, Store &store);
};

} // namespace ink
