#include "store/store.h"

#include "companion/rewards.h"
#include "planning/examples.h"
#include "platform/clock.h"
#include "store/background_lane.h"
#include "store/library_encoder.h"
#include "store/library_file.h"
#include "store/recovery_copy.h"

#include <QFileInfo>


namespace ink {

Store::Batch::Batch(Store *store) : m_store(store)
{
    ++m_store->m_batchDepth;
}

Store::Batch::~Batch()
{
    if (--m_store->m_batchDepth == 0)
        m_store->emitPending();
}

Library &Store::change(Parts what, const QString &projectId, const QString &sceneId)
{
    m_touched = true;
    m_pending |= what;
    if (!projectId.isEmpty()) {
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
    if (m_batchDepth > 0 || !std::exchange(m_touched, false))
        return;
    const Parts parts = std::exchange(m_pending, {});
    const QSet<QString> projects = std::exchange(m_pendingProjects, {});
    const auto texts = std::exchange(m_pendingTexts, {});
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
    if (parts & Part::ui)
        emit uiChanged();
    emit libraryChanged();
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
    LibraryFile::resolveDir();
    LibraryFile::removeStagedLeftovers(QDateTime::currentDateTime());
    if (startUp == StartUp::inBackground && !(LibraryFile::isSandboxed() && !LibraryFile::isDefault())) {
        m_loading = true;
        auto launch = std::make_shared<LaunchRead>();
        runOnLane([launch, path = LibraryFile::libraryPath()] { *launch = readFileAtLaunch(path); },
                  [this, launch] { startWith(std::move(*launch)); });
        return;
    }
    startWith(readAtLaunch());
}

void Store::startWith(LaunchRead launch)
{
    Batch batch(this);
    m_loading = false;
    m_seen = launch.seen;
    if (launch.library) {
        change(Part::projects | Part::settings | Part::stats | Part::ui) = std::move(*launch.library);
        tellWhatWasKeptAside(std::nullopt);
    } else {
        const QString path = LibraryFile::libraryPath();
        const KeptAside aside = keepAside(path);
        if (aside.failure) {
            m_protectedFile = path;
            setSaveState(SaveState::failed(*aside.failure));
        }
        change(Part::projects | Part::settings | Part::stats | Part::ui) = Library::fresh(Examples::makeExample());
        m_dirty = true;
        tellWhatWasKeptAside(aside.copy);
    }

    UIState &ui = change(Part::ui).settings.ui;
    const auto page = AppViews::fromRaw(ui.view);
    const bool needsNoNovel = page == AppView::library || page == AppView::rewards;
    if (!needsNoNovel && !projectIndex(ui.pid))
        ui.view = AppViews::rawValue(AppView::library);

    resetSession();
    // The launch's silent check only brings the companion up to date with the
    // words already written: it is part of reading the library, so the window
    // still opens on the launch's own save state ("Couldn't save" included).
    const SaveState launchState = m_saveState;
    Rewards::check(*this, true);
    setSaveState(launchState);
    if (m_dirty && !m_protectedFile)
        scheduleSave();
    startWatching();
    emit loaded();
}

Store::~Store() = default;

Store::LaunchRead Store::readAtLaunch()
{
    const QString path = LibraryFile::libraryPath();
    const FileStamp before = FileStamp::stat(path);
    const auto bytes = LibraryFile::readForLaunch();
    LaunchRead launch;
    // The stamp carries the content's hash when the bytes are the file's.
    launch.seen = bytes && FileStamp::stat(path).sameMetadata(before) ? before.withHash(*bytes) : before;
    if (bytes)
        launch.library = Library::parse(*bytes);
    return launch;
}

Store::LaunchRead Store::readFileAtLaunch(const QString &path)
{
    LibraryFile::FileRead read = LibraryFile::readStamped(path);
    LaunchRead launch{read.stamp, std::nullopt};
    if (read.bytes)
        launch.library = Library::parse(*read.bytes);
    return launch;
}

void Store::tellWhatWasKeptAside(const std::optional<QString> &unreadableCopy)
{
    QStringList told;
    if (unreadableCopy)
        told << QStringLiteral("library.json could not be read, so a new library was started. The old file "
                               "is kept in Backups as %1.")
                    .arg(QFileInfo(*unreadableCopy).fileName());
    if (const auto recovered = RecoveryCopy::takeUntold())
        told << QStringLiteral("Your last changes could not be saved when Inkvale had to close. They are "
                               "kept in %1.")
                    .arg(*recovered);
    if (!told.isEmpty())
        say(told.join(u' '));
}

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

void Store::setShowSettings(bool show)
{
    if (show == m_showSettings)
        return;
    m_showSettings = show;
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
        break;
    }
    if (LibraryFile::isSandboxed()) {
        if (const auto place = LibraryFile::placeName())
            return QStringLiteral("Saved to ") + *place;
    }
    return QStringLiteral("Saved to this computer");
}

void Store::resetSession()
{
    for (const Project &project : m_library.projects)
        m_sessionStart.insert(project.id, project.totalWords());
}

void Store::markUnsaved()
{
    m_dirty = true;
    ++m_serial;
    setSaveState(SaveState::saving());
    scheduleSave();
}

void Store::markUIUnsaved()
{
    m_uiUnsaved = true;
    ++m_uiSerial;
    // Not restarted by each change: the first one waits a minute at most.
    if (!m_uiSaveTimer.isActive())
        m_uiSaveTimer.start();
}

} // namespace ink
