#pragma once

#include "model/library.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

namespace ink {

class Store;

// A one-time copy from a single library file: the whole library replaced by
// the file's, or the file's novels added. The library folder never changes.
class LibraryImport
{
public:
    // A file read for import, waiting for the writer's decision.
    struct ImportedFile
    {
        QUuid id;
        QByteArray data;
        std::optional<Library> library; // none when the file is no whole library
        QString name;                   // the file's name without its extension
    };

    // The file when it holds JSON with an object or an array at the top;
    // otherwise none, and a toast says so.
    static std::optional<ImportedFile> read(Store &store, const QString &path);
    // The text under the dialog's title.
    static QString message(const ImportedFile &file);
    // Replaces the library with the file's after keeping the current one in
    // Backups. True, with a toast, when it was replaced.
    static bool replace(Store &store, const ImportedFile &file);
    // Adds the file's novels. True, with a toast, when the file held any
    // novel records at all.
    static bool add(Store &store, const ImportedFile &file);
};

} // namespace ink
