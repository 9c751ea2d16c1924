#include "store/store.h"

#include "write/write_controller.h"
#include "platform/clock.h"
#include "store/library_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ink {

namespace {

const Store::Parts everything = Store::Part::projects | Store::Part::settings | Store::Part::stats
                                | Store::Part::ui;

QByteArray encode(const Library &library)
{
    return library.toJSON().toJson();
}

// A copy in Backups that was read back and found whole.
bool keepCheckedCopy(const QByteArray &bytes, const QString &label)
{
    const auto path = LibraryFile::keepCopy(bytes, label);
    if (!path)
        return false;
    QFile copy(*path);
    return copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes;
}

} // namespace

std::optional<QString> Store::keepAside(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFile::NoError)
        return QStringLiteral("library.json could not be read, so it was left as it is");
    if (!bytes.isEmpty() && !keepCheckedCopy(bytes, QStringLiteral("unreadable")))
        return QStringLiteral("library.json could not be copied to Backups, so it was left as it is");
    return std::nullopt;
}

bool Store::fileIsSafeToReplace()
{
    if (!m_protectedFile)
        return true;
    if (*m_protectedFile == LibraryFile::libraryPath()) {
        if (const auto reason = keepAside(*m_protectedFile)) {
            setSaveState(SaveState::failed(*reason));
            return false;
        }
    }
    m_protectedFile.reset();
    return true;
}

void Store::scheduleSave()
{
    m_saveTimer.start();
}

void Store::flush()
{
    if (!m_dirty || !fileIsSafeToReplace())
        return;
    Batch batch(this);
    change({}).savedAt = Clock::nowMs();
    try {
        LibraryFile::write(encode(m_library));
    } catch (const LibraryWriteError &error) {
        setSaveState(SaveState::failed(error.message()));
        return;
    }
    m_dirty = false;
    m_ownWrite = LibraryFile::modified(LibraryFile::libraryPath());
    setSaveState(SaveState::saved());
}

void Store::say(const QString &text)
{
    const Toast toast = Toast::make(text);
    setToast(toast);
    QTimer::singleShot(toastMs, this, [this, toast] {
        if (m_toast == toast)
            setToast(std::nullopt);
    });
}

void Store::startWatching()
{
    m_watchTimer.start();
}

void Store::adopt(Library other)
{
    Batch batch(this);
    other.settings.ui = m_library.settings.ui;
    change(everything) = std::move(other);
    resetSession();
}

void Store::checkExternalChange()
{
    const QString path = LibraryFile::libraryPath();
    const auto modified = LibraryFile::modified(path);
    if (!modified || modified == m_ownWrite)
        return;
    m_ownWrite = modified;
    const auto bytes = LibraryFile::read(path);
    if (!bytes)
        return;
    auto other = Library::parse(*bytes);
    if (!other)
        return;
    // The open editors' last keystrokes belong to this side of the decision.
    WriteController::shared().flushAll();
    const QString otherCopy = QStringLiteral("from-your-other-computer");
    if (other->savedAt > m_library.savedAt) {
        if (!m_dirty) {
            adopt(std::move(*other));
            say(QStringLiteral("Loaded the newest copy of your library"));
        } else {
            LibraryFile::keepCopy(*bytes, otherCopy);
            say(QStringLiteral("Your library changed on another device. Kept your edits here; "
                               "the other copy is in Backups."));
        }
    } else if (other->toJSON() != m_library.toJSON()) {
        // An older library that differs from ours is kept before ours goes
        // back over it.
        LibraryFile::keepCopy(*bytes, otherCopy);
        markUnsaved();
    }
}

Store::MoveResult Store::finishMove()
{
    QDir().mkpath(LibraryFile::backupsDir());
    const QString path = LibraryFile::libraryPath();
    MoveResult result;
    if (const auto bytes = LibraryFile::read(path))
        result.library = Library::parse(*bytes);
    if (result.library) {
        result.kind = MoveResult::Kind::found;
    } else if (const auto reason = keepAside(path)) {
        result.kind = MoveResult::Kind::refused;
        say(QStringLiteral("Nothing was written to the new folder: ") + *reason);
    } else {
        result.kind = MoveResult::Kind::wrote;
        m_protectedFile.reset();
        m_dirty = true;
        flush();
    }
    m_ownWrite = LibraryFile::modified(path);
    return result;
}

bool Store::replaceLibrary(const Library &other, const QString &label)
{
    if (!keepCheckedCopy(encode(m_library), label)) {
        say(QStringLiteral("Couldn't keep a copy of your library in Backups, so it was not replaced"));
        return false;
    }
    Batch batch(this);
    Library &library = change(everything);
    library = other;
    if (!projectIndex(library.settings.ui.pid))
        library.settings.ui.view = AppViews::rawValue(AppView::library);
    resetSession();
    markUnsaved();
    return true;
}

} // namespace ink
