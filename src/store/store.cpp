/*
 * Keeps the library in memory, starting with how it is read or replaced at launch. The launch read
 * gathers everything into a LaunchRead without touching the Store, and startWith then applies it,
 * either on the spot or after the lane has done the reading. Later writes go through change, which
 * records what was touched until emitPending tells the listeners. Saving is separate: markUnsaved
 * and markUIUnsaved raise their own flags and serials and start the timers that lead to startSave.
 */
#include "store/store.h"

#include "companion/rewards.h"
#include "model/examples.h"
#include "model/library_reading.h"
#include "platform/clock.h"
#include "store/after_first_frame.h"
#include "store/background_lane.h"
#include "store/closing_note.h"
#include "store/library_encoder.h"
#include "store/library_file.h"
#include "store/recovery_copy.h"
#include "store/saved_time_format.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <tuple>


namespace ink {

// Batches nest by counting: only the end of the outermost one brings the depth back to 0 and sends
// what was gathered.
Store::Batch::Batch(Store *store) : m_store(store)
{
    ++m_store->m_batchDepth;
}

Store::Batch::~Batch()
{
    if (--m_store->m_batchDepth == 0)
        m_store->emitPending();
}

// Records what is about to change and hands out the library for the caller to write to. This only
// prepares the notice; it does not mark the library for saving.
Library &Store::change(Parts what, const QString &projectId, const QString &sceneId)
{
    m_touched = true;
    m_pending |= what;
    if (!projectId.isEmpty()) {
        // A text change is noted as a project and scene pair instead of a project, so by itself it
        // leads to sceneTextChanged and not to projectChanged.
        if (what & Part::text)
            m_pendingTexts.append({projectId, sceneId});
        else
            m_pendingProjects.insert(projectId);
    }
    // Outside a batch the notice goes out at once, after the caller's write:
    // queue it behind a zero-depth batch that the caller cannot see.
    if (m_batchDepth == 0)
        QMetaObject::invokeMethod(this, &Store::emitPending, Qt::QueuedConnection);
    return m_library;
}

void Store::emitPending()
{
    // Several changes outside a batch queue several calls; the first one clears m_touched and
    // sends everything, and the rest return here. A queued call that arrives during a batch leaves
    // the work to the batch's end.
    if (m_batchDepth > 0 || !std::exchange(m_touched, false))
        return;
    // Everything pending is taken out before the first signal, so a change made by a listener
    // gathers into empty sets and gets its own notice instead of altering the loops below.
    const Parts parts = std::exchange(m_pending, {});
    const QSet<QString> projects = std::exchange(m_pendingProjects, {});
    const auto texts = std::exchange(m_pendingTexts, {});
    // A listener may change the library and send a notice of its own before
    // the others hear of this one.
    const Parts outer = std::exchange(m_notice, parts);
    if (parts & Part::projects)
        emit projectsChanged();
    for (const QString &id : projects)
        emit projectChanged(id);
    for (const auto &[pid, sid] : texts)
        emit sceneTextChanged(pid, sid);
    if (parts & Part::settings)
        emit settingsChanged();
    if (parts & Part::stats)
        emit statsChanged();
    if (parts & (Part::ui | Part::scene))
        emit uiChanged();
    emit libraryChanged();
    // A nested notice has put back this one's parts by now; this puts back those of the notice
    // around it, if there is one.
    m_notice = outer;
}

Store::Store(StartUp startUp, QObject *parent) : QObject(parent)
{
    m_lane = new BackgroundLane(this);
    m_encoder = std::make_shared<LibraryEncoder>();
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &Store::startSave);
    m_uiSaveTimer.setSingleShot(true);
    m_uiSaveTimer.setInterval(uiSaveDelayMs);
    connect(&m_uiSaveTimer, &QTimer::timeout, this, &Store::startSave);
    m_watchTimer.setInterval(watchIntervalMs);
    connect(&m_watchTimer, &QTimer::timeout, this, &Store::startCheck);

    m_sessionId = QString::number(Clock::nowMs(), 36);
    if (!LibraryFile::testDir())
        LibraryFile::migrateLegacyFolder();
    // The folder has to be settled before leftovers are removed from it and before the library
    // paths are taken below.
    LibraryFile::resolveDir();
    LibraryFile::removeStagedLeftovers(QDateTime::currentDateTime());
    // A sandboxed run whose folder is not the default reads at once, even when a background start
    // was asked for.
    if (startUp == StartUp::inBackground && !(LibraryFile::isSandboxed() && !LibraryFile::isDefault())) {
        m_loading = true;
        new AfterFirstFrame(
            [this, path = LibraryFile::libraryPath(), backups = LibraryFile::backupsDir()] {
                // Shared by both lambdas: the first fills it and the second moves it into
                // startWith. The paths are captured by value, so the reading itself needs nothing
                // from the Store.
                auto launch = std::make_shared<LaunchRead>();
                runOnLane([launch, path, backups] { *launch = readFileAtLaunch(path, backups); },
                          [this, launch] { startWith(std::move(*launch)); });
            },
            this);
        return;
    }
    startWith(readAtLaunch());
}

// Turns what was read into the running state. The batch lasts until the function returns, so
// loaded goes out before the notices of the changes made here, with the library already complete.
void Store::startWith(LaunchRead launch)
{
    Batch batch(this);
    m_loading = false;
    m_seen = launch.seen;
    m_ownSave = launch.closedRunsSave;
    StartUpNote note;
    for (const QString &copy : launch.closedRunsKept)
        note.add(QStringLiteral("The changes you saved last before Inkvale closed were saved over in another window "
                                "or on another computer. They are kept in Backups as %1.")
                     .arg(QFileInfo(copy).fileName()),
                 copy);
    if (launch.library) {
        change(Part::projects | Part::settings | Part::stats | Part::ui) = std::move(*launch.library);
        // Only the last of a repeated key was read: the file as it was goes
        // to Backups before the library is written back whole.
        if (launch.repeatedKeys) {
            if (const auto copy = keepAsRead(*launch.repeatedKeys))
                note.add(QStringLiteral("library.json names some entries twice, so only the last of each is used. "
                                        "The file as it was is kept in Backups as %1.")
                             .arg(QFileInfo(*copy).fileName()),
                         copy);
            // What was read differs from the file, so a save is due even though the writer has
            // changed nothing.
            m_dirty = true;
        }
    } else {
        standIn(launch, note);
    }
    tellWhatWasKeptAside(std::move(note));

    UIState &ui = change(Part::ui).settings.ui;
    const auto page = AppViews::fromRaw(ui.view);
    const bool needsNoNovel = page == AppView::library || page == AppView::rewards;
    // A view that needs a novel falls back to the library when the remembered project is unset or
    // no longer exists.
    if (!needsNoNovel && !projectIndex(ui.pid))
        ui.view = AppViews::rawValue(AppView::library);

    resetSession();
    // The launch's silent check only brings the companion up to date with the
    // words already written: it is part of reading the library, so the window
    // still opens on the launch's own save state ("Couldn't save" included).
    const SaveState launchState = m_saveState;
    Rewards::check(*this, true);
    setSaveState(launchState);
    if (m_standIn)
        m_standIn->serial = m_serial;
    // While a file is protected the library stays dirty, but no save is started from here.
    if (m_dirty && !m_protectedFile)
        scheduleSave();
    startWatching();
    emit loaded();
}

void Store::StartUpNote::add(const QString &line, const std::optional<QString> &named)
{
    lines << line;
    // The first file named wins: with two lines that each name a copy, both are shown but the file
    // handed on is the first one's.
    if (file.isEmpty() && named)
        file = *named;
}

// Fills the Store when no library could be read: from the newest readable daily copy, else with a
// fresh library holding the example. The unreadable file is put aside first, before anything could
// be saved over it.
void Store::standIn(LaunchRead &launch, StartUpNote &note)
{
    const QString path = LibraryFile::libraryPath();
    const KeptAside aside = keepAside(path);
    if (aside.failure) {
        // The file could not be put aside, so it is marked as protected, which keeps startWith
        // from scheduling a save.
        m_protectedFile = path;
        setSaveState(SaveState::failed(*aside.failure));
    }
    m_dirty = true;
    if (launch.copy) {
        m_standIn = StandIn{0, launch.copy->library.savedAt};
        m_restoredCopy = launch.copy->name;
        change(Part::projects | Part::settings | Part::stats | Part::ui) = std::move(launch.copy->library);
        note.add(QStringLiteral("Your library file was %1. Restored the copy from %2.")
                     .arg(launch.seen.exists() ? QStringLiteral("damaged") : QStringLiteral("missing"),
                          SavedTimeFormat().dateTime(launch.copy->saved)));
        if (aside.copy)
            note.add(QStringLiteral("The damaged file is kept in Backups as %1.").arg(QFileInfo(*aside.copy).fileName()),
                     aside.copy);
        return;
    }
    Library fresh = Library::fresh(Examples::makeExample());
    m_standIn = StandIn{0, fresh.savedAt};
    change(Part::projects | Part::settings | Part::stats | Part::ui) = std::move(fresh);
    // Stays false when there was nothing to put aside and no failure, so a plain first start gives
    // no warning in saveLabel or saveWarns.
    m_startedAfresh = aside.copy || aside.failure;
    if (aside.copy)
        note.add(QStringLiteral("library.json could not be read, so a new library was started. The old file is "
                                "kept in Backups as %1.")
                     .arg(QFileInfo(*aside.copy).fileName()),
                 aside.copy);
}

Store::~Store()
{
    // A save started after the leave lands whatever happens, as the lane
    // waits for it: it is noted too, as the last thing this run saved.
    if (m_left)
        settle();
}

Store::LaunchRead Store::readAtLaunch()
{
    const QString path = LibraryFile::libraryPath();
    // Stamped before the read and compared after it: if the file changed in between, the earlier
    // stamp is kept without a hash, so the bytes are not taken for that version's content.
    const FileStamp before = FileStamp::stat(path);
    const auto bytes = LibraryFile::readForLaunch();
    // The stamp carries the content's hash when the bytes are the file's.
    return launchReadOf(path,
                        bytes && FileStamp::stat(path).sameMetadata(before) ? before.withHash(*bytes) : before,
                        bytes, LibraryFile::backupsDir());
}

// Runs on the lane without a Store: paths come in as arguments and the outcome goes back in the
// LaunchRead, so no member is touched off the main thread.
Store::LaunchRead Store::readFileAtLaunch(const QString &path, const QString &backups)
{
    LibraryFile::FileRead read = LibraryFile::readStamped(path);
    return launchReadOf(path, read.stamp, read.bytes, backups);
}

Store::LaunchRead Store::launchReadOf(const QString &path, FileStamp seen, const std::optional<QByteArray> &bytes,
                                     const QString &backups)
{
    LaunchRead launch{seen, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}};
    for (const ClosingNote::Note &note : ClosingNote::takeFor(path)) {
        // Sorts the saves noted by closed runs. One with the content now in the file becomes
        // closedRunsSave; any other is looked up in Backups and, if kept there, listed once for
        // the start-up note.
        for (const FileStamp &save : note.saves) {
            if (seen.sameContent(save))
                launch.closedRunsSave = save;
            else if (const auto kept = OutsideFile::keptAsOtherSide(save, backups);
                     kept && !launch.closedRunsKept.contains(*kept))
                launch.closedRunsKept << *kept;
        }
    }
    bool repeatedKeys = false;
    if (bytes)
        launch.library = parseLibraryNotingRepeatedKeys(*bytes, repeatedKeys);
    // The raw bytes are kept, not the parsed library, because the entries that parsing dropped
    // exist only there.
    if (launch.library && repeatedKeys)
        launch.repeatedKeys = bytes;
    // Backups is searched only when the library itself could not be read, as that means parsing
    // each daily copy.
    if (!launch.library)
        launch.copy = newestReadableDailyCopy(backups);
    return launch;
}

std::optional<Store::DailyCopy> Store::newestReadableDailyCopy(const QString &backups)
{
    // Only the copies saves leave: a labelled copy is a library from before a
    // replacement, the other side of a conflict or a piece of one. The newest
    // is the one saved last, whatever day its name gives: a clock that was
    // ahead, or a Backups folder synced with a computer in a later time
    // zone, names an older library after a later day.
    std::optional<DailyCopy> newest;
    // Compares savedAt first, then the file's modification time, then the name, so copies with
    // equal savedAt still have a fixed order.
    const auto order = [](const DailyCopy &copy) { return std::tuple(copy.library.savedAt, copy.saved, copy.name); };
    for (const QString &name : LibraryFile::namesIn(backups)) {
        if (!LibraryFile::isDailyCopyName(name))
            continue;
        const QString path = QDir(backups).filePath(name);
        // savedAt is inside the content, so each copy has to be read and parsed; one that cannot
        // be is passed over and an older one may still serve.
        const std::optional<QByteArray> bytes = LibraryFile::read(path);
        std::optional<Library> library = bytes ? Library::parse(*bytes) : std::nullopt;
        if (!library)
            continue;
        DailyCopy copy{std::move(*library), LibraryFile::modified(path).value_or(QDateTime()), name};
        if (!newest || order(copy) > order(*newest))
            newest = std::move(copy);
    }
    return newest;
}

void Store::tellWhatWasKeptAside(StartUpNote note)
{
    // Asked whatever else there is to tell, since taking the note also deletes it. Its line comes
    // last, and its file is handed on only if no earlier line named one.
    if (const auto recovered = RecoveryCopy::takeUntold())
        note.add(QStringLiteral("Your last changes could not be saved when Inkvale had to close. They are "
                                "kept in %1.")
                     .arg(*recovered),
                 recovered);
    if (!note.lines.isEmpty())
        sayUntilClosed(note.lines.join(u' '), note.file);
}

// Finds a project by its id; no id and an unknown id both give nothing. The index holds only until
// the list of projects changes.
std::optional<qsizetype> Store::projectIndex(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    const auto &projects = m_library.projects;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        if (projects[i].id == *id)
            return i;
    }
    return std::nullopt;
}

std::optional<qsizetype> Store::currentProjectIndex() const
{
    return projectIndex(m_library.settings.ui.pid);
}

void Store::setSaveState(const SaveState &state)
{
    // Two saving states are equal whatever their messages, so a run of edits that each call
    // markUnsaved emits one signal.
    if (state == m_saveState)
        return;
    m_saveState = state;
    emit saveStateChanged();
}

void Store::setToast(const std::optional<Toast> &toast)
{
    if (toast == m_toast)
        return;
    m_toast = toast;
    emit toastChanged();
}

void Store::setShowSettings(bool show, const QString &at)
{
    if (show == m_showSettings)
        return;
    m_showSettings = show;
    // Set before the signal, so listeners read the new place, and cleared on hiding so that it
    // does not linger until the next opening.
    m_settingsAt = show ? at : QString();
    emit showSettingsChanged();
}

void Store::setZen(bool zen)
{
    if (zen == m_zen)
        return;
    m_zen = zen;
    emit zenChanged();
}

void Store::setCelebrations(const QList<Celebration> &celebrations)
{
    if (celebrations == m_celebrations)
        return;
    m_celebrations = celebrations;
    emit celebrationsChanged();
}

void Store::appendCelebration(const Celebration &celebration)
{
    m_celebrations.append(celebration);
    emit celebrationsChanged();
}

std::optional<Celebration> Store::takeCelebration()
{
    if (m_celebrations.isEmpty())
        return std::nullopt;
    // Taken from the front while appendCelebration adds at the back, so they come out in the order
    // they were earned. The list is already shorter when the signal goes out.
    Celebration first = m_celebrations.takeFirst();
    emit celebrationsChanged();
    return first;
}

QString Store::saveLabel() const
{
    switch (m_saveState.kind) {
    case SaveState::Kind::saving:
        return QStringLiteral("Saving\u2026");
    case SaveState::Kind::failed:
        return QStringLiteral("Couldn't save: ") + m_saveState.message;
    case SaveState::Kind::saved:
        if (!m_saveState.message.isEmpty())
            return QStringLiteral("Saved. Today's backup copy could not be made: ") + m_saveState.message;
        break;
    }
    // Reached only for a save without a message. The place is named only in a sandbox, and only
    // when placeName knows one.
    QString saved = QStringLiteral("Saved to this computer");
    if (LibraryFile::isSandboxed()) {
        if (const auto place = LibraryFile::placeName())
            saved = QStringLiteral("Saved to ") + *place;
    }
    if (m_startedAfresh)
        saved += QStringLiteral(". This library was started afresh because library.json could not be read.");
    return saved;
}

bool Store::saveWarns() const
{
    // True in the two saved cases where saveLabel adds a warning. A failed save gives false here,
    // as its kind already tells it apart.
    return m_saveState.kind == SaveState::Kind::saved && (!m_saveState.message.isEmpty() || m_startedAfresh);
}

void Store::resetSession()
{
    // Each project's present word count becomes the session's starting point. An existing entry is
    // overwritten, and entries for projects not in the library are left as they are.
    for (const Project &project : m_library.projects)
        m_sessionStart.insert(project.id, project.totalWords());
}

void Store::markUnsaved()
{
    m_dirty = true;
    // Raised by every change, so a save can tell whether the library moved on after the serial it
    // noted.
    ++m_serial;
    // Shown from the first change on, before the timer has run out and writing begins.
    setSaveState(SaveState::saving());
    scheduleSave();
}

void Store::markUIUnsaved()
{
    // Kept apart from m_dirty and the save state: a change of view or selection is saved in time
    // without the label turning to "Saving".
    m_uiUnsaved = true;
    ++m_uiSerial;
    // Not restarted by each change: the first one waits a minute at most.
    if (!m_uiSaveTimer.isActive())
        m_uiSaveTimer.start();
}

} // namespace ink
