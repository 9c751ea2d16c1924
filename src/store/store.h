#pragma once

#include "store/app_view.h"
#include "model/celebration.h"
#include "model/attributed_text.h"
#include "model/library.h"
#include "store/library_file.h"
#include "store/manuscript_ops.h"
#include "store/save_state.h"
#include "store/scene_editors.h"
#include "store/toast.h"
#include "model/w_scope.h"
#include "model/w_metric.h"

#include <QDateTime>
#include <QFlags>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ink {

class BackgroundLane;
class LibraryEncoder;

// A library.json someone else wrote, read and parsed off the main thread.
struct OutsideFile {
    LibraryFile::FileRead read;
    std::optional<Library> library; // none when the bytes are no library
    bool repeatedKeys = false;      // the library writes back less than the bytes hold
    // Where the one who wrote it kept, in Backups, the library this side had
    // written before: this side's last words, when they are in no library.json.
    std::optional<QString> oursKeptAs;

    static OutsideFile from(LibraryFile::FileRead read);
    // The same, for the Store that last wrote the library `ours` describes.
    static OutsideFile from(LibraryFile::FileRead read, const FileStamp &ours, const QString &backups);
    // The copy in Backups that another window or computer kept, byte for
    // byte, of the library `ours` describes, when there is one.
    static std::optional<QString> keptAsOtherSide(const FileStamp &ours, const QString &backups);
};

// The one observable application state. It alone changes the library; views
// read it and listen to the signals below, which say what changed so that a
// keystroke does not rebuild every view. Main thread only.
class Store : public QObject
{
    Q_OBJECT
public:
    // What part of the library a change touched.
    enum class Part {
        projects = 0x01, // novels added, removed or the whole library replaced
        project = 0x02,  // the contents of one or more novels
        text = 0x04,     // a scene's text through the text paths
        settings = 0x08, // settings other than the ones below
        stats = 0x10,    // statistics and the companion
        ui = 0x20,       // the saved page, novel and scene
        scene = 0x40,    // the current scene alone, the rest of the saved page as it was
    };
    Q_DECLARE_FLAGS(Parts, Part)

    // What finishMove found in the new folder.
    struct MoveResult {
        enum class Kind {
            found,   // a library is there; the caller decides what to do with it
            wrote,   // the Store wrote its own library there (see saveState)
            refused, // the folder holds a library.json that could not be kept safe
        };
        Kind kind = Kind::wrote;
        std::optional<Library> library;
    };

    // How the start-up reads library.json: at once, or off the main thread
    // once the window has drawn, the library arriving a moment later (a
    // sandboxed library in a picked folder is always read at once).
    enum class StartUp { now, inBackground };

    // Runs the start-up: reads library.json from LibraryFile::dir, repairs the
    // saved page, starts the session and the watch.
    explicit Store(StartUp startUp = StartUp::now, QObject *parent = nullptr);
    ~Store() override;

    // ---- Observed state
    const Library &library() const { return m_library; }
    // The notice now going out tells of typing alone (scene text, with the
    // counts, statuses, log and statistics that follow from it), so that a
    // listener of libraryChanged can do less after a key. False outside a notice.
    bool typingNotice() const
    {
        return m_notice.testFlag(Part::text) && !(m_notice & ~(Parts(Part::text) | Part::stats));
    }
    // The notice now going out tells only that another scene became the
    // current one, as the caret walks from scene to scene, so that a
    // listener that shows no selection can let it pass. False outside a notice.
    bool sceneNotice() const { return m_notice == Parts(Part::scene); }
    SaveState saveState() const { return m_saveState; }
    void setSaveState(const SaveState &state);
    const std::optional<Toast> &toast() const { return m_toast; }
    void setToast(const std::optional<Toast> &toast);
    bool showSettings() const { return m_showSettings; }
    // `at` names the control the Settings sheet opens scrolled to, with the
    // focus in it; without one the sheet opens at its top.
    void setShowSettings(bool show, const QString &at = QString());
    const QString &settingsAt() const { return m_settingsAt; }
    bool zen() const { return m_zen; }
    void setZen(bool zen);
    const QList<Celebration> &celebrations() const { return m_celebrations; }
    void setCelebrations(const QList<Celebration> &celebrations);
    void appendCelebration(const Celebration &celebration);
    // The first waiting celebration, removed from the queue.
    std::optional<Celebration> takeCelebration();

    // ---- Session
    const QMap<QString, qint64> &sessionStart() const { return m_sessionStart; }
    const QString &sessionId() const { return m_sessionId; }
    // The library holds changes not yet written, to its contents or to what
    // is on screen.
    bool isDirty() const { return m_dirty || m_uiUnsaved; }
    // True while the start-up still reads the library; nothing is saved then.
    bool isLoading() const { return m_loading; }
    QString saveLabel() const;
    // The save went well, yet the label has something the writer should know.
    bool saveWarns() const;
    // Takes every novel's word total as the start of this session.
    void resetSession();

    // ---- Navigation
    AppView view() const;
    void setView(AppView page);
    // Points into library(); valid until the next change.
    const Project *currentProject() const;
    std::optional<QString> currentSceneID() const;
    void setCurrentSceneID(const std::optional<QString> &sceneId);
    void go(AppView page);
    void open(const Project &project, AppView page);
    // The writing page with one scene selected and shown on its own. The id is
    // stored as given; without a current novel the page stays.
    void scrWriteScene(const QString &sceneId);
    // Opens a novel on its desk with the previous novel's selections cleared.
    void scrOpenFromShelf(const Project &project);
    void addProject(const Project &project);
    // Appends restored novels after the others, in one change; the words
    // counted for each since the launch start at its present total.
    void appendProjects(const QList<Project> &projects);
    // Puts a novel first in the library without opening it; the words
    // counted for it since the launch start at its present total.
    void insertProject(const Project &project);
    // Removes every novel with the id, after keeping the whole library in
    // Backups so that the novel can be restored. False, with a toast, when
    // that copy could not be kept: nothing is removed then.
    bool deleteProject(const QString &id);
    // Writes the saved UI position straight, without stamping a novel.
    void setUI(const std::function<void(UIState &)> &body);

    // ---- Derived statistics
    qint64 dayWords(const QString &dayKey) const;
    QString mood() const;
    qint64 bestDay() const;
    qint64 globalStreak() const;
    // Words per minute over the last minute; prunes older entries.
    qint64 wpm();
    // The counter dock's number: the chosen count of the current novel
    // against its goal (store_counter.cpp).
    WMetric writeCounterMetric() const;

    // ---- Edits
    using ProjectChange = std::function<void(Project &)>;
    using SceneChange = std::function<void(Scene &)>;
    void edit(const ProjectChange &body);
    void editProject(const QString &id, const ProjectChange &body);
    void editScene(const QString &id, const SceneChange &body);
    const Settings &settings() const { return m_library.settings; }
    void setSettings(const Settings &settings);
    // The scene editor's push.
    void setSceneText(const QString &sceneId, const AttributedText &attributed, bool typewriter);
    // The typewriter's push: plain text, keeping current formatting.
    void setScenePlainText(const QString &sceneId, const QString &text, bool typewriter);
    // Adds a word delta to today's log of project pi; growth also feeds the
    // statistics and the companion.
    void logWords(qsizetype pi, qint64 delta);

    // ---- Saving and outside changes
    // The library is encoded and written off the main thread; the state
    // changes when the write is done.
    void scheduleSave();
    // Saves now and waits until the library is written, or the save failed.
    void flush();
    // Starts a save off the main thread, or, while the lane is busy with a
    // save or a look at the file, asks for one as soon as it is free.
    void startSave();
    void say(const QString &text);
    // A toast that tells where the writer's words went: it stays its whole
    // time, and whatever is said meanwhile waits behind it. Its id.
    QUuid sayInFull(const QString &text);
    // A toast the writer must see: it stays until they close it, and shows
    // again once a toast said meanwhile has had its time. `file` is a file it
    // names, which the writer may be shown. Its id.
    QUuid sayUntilClosed(const QString &text, const QString &file);
    // The writer closed the toast that stays.
    void closeToast(const QUuid &id);
    void startWatching();
    // Looks at library.json now and waits for the decision.
    void checkExternalChange();
    // Called once LibraryFile points at a new folder.
    MoveResult finishMove();
    // False, with a toast, when the old library could not be kept in Backups.
    bool replaceLibrary(const Library &other, const QString &label);
    // Writes the library as it is to a dated recovery copy outside the
    // library folder; its path, or nothing when that failed too.
    std::optional<QString> saveRecoveryCopy();
    // The application closes, after its last save: what this run saved is
    // noted, so that the next start tells the writer should it be saved over
    // and kept in Backups after all. A save that still follows (the window
    // losing the keyboard as it goes) is noted in its place.
    void leave();

    // Dirty, saving, and the debounced save restarted.
    void markUnsaved();
    // A change to what is on screen alone (the page, the open novel or scene,
    // a folded row): written with the next save, or a minute later at most,
    // so that moving about a large library does not rewrite it each time.
    void markUIUnsaved();
    // Tests shorten the wait of a change to what is on screen.
    void setUISaveDelay(int ms) { m_uiSaveTimer.setInterval(ms); }

    static constexpr int saveDelayMs = 450;
    static constexpr int uiSaveDelayMs = 60'000;
    static constexpr int watchIntervalMs = 2000;
    static constexpr int toastMs = 2600;

    // ---- Manuscript structure: the write… operations (store_manuscript.cpp)
    // The open scene editors these operations flush and focus, wired by the
    // writing screen; none until then.
    void setSceneEditors(SceneEditors *editors) { m_editors = editors; }
    // The wired scene editors, or a stand-in without any.
    SceneEditors &editors() const;
    // A write-focus field for setUI: absent keeps the stored value, present
    // sets it (possibly to none).
    using UIField = std::optional<std::optional<QString>>;
    void writeNewScene();
    void writeAddSceneToChapter(const QString &chapterId);
    void writeAddSceneAfter(const QString &sceneId);
    void writeNewChapter(std::optional<int> afterIndex = std::nullopt);
    void writeAddChapter(const QString &afterId);
    void writeNewPart();
    void writeInsertPart(const QString &beforeId);
    void writeShowScene(const QString &sceneId);
    void writeEnsureFocus();
    void writeMerge(const QString &sceneId);
    void writeSplit();
    void writeDelete(const QString &id);
    void writeDuplicate(const QString &id);
    void writeRename(const QString &id, const QString &title);
    void writeMove(const QString &id, int step);
    void writeDrop(const QString &dragged, const QString &target, WDrop position);
    void writeSelect(const QString &id);
    void writeSetScope(WScope::Mode mode);
    void writeNavigate(int step);
    void writeToggleCollapse(const QString &id);

signals:
    // Every change to the library, whatever it touched.
    void libraryChanged();
    void projectsChanged();
    void projectChanged(const QString &projectId);
    void sceneTextChanged(const QString &projectId, const QString &sceneId);
    void settingsChanged();
    void statsChanged();
    void uiChanged();

    void saveStateChanged();
    void toastChanged();
    void showSettingsChanged();
    void zenChanged();
    void celebrationsChanged();
    // The start-up has read the library.
    void loaded();

private:
    // Groups the notices of one operation into one round of signals, sent
    // when the outermost group ends.
    class Batch
    {
    public:
        explicit Batch(Store *store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Store *m_store;
    };
    friend class Batch;

    // Write access to the library; records what is about to change.
    Library &change(Parts what, const QString &projectId = {}, const QString &sceneId = {});
    void emitPending();

    std::optional<qsizetype> currentProjectIndex() const;
    // An absent id names no novel.
    std::optional<qsizetype> projectIndex(const std::optional<QString> &id) const;
    void editFrame(std::optional<qsizetype> pi, const ProjectChange &body);
    // A scene by its place: novel, entry of its chapter list, scene.
    struct SceneSlot {
        qsizetype pi, ci, si;
    };
    std::optional<SceneSlot> currentSceneSlot(const QString &sceneId) const;
    // The scene with this id in whichever novel holds it, the current first.
    std::optional<SceneSlot> anySceneSlot(const QString &sceneId) const;
    // Typing for a scene that no longer exists goes to Backups, not away.
    void keepOrphanedText(const QString &sceneId, const AttributedText &attributed);
    void applyTextChange(SceneSlot slot, Scene scene, qint64 before, bool typewriter);
    void setUI(const UIField &focus, const UIField &sid, const QStringList &expand);

    // The newest day's copy in Backups that holds a library.
    struct DailyCopy {
        Library library;
        QDateTime saved;
        QString name;
    };
    // What the start-up found in library.json.
    struct LaunchRead {
        FileStamp seen;
        std::optional<Library> library; // none when there was no library
        std::optional<QByteArray> repeatedKeys; // the bytes, when they name a key twice
        std::optional<DailyCopy> copy;  // what to start with when there was no library
        // What a closed run saved last, when library.json still holds it.
        std::optional<FileStamp> closedRunsSave;
        // Where other windows or computers kept what closed runs saved last.
        QStringList closedRunsKept;
    };
    // When the bytes are no library, the newest day's copy in `backups` stands in.
    static LaunchRead launchReadOf(const QString &path, FileStamp seen, const std::optional<QByteArray> &bytes,
                                   const QString &backups);
    static std::optional<DailyCopy> newestReadableDailyCopy(const QString &backups);
    static LaunchRead readAtLaunch();
    // The same for a library in a plain folder, on any thread.
    static LaunchRead readFileAtLaunch(const QString &path, const QString &backups);
    // The rest of the start-up, on the main thread.
    void startWith(LaunchRead launch);
    // Puts the newest day's copy, else the example, in place of a
    // library.json that holds no library, after keeping the file's bytes
    // aside; what the writer is told of it.
    struct StartUpNote {
        QStringList lines;
        QString file; // the first file a line names
        void add(const QString &line, const std::optional<QString> &named = std::nullopt);
    };
    void standIn(LaunchRead &launch, StartUpNote &note);
    // Tells, once and until the writer closes it, of what the last run or
    // this start-up had to keep aside and what it started with instead.
    void tellWhatWasKeptAside(StartUpNote note);
    // Keeps the bytes of a library.json that names a key twice in Backups
    // before the library, which holds only the last of each, goes over them;
    // when that fails, the file is left alone.
    std::optional<QString> keepAsRead(const QByteArray &bytes);
    struct KeptAside {
        std::optional<QString> copy;    // the copy in Backups, when one was made
        std::optional<QString> failure; // why the file is left alone
    };
    // Keeps an existing library.json that is no library in Backups; says why
    // when it could be neither read nor copied.
    static KeptAside keepAside(const QString &path);
    // Whether library.json may be written over; when not, says why in the
    // save state.
    bool fileIsSafeToReplace();
    // What one save came to.
    struct SaveResult {
        std::optional<LibraryFile::Written> saved;
        std::optional<OutsideFile> found; // someone else wrote the file
        std::optional<QString> failure;
        qint64 savedAt = 0;
        quint64 serial = 0; // the library's change count when it was taken
        quint64 uiSerial = 0; // the same for what is on screen
    };
    // Runs file work on the lane; once what follows it is done, a save asked
    // for while the lane was busy starts.
    void runOnLane(std::function<void()> work, std::function<void()> then);
    // Starts a look at library.json off the main thread, unless a save runs.
    void startCheck();
    // Waits for the file work under way and for what it leads to.
    void settle();
    // True when the library should be written again at once.
    bool finishSave(const SaveResult &result, qint64 savedAtBefore);
    // Decides about a library.json someone else wrote: adopted, or kept in
    // Backups before ours goes over it. True when ours should now be written;
    // a copy that could not be kept holds every write back.
    bool takeOutsideChange(const OutsideFile &outside);
    // Takes the file's library as the Store's; true when it should be
    // written back at once (it held repeated keys).
    bool adoptOutside(const OutsideFile &outside, bool readableAgain);
    // Puts a toast on screen, or behind the one there that is read in full.
    void showToast(const Toast &toast, bool inFull);
    // The toast is on screen or waits to be.
    bool toastPending(const QUuid &id) const;
    // A copy of the library as it stands, in Backups, read back and found whole.
    bool keepCopyOfLibrary(const QString &label) const;
    void adopt(Library other);
    QMap<QString, qint64> daySums() const;

    Library m_library;
    SaveState m_saveState;
    std::optional<Toast> m_toast;
    // The toast on screen when it is one to be read in full.
    std::optional<QUuid> m_toastInFull;
    struct WaitingToast {
        Toast toast;
        bool inFull = false;
    };
    QList<WaitingToast> m_waitingToasts;
    // The toast that stays until the writer closes it: on screen whenever
    // no other toast is.
    std::optional<Toast> m_standingToast;
    bool m_showSettings = false;
    QString m_settingsAt;
    bool m_zen = false;
    QList<Celebration> m_celebrations;
    SceneEditors *m_editors = nullptr;

    QMap<QString, qint64> m_sessionStart;
    QString m_sessionId;
    bool m_dirty = false; // the contents
    bool m_uiUnsaved = false; // what is on screen
    // library.json as the Store last read or wrote it.
    FileStamp m_seen;
    // Count the changes marked unsaved.
    quint64 m_serial = 0;
    quint64 m_uiSerial = 0;
    BackgroundLane *m_lane = nullptr;
    std::shared_ptr<LibraryEncoder> m_encoder;
    // A save was asked for while the lane was busy.
    bool m_saveAgain = false;
    bool m_loading = false;
    QList<std::pair<qint64, qint64>> m_wpmLog; // (ms, words added)
    QTimer m_saveTimer;
    QTimer m_uiSaveTimer;
    QTimer m_watchTimer;

    // The library.json that could not be read or copied aside at launch: it
    // is never written over until it can be kept safe.
    std::optional<QString> m_protectedFile;
    // The library started from a day's copy or the example because
    // library.json held none: until the writer changes it, it gives way to a
    // library that appears in the file, as new as what it started from.
    // Over once the file's library was decided on.
    struct StandIn {
        quint64 serial = 0;
        qint64 savedAt = 0;
    };
    std::optional<StandIn> m_standIn;
    // The library is the example, started because library.json could not be
    // read: the save label says so until a library is read from the file.
    bool m_startedAfresh = false;
    // The day's copy the start restored, until a save renewed the copies:
    // the first save keeps today's copy when it was another.
    std::optional<QString> m_restoredCopy;
    // The library this run (or a closed run before it, when the file still
    // held it) saved last, and the toast that told it went to Backups.
    std::optional<FileStamp> m_ownSave;
    std::optional<QUuid> m_ownSaveToldBy;
    // Earlier saves of this run that went to Backups, while the toast naming
    // the copy is still on screen or waiting: a window that closes then
    // leaves them to the next start to tell.
    struct SaveBeingTold {
        FileStamp save;
        QUuid toast;
    };
    QList<SaveBeingTold> m_savesBeingTold;
    // The application closes: each save from now on is noted, under the
    // run's one note.
    bool m_left = false;
    const QUuid m_run = QUuid::createUuid();
    // Notes what this run saved last, unless the writer was told already
    // where it went.
    void noteOwnSave() const;
    bool isUntouchedStandIn() const { return m_standIn && m_standIn->serial == m_serial; }

    int m_batchDepth = 0;
    bool m_touched = false;
    Parts m_pending;
    Parts m_notice; // of the notice going out
    QSet<QString> m_pendingProjects;
    QList<std::pair<QString, QString>> m_pendingTexts;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Store::Parts)

} // namespace ink
