#include "sync/library_mover.h"

#include "store/checked_copy.h"
#include "store/library_file.h"
#include "store/store.h"
#include "sync/novel_count.h"

#include <QDir>

namespace ink {

namespace {

const QString switchingLabel = QStringLiteral("this-computer-before-switching");

QString unusableFolder()
{
    return QStringLiteral("Inkvale couldn't use that folder. Try another one.");
}

} // namespace

LibraryMover::LibraryMover(Store &store)
    : store_(store)
{
}

QString LibraryMover::testFolderRefusal()
{
    return QStringLiteral("Using a test library, so the library can't move.");
}

LibraryMover::Result LibraryMover::move(const std::optional<QString> &to, const QString &name)
{
    if (refusedForTestFolder())
        return {};
    const Origin from = origin();
    store_.flush();
    LibraryFile::setDir(to);
    // A folder whose parent has gone is not taken, and the library would
    // land in the default folder instead of the one named in the toast.
    if (to && QDir::cleanPath(LibraryFile::dir()) != QDir::cleanPath(*to)) {
        returnTo(from);
        store_.say(unusableFolder());
        return {};
    }
    const QString success = name == QLatin1String("Documents")
                                ? QStringLiteral("Your library is back in Documents › Inkvale.")
                                : QStringLiteral("Your library now lives in %1. %1's app keeps it in sync.").arg(name);
    return finish(from, name, success);
}

LibraryMover::Result LibraryMover::use(const QString &picked, const QString &name)
{
    if (refusedForTestFolder())
        return {};
    const Origin from = origin();
    store_.flush();
    if (!LibraryFile::usePickedFolder(picked, name)) {
        store_.say(unusableFolder());
        return {};
    }
    return finish(from, name, QStringLiteral("Your library now lives in %1. It syncs with your other devices.").arg(name));
}

bool LibraryMover::moveBack()
{
    if (refusedForTestFolder())
        return false;
    const Origin from = origin();
    store_.flush();
    LibraryFile::setDir(std::nullopt);
    // The copy kept on this computer while the library lived in the cloud
    // folder is written over: the library in the Store is the newer one.
    if (store_.finishMove().kind == Store::MoveResult::Kind::refused) {
        returnTo(from);
        return false;
    }
    store_.markUnsaved();
    store_.flush();
    if (goBackIfSaveFailed(from, QStringLiteral("this computer")))
        return false;
    store_.say(QStringLiteral("Your library is back on this computer (Files › On My Computer › Inkvale)."));
    return true;
}

bool LibraryMover::pick(bool useThere, const Pending &pending)
{
    const auto refuse = [&] {
        returnTo(pending.origin);
        store_.say(QStringLiteral("Couldn't keep a copy in Backups, so neither library was changed and your library "
                                  "stays where it was."));
        return false;
    };
    if (useThere) {
        if (!store_.replaceLibrary(pending.there, switchingLabel))
            return refuse();
    } else {
        // The other library is kept exactly as it was read, not as this
        // version would write it, before ours goes over it.
        if (pending.bytes.isEmpty() || !keepCheckedCopy(pending.bytes, QStringLiteral("previous-in-") + pending.name))
            return refuse();
        store_.markUnsaved();
        store_.flush();
        if (goBackIfSaveFailed(pending.origin, pending.name))
            return false;
    }
    store_.say(QStringLiteral("Done. Your library lives in %1 now, and the other copy is in Backups.").arg(pending.name));
    return true;
}

QString LibraryMover::count(const Library &library)
{
    qint64 words = 0;
    for (const Project &project : library.projects)
        for (const Scene &scene : project.allScenes())
            words += wordCount(scene.text);
    // "words" even for one: the line reads as a measure, not a count.
    return novelCount(library.projects.size()) + QStringLiteral(", ") + fmt(words)
           + QStringLiteral(" words");
}

bool LibraryMover::isSameLibrary(const Library &found, const Library &current)
{
    // A library never saved carries no stamp to tell it by.
    return found.savedAt > 0 && found.savedAt == current.savedAt;
}

LibraryMover::Origin LibraryMover::origin()
{
    return {LibraryFile::dir(), LibraryFile::isDefault(),
            LibraryFile::isSandboxed() ? LibraryFile::placeName() : std::nullopt};
}

LibraryMover::Result LibraryMover::finish(const Origin &from, const QString &name, const QString &success)
{
    Store::MoveResult found = store_.finishMove();
    switch (found.kind) {
    case Store::MoveResult::Kind::refused: // the Store said why
        returnTo(from);
        return {};
    case Store::MoveResult::Kind::wrote:
        if (goBackIfSaveFailed(from, name))
            return {};
        break;
    case Store::MoveResult::Kind::found:
        if (!isSameLibrary(*found.library, store_.library())) {
            // The file as it lies, to be kept byte for byte should it give way.
            QByteArray bytes = LibraryFile::readStamped(LibraryFile::libraryPath()).bytes.value_or(QByteArray());
            return {Result::Kind::clash, Pending{QUuid::createUuid(), std::move(*found.library), std::move(bytes), name, from}};
        }
        break;
    }
    store_.flush();
    if (goBackIfSaveFailed(from, name))
        return {};
    store_.say(success);
    return {Result::Kind::moved, std::nullopt};
}

bool LibraryMover::goBackIfSaveFailed(const Origin &from, const QString &name)
{
    const SaveState state = store_.saveState();
    if (state.kind != SaveState::Kind::failed)
        return false;
    returnTo(from);
    store_.say(QStringLiteral("Your library couldn't be saved in %1, so it stays where it was. %2").arg(name, state.message));
    return true;
}

void LibraryMover::returnTo(const Origin &from)
{
    if (!LibraryFile::isSandboxed())
        LibraryFile::setDir(from.wasDefault ? std::nullopt : std::optional<QString>(from.dir));
    else if (from.wasDefault)
        LibraryFile::setDir(std::nullopt);
    else
        LibraryFile::usePickedFolder(from.dir, from.placeName.value_or(QString()));
    // The Store takes the old folder's file as its own again and saves what
    // the failed folder could not take.
    if (store_.finishMove().kind != Store::MoveResult::Kind::refused && store_.isDirty())
        store_.flush();
}

bool LibraryMover::refusedForTestFolder()
{
    if (!LibraryFile::testDir())
        return false;
    store_.say(testFolderRefusal());
    return true;
}

} // namespace ink
