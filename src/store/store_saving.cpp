#include "store/store.h"

#include "model/day_key.h"
#include "model/library_reading.h"
#include "platform/clock.h"
#include "store/background_lane.h"
#include "store/library_encoder.h"
#include "store/checked_copy.h"
#include "store/closing_note.h"
#include "store/library_file.h"
#include "store/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace ink {

namespace {

const Store::Parts everything = Store::Part::projects | Store::Part::settings | Store::Part::stats
                                | Store::Part::ui;

const QString otherComputer = QStringLiteral("from-your-other-computer");

QByteArray encode(const Library &library)
{
    return LibraryEncoder::full(library);
}

} // namespace

OutsideFile OutsideFile::from(LibraryFile::FileRead read)
{
    OutsideFile file{std::move(read), std::nullopt, false, std::nullopt};
    if (file.read.bytes)
        file.library = parseLibraryNotingRepeatedKeys(*file.read.bytes, file.repeatedKeys);
    return file;
}

OutsideFile OutsideFile::from(LibraryFile::FileRead read, const FileStamp &ours, const QString &backups)
{
    OutsideFile file = from(std::move(read));
    file.oursKeptAs = keptAsOtherSide(ours, backups);
    return file;
}

std::optional<QString> OutsideFile::keptAsOtherSide(const FileStamp &ours, const QString &backups)
{
    // Another window or computer that saved over a library it had not seen
    // kept that library as the other side of the conflict, byte for byte.
    if (!ours.hashed)
        return std::nullopt;
    const QString prefix = QStringLiteral("library-%1-").arg(otherComputer);
    for (const QString &name : LibraryFile::namesIn(backups)) {
        const QString path = QDir(backups).filePath(name);
        if (name.startsWith(prefix) && LibraryFile::stampIfSameContent(path, ours))
            return path;
    }
    return std::nullopt;
}

Store::KeptAside Store::keepAside(const QString &path)
{
    const LibraryFile::FileRead found = LibraryFile::readStamped(path);
    if (!found.stamp.exists())
        return {};
    if (!found.bytes)
        return {{}, found.error + QStringLiteral(", so it was left as it is")};
    if (found.bytes->isEmpty())
        return {};
    if (auto copy = keepCheckedCopy(*found.bytes, QStringLiteral("unreadable")))
        return {copy, {}};
    return {{}, QStringLiteral("library.json could not be copied to Backups, so it was left as it is")};
}

std::optional<QString> Store::keepAsRead(const QByteArray &bytes)
{
    const auto copy = keepCheckedCopy(bytes, QStringLiteral("repeated-keys"));
    if (!copy) {
        m_protectedFile = LibraryFile::libraryPath();
        setSaveState(SaveState::failed(QStringLiteral("library.json could not be copied to Backups, so it was "
                                                      "left as it is")));
    }
    return copy;
}

bool Store::fileIsSafeToReplace()
{
    if (!m_protectedFile)
        return true;
    if (*m_protectedFile == LibraryFile::libraryPath()) {
        // A file that reads as a library again is an outside change like any other.
        const OutsideFile found = OutsideFile::from(LibraryFile::readStamped(*m_protectedFile));
        if (found.library) {
            m_protectedFile.reset();
            return takeOutsideChange(found);
        }
        const KeptAside aside = keepAside(*m_protectedFile);
        if (aside.failure) {
            setSaveState(SaveState::failed(*aside.failure));
            return false;
        }
        m_seen = FileStamp::stat(*m_protectedFile);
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
    // With nothing unsaved the file is looked at all the same: a library.json
    // emptied or damaged since the watch last looked gets the library back
    // before the writer leaves. A save looks at it itself.
    if (!isDirty()) {
        settle();
        startCheck();
    }
    settle();
    startSave();
    settle();
}

void Store::settle()
{
    while (m_lane->busy())
        m_lane->wait();
}

void Store::runOnLane(std::function<void()> work, std::function<void()> then)
{
    m_lane->run(std::move(work), [this, then = std::move(then)] {
        then();
        // Whatever held the lane, a save asked for meanwhile starts now: one
        // save takes every change made while it waited.
        if (!m_lane->busy() && std::exchange(m_saveAgain, false))
            startSave();
    });
}

void Store::startSave()
{
    if (m_lane->busy()) {
        m_saveAgain = true;
        return;
    }
    if (m_loading || !isDirty() || !fileIsSafeToReplace())
        return;
    const qint64 before = m_library.savedAt;
    change({}).savedAt = Clock::nowMs();
    LibraryFile::SaveTarget target = LibraryFile::saveTarget();
    target.clockWentBack = DayKey::key(QDateTime::fromMSecsSinceEpoch(before)) > target.today;
    target.restoredFrom = m_restoredCopy;
    auto result = std::make_shared<SaveResult>();
    result->savedAt = m_library.savedAt;
    result->serial = m_serial;
    result->uiSerial = m_uiSerial;
    // The copy shares every novel with the library: taking it costs nothing,
    // and a later change copies only what it touches.
    runOnLane(
        [result, library = m_library, target = std::move(target), expected = m_seen,
         encoder = m_encoder] {
            try {
                auto written = LibraryFile::write(target, encoder->encode(library), expected);
                if (auto *saved = std::get_if<LibraryFile::Written>(&written))
                    result->saved = *saved;
                else
                    result->found = OutsideFile::from(std::get<LibraryFile::FileRead>(std::move(written)),
                                                      expected, target.backups);
            } catch (const LibraryWriteError &error) {
                result->failure = error.message();
            }
        },
        [this, result, before] {
            if (finishSave(*result, before))
                m_saveAgain = true;
        });
}

bool Store::finishSave(const SaveResult &result, qint64 savedAtBefore)
{
    Batch batch(this);
    if (result.failure) {
        setSaveState(SaveState::failed(*result.failure));
        return false;
    }
    if (result.found) {
        // Nothing was written: the stamp goes back to the library on disk.
        if (m_library.savedAt == result.savedAt)
            change({}).savedAt = savedAtBefore;
        return takeOutsideChange(*result.found);
    }
    LibraryFile::noteFolderWritten();
    m_seen = result.saved->stamp;
    // The words of a save told as kept in Backups are not in this one: until
    // the toast is read, that save is the writer's to be told of too.
    m_savesBeingTold.removeIf([this](const SaveBeingTold &told) { return !toastPending(told.toast); });
    if (m_ownSave && m_ownSaveToldBy && toastPending(*m_ownSaveToldBy))
        m_savesBeingTold.append({*m_ownSave, *m_ownSaveToldBy});
    m_ownSave = m_seen;
    m_ownSaveToldBy.reset();
    m_restoredCopy.reset();
    if (m_serial == result.serial) {
        m_dirty = false;
        setSaveState(SaveState::saved(result.saved->dayCopyError.value_or(QString())));
    }
    if (m_uiSerial == result.uiSerial) {
        m_uiUnsaved = false;
        m_uiSaveTimer.stop();
    }
    if (m_left)
        noteOwnSave();
    return false;
}

bool Store::takeOutsideChange(const OutsideFile &outside)
{
    const LibraryFile::FileRead &found = outside.read;
    const auto refuse = [this](const QString &why) {
        setSaveState(SaveState::failed(why));
        return false;
    };
    if (!found.bytes)
        return refuse(QStringLiteral("library.json was changed elsewhere and could not be read, so it was left "
                                     "as it is"));
    const QByteArray &bytes = *found.bytes;
    std::optional<Library> other = outside.library;
    if (!other) {
        if (!bytes.isEmpty()) {
            const auto copy = keepCheckedCopy(bytes, QStringLiteral("unreadable"));
            if (!copy)
                return refuse(QStringLiteral("library.json was replaced by something that is not a library, "
                                             "and it could not be copied to Backups, so it was left as it is"));
            say(QStringLiteral("library.json was replaced by something that is not a library. It is kept in "
                               "Backups as %1; your library is saved again.")
                    .arg(QFileInfo(*copy).fileName()));
        }
        m_protectedFile.reset();
        m_seen = found.stamp;
        markUnsaved();
        return true;
    }

    // The open editors' last keystrokes belong to this side of the decision.
    editors().flushAll();
    // A library the start-up put in place of a library.json it could not
    // read is no work of the writer's until the writer changes it: the
    // file's library, once it reads, takes its place.
    const bool untouched = isUntouchedStandIn();
    if (untouched ? other->savedAt >= m_standIn->savedAt : other->savedAt > m_library.savedAt) {
        if (untouched || !m_dirty)
            return adoptOutside(outside, untouched);
        if (!keepCheckedCopy(bytes, otherComputer))
            return refuse(QStringLiteral("Your library changed on another device, and that copy could not be "
                                         "kept in Backups, so it was not written over"));
        say(QStringLiteral("Your library changed on another device. Kept your edits here; "
                           "the other copy is in Backups."));
    } else if (other->toJSON() != m_library.toJSON()) {
        // An older library that differs from ours is kept before ours goes
        // back over it.
        if (!keepCheckedCopy(bytes, otherComputer))
            return refuse(QStringLiteral("library.json was changed elsewhere, and that copy could not be kept "
                                         "in Backups, so it was not written over"));
        if (m_standIn)
            say(QStringLiteral("library.json can be read again. Kept the library you have here; the file's "
                               "library is in Backups."));
        markUnsaved();
    }
    m_standIn.reset();
    m_seen = found.stamp;
    return m_dirty;
}

bool Store::adoptOutside(const OutsideFile &outside, bool readableAgain)
{
    // Only the last of a repeated key was read: the file as it was goes to
    // Backups before the library is written back whole.
    if (outside.repeatedKeys && !keepAsRead(*outside.read.bytes))
        return false;
    // Saved before the library is taken: whatever its listeners change in
    // answer to it (a goal it crossed) is a change like any other.
    m_seen = outside.read.stamp;
    m_protectedFile.reset();
    m_dirty = false;
    m_startedAfresh = false;
    setSaveState(SaveState::saved());
    adopt(*outside.library);
    if (outside.repeatedKeys)
        markUnsaved();
    if (readableAgain)
        say(QStringLiteral("library.json can be read again, so your library was loaded from it."));
    else if (outside.oursKeptAs) {
        m_ownSaveToldBy = sayInFull(QStringLiteral("Your library was saved in another window or on another "
                                                   "computer over your last changes. Loaded it; your changes are "
                                                   "kept in Backups as %1.")
                                        .arg(QFileInfo(*outside.oursKeptAs).fileName()));
    }
    else
        say(QStringLiteral("Loaded the newest copy of your library"));
    return m_dirty;
}

void Store::say(const QString &text)
{
    showToast(Toast::make(text), false);
}

QUuid Store::sayInFull(const QString &text)
{
    const Toast toast = Toast::make(text);
    showToast(toast, true);
    return toast.id;
}

void Store::showToast(const Toast &toast, bool inFull)
{
    // Where the writer's words went is read whole: a toast said meanwhile
    // waits its turn, as only the latest of those that replace each other.
    if (m_toast && m_toastInFull == m_toast->id) {
        if (!inFull)
            m_waitingToasts.removeIf([](const WaitingToast &waiting) { return !waiting.inFull; });
        m_waitingToasts.append({toast, inFull});
        return;
    }
    m_toastInFull = inFull ? std::optional<QUuid>(toast.id) : std::nullopt;
    setToast(toast);
    QTimer::singleShot(toastMs, this, [this, toast] {
        if (m_toast != toast)
            return; // a newer toast took its place
        m_toastInFull.reset();
        if (m_waitingToasts.isEmpty()) {
            setToast(m_standingToast);
            return;
        }
        const WaitingToast next = m_waitingToasts.takeFirst();
        showToast(next.toast, next.inFull);
    });
}

QUuid Store::sayUntilClosed(const QString &text, const QString &file)
{
    Toast toast = Toast::make(text);
    toast.stays = true;
    toast.file = file;
    m_standingToast = toast;
    // A toast on screen for its time gives way to it once that is over.
    if (!m_toast || m_toast->stays)
        setToast(toast);
    return toast.id;
}

void Store::closeToast(const QUuid &id)
{
    if (!m_standingToast || m_standingToast->id != id)
        return;
    m_standingToast.reset();
    if (m_toast && m_toast->id == id)
        setToast(std::nullopt);
}

bool Store::toastPending(const QUuid &id) const
{
    return (m_toast && m_toast->id == id)
           || std::any_of(m_waitingToasts.cbegin(), m_waitingToasts.cend(),
                          [&id](const WaitingToast &waiting) { return waiting.toast.id == id; });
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
    m_standIn.reset();
    m_restoredCopy.reset();
    resetSession();
}

void Store::checkExternalChange()
{
    settle();
    startCheck();
    settle();
}

void Store::startCheck()
{
    // A running save checks the file itself before it writes.
    if (m_lane->busy() || m_loading)
        return;
    auto found = std::make_shared<std::optional<OutsideFile>>();
    auto touched = std::make_shared<std::optional<FileStamp>>();
    runOnLane(
        [found, touched, path = LibraryFile::libraryPath(), backups = LibraryFile::backupsDir(), seen = m_seen] {
            const FileStamp now = FileStamp::stat(path);
            if (!now.exists()) {
                // A library.json deleted holds no more than one emptied: the
                // library goes back, before the writer leaves if need be.
                if (seen.exists())
                    *found = OutsideFile::from(LibraryFile::FileRead{now, QByteArray(), {}});
                return;
            }
            if (now.sameMetadata(seen))
                return;
            // The usual change by far: a sync client that set the file's
            // date. Its content is compared a piece at a time; only a file
            // that holds other bytes is read whole.
            if (const auto dateOnly = LibraryFile::stampIfSameContent(path, seen)) {
                *touched = *dateOnly;
                return;
            }
            LibraryFile::FileRead read = LibraryFile::readStamped(path);
            if (!read.stamp.exists())
                return;
            if (read.stamp.sameContent(seen))
                *touched = read.stamp; // only its date changed
            else
                *found = OutsideFile::from(std::move(read), seen, backups);
        },
        [this, found, touched] {
            if (*touched)
                m_seen = **touched;
            if (*found && takeOutsideChange(**found))
                m_saveAgain = true;
        });
}

Store::MoveResult Store::finishMove()
{
    QDir().mkpath(LibraryFile::backupsDir());
    const QString path = LibraryFile::libraryPath();
    MoveResult result;
    settle();
    const LibraryFile::FileRead found = LibraryFile::readStamped(path);
    if (found.bytes)
        result.library = Library::parse(*found.bytes);
    if (result.library) {
        result.kind = MoveResult::Kind::found;
        m_seen = found.stamp;
    } else if (const KeptAside aside = keepAside(path); aside.failure) {
        result.kind = MoveResult::Kind::refused;
        say(QStringLiteral("Nothing was written to the new folder: ") + *aside.failure);
        m_seen = found.stamp;
    } else {
        result.kind = MoveResult::Kind::wrote;
        m_protectedFile.reset();
        m_seen = found.stamp;
        m_dirty = true;
        flush();
    }
    return result;
}

bool Store::keepCopyOfLibrary(const QString &label) const
{
    return keepCheckedCopy(encode(m_library), label).has_value();
}

bool Store::replaceLibrary(const Library &other, const QString &label)
{
    if (!keepCopyOfLibrary(label)) {
        say(QStringLiteral("Couldn't keep a copy of your library in Backups, so it was not replaced"));
        return false;
    }
    Batch batch(this);
    m_startedAfresh = false;
    Library &library = change(everything);
    library = other;
    if (!projectIndex(library.settings.ui.pid))
        library.settings.ui.view = AppViews::rawValue(AppView::library);
    resetSession();
    markUnsaved();
    return true;
}

std::optional<QString> Store::saveRecoveryCopy()
{
    return RecoveryCopy::write(encode(m_library));
}

void Store::leave()
{
    m_left = true;
    noteOwnSave();
}

void Store::noteOwnSave() const
{
    // A toast still on screen or waiting as the window closes was not read:
    // the next start tells it again.
    ClosingNote::Note note{LibraryFile::libraryPath(), {}};
    const bool toldAndShown = m_ownSaveToldBy && !toastPending(*m_ownSaveToldBy);
    if (m_ownSave && !toldAndShown)
        note.saves << *m_ownSave;
    for (const SaveBeingTold &told : m_savesBeingTold) {
        if (toastPending(told.toast))
            note.saves << told.save;
    }
    if (!note.saves.isEmpty())
        ClosingNote::write(note, m_run);
}

} // namespace ink
