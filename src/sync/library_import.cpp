/*
 * Reads a library file once, then either puts its library in place of the Store's or adds its
 * novels to it. The value from read carries both the raw bytes and the parsed library: message and
 * replace work from the parsed one, while add hands over the bytes and so also works when there is
 * none. Outcomes are told to the writer through the Store.
 */
#include "sync/library_import.h"

#include "store/backup_json.h"
#include "sync/novel_count.h"
#include "store/library_file.h"
#include "store/store.h"

#include <QFileInfo>

namespace ink {

std::optional<LibraryImport::ImportedFile> LibraryImport::read(Store &store, const QString &path)
{
    const std::optional<QByteArray> data = LibraryFile::read(path);
    if (!data) {
        store.say(QStringLiteral("Inkvale couldn't read that file. If it's in a cloud folder, wait for it to finish "
                                 "downloading and try again."));
        return std::nullopt;
    }
    // A file that does not parse as a whole library is still returned, with library empty. For
    // "my.novels.json" the name is "my.novels": only the last extension goes.
    return ImportedFile{QUuid::createUuid(), *data, Library::parse(*data), QFileInfo(path).completeBaseName()};
}

QString LibraryImport::message(const ImportedFile &file)
{
    if (!file.library)
        return QStringLiteral("This is a one-time copy; to keep devices in sync, choose the folder instead of the file.");
    return file.name + QStringLiteral(" has ") + novelCount(file.library->projects.size())
           + QStringLiteral(". This is a one-time copy; to keep the iPad and this computer in sync, choose the folder "
                            "instead of the file.");
}

bool LibraryImport::replace(Store &store, const ImportedFile &file)
{
    // The Store says why when it could not keep the current library first.
    if (!file.library || !store.replaceLibrary(*file.library, QStringLiteral("before-importing-") + file.name))
        return false;
    store.say(QStringLiteral("Imported ") + novelCount(file.library->projects.size())
              + QStringLiteral(" with your companion and achievements. Your previous library is in Backups."));
    return true;
}

bool LibraryImport::add(Store &store, const ImportedFile &file)
{
    // This tests whether there is a result, not its number: a count of 0 still reports as added
    // and returns true.
    const std::optional<qsizetype> added = BackupJSON::restore(file.data, store);
    if (!added) {
        store.say(QStringLiteral("That file isn't an Inkvale library."));
        return false;
    }
    store.say(QStringLiteral("Added ") + novelCount(*added));
    return true;
}

} // namespace ink
