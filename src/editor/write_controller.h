#pragma once

#include "editor/keys_ahead.h"
#include "model/w_format.h"
#include "store/scene_editors.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

namespace ink {

class EditorHandle;
class Store;

// The writing screen's command hub: the one place through which the menus,
// the bars, the Store and the scene editors reach each other. It keeps the
// registry of open editors and the one active last, routes format commands,
// focus requests and the split to it, runs focus mode with its idle state,
// and holds the requests the writing page watches. Main thread only.
class WriteController : public QObject, public SceneEditors
{
    Q_OBJECT
public:
    struct TitleRequest {
        QString id;
        bool selectAll = false;
        qint64 counter = 0;
        bool operator==(const TitleRequest &) const = default;
    };
    struct ScrollRequest {
        QString sceneId;
        // Where the scene's caret goes: the page shows its line.
        WFocusAt caret;
        qint64 counter = 0;
        bool operator==(const ScrollRequest &) const = default;
    };
    struct FocusRequest {
        QString sceneId;
        WFocusAt at;
        bool operator==(const FocusRequest &) const = default;
    };
    static WriteController &shared();
    WriteController();

    // The Store the commands act on. Held weakly: the controller outlives any
    // one Store. The first caller to wire it wins; later calls keep it. The
    // wired Store asks the controller for its editors.
    Store *store() const { return m_store.data(); }
    void wireStore(Store &store);

    // ---- Commands
    // A format command for the editor active last. The same command again
    // within 0.12 s, with no key pressed between, is taken for the same key
    // press and ignored.
    void apply(const WFormat &command);
    // A key the writer pressed in a scene: the command after it is a press
    // of its own, however soon it comes.
    void keyPressed() { m_lastCmd.reset(); }
    static constexpr qint64 formatRepeatMs = 120;
    // The menu's split: a repeat within 0.3 s of the last command is ignored.
    void splitCommand();
    static constexpr qint64 splitRepeatMs = 300;

    // ---- Focus mode
    void toggleZen();
    void setZen(bool on);
    void escape();
    // The writer is active: focus mode wakes, and turns idle 2.2 s later.
    void poke();
    static constexpr int idleMs = 2200;
    static constexpr int refocusMs = 350;
    bool idle() const { return m_idle; }

    // ---- Editors
    void registerEditor(EditorHandle *editor);
    // Forgets the editor, unless its scene already has a newer one.
    void unregister(EditorHandle *editor);
    EditorHandle *editor(const QString &sceneId) const;
    void flushAll() override;
    std::optional<QString> lastActive() const { return m_lastActive; }
    void didActivate(const QString &sceneId);
    // The caret of each scene, as its editor last reported it.
    void rememberCaret(const QString &sceneId, qint64 offset);
    std::optional<qint64> lastCaret(const QString &sceneId) const;
    std::optional<SplitPoint> splitPoint() const override;

    // Asks for the keyboard focus in the editor of a scene. A scene without a
    // shown editor is scrolled to, and takes the focus once its editor shows.
    // On the typewriter, the stage that shows the scene takes the keyboard
    // (typewriterWanted). The keys typed until then wait for it (KeysAhead).
    void focus(const QString &sceneId, WFocusAt at, bool scroll) override;
    // The editor of the scene, or the typewriter typing into it, has taken
    // the keyboard (and placed its caret): the keys that waited go on to it.
    void tookFocus(const QString &sceneId);
    // Runs `then` once the keys waiting for an editor have reached it, unless
    // `context` is gone by then; false, running nothing, when none waits. A
    // quit waits for them, so that they are saved.
    bool afterKeysAhead(QObject *context, std::function<void()> then)
    {
        return m_keysAhead.afterRelease(context, std::move(then));
    }
    // An editor puts a long text in over a few turns (`loading`), or has it
    // all in: the keys typed meanwhile wait for it.
    void textLoading(const EditorHandle *editor, bool loading);
    bool loadingText() const { return !m_textsLoading.isEmpty(); }
    void setPendingFocus(const QString &sceneId, WFocusAt at);
    std::optional<FocusRequest> takePendingFocus(const QString &sceneId);
    std::optional<FocusRequest> pendingFocus() const { return m_pendingFocus; }
    // The scenes the page shows, in page order: where the arrow keys go.
    void setOrder(const QStringList &sceneIds) { m_order = sceneIds; }
    const QStringList &order() const { return m_order; }
    // Moves the caret to the scene before (-1: its end) or after (+1: its
    // start) in page order; false when there is none.
    bool jump(const QString &fromSceneId, int direction);

    // ---- What the writing page watches (the flags in write_controller_page.cpp)
    const WFormatState &format() const { return m_format; }
    void setFormat(const WFormatState &state);
    void requestTitle(const QString &id, bool selectAll) override;
    void requestScrollToTop() override;
    qint64 counter() const { return m_counter; }
    std::optional<TitleRequest> titleRequest() const { return m_titleRequest; }
    std::optional<ScrollRequest> scrollRequest() const { return m_scrollRequest; }
    qint64 scrollToTop() const { return m_scrollToTop; }
    const QString &lastColor() const { return m_lastColor; }
    void setLastColor(const QString &color);
    bool showCounterSettings() const { return m_showCounterSettings; }
    void setShowCounterSettings(bool show);
    bool showSensory() const { return m_showSensory; }
    void setShowSensory(bool show);
    bool showModels() const { return m_showModels; }
    void setShowModels(bool show);
    std::optional<QDateTime> confettiAt() const { return m_confettiAt; }
    void setConfettiAt(const std::optional<QDateTime> &at);
    bool overlayBinder() const { return m_overlayBinder; }
    void setOverlayBinder(bool on);
    bool overlayInspector() const { return m_overlayInspector; }
    void setOverlayInspector(bool on);
    // Where the counter dock stands over the writing page, in the window's
    // coordinates, null while none shows: the caret's line is kept clear of
    // it. Offered by the dock, and asked as long as that dock lives.
    void setDockCover(QObject *dock, std::function<QRectF()> cover);
    QRectF dockCover() const;
    // The companion's hungry line is said once per launch.
    bool saidHungry() const { return m_saidHungry; }
    void setSaidHungry(bool said) { m_saidHungry = said; }
    // The companion says something for a while.
    void say(const QString &text, double seconds);

signals:
    void flushAllRequested();
    // The typewriter is asked for the keyboard, to type into the scene.
    void typewriterWanted(const QString &sceneId);
    void formatChanged();
    void titleRequestChanged();
    void scrollRequestChanged();
    void scrollToTopChanged();
    void loadingTextChanged();
    void idleChanged();
    void lastColorChanged();
    void showCounterSettingsChanged();
    void showSensoryChanged();
    void showModelsChanged();
    void confettiAtChanged();
    void overlayBinderChanged();
    void overlayInspectorChanged();
    // Until the companion's message bus exists, its speech goes out here.
    void companionSays(const QString &text, int milliseconds);

private:
    struct LastCommand {
        QString key;
        qint64 atMs = 0;
    };

    // Records the command; false when it repeats the last one within `repeatMs`.
    bool takeCommand(const QString &key, qint64 repeatMs);
    void requestScroll(const QString &sceneId, WFocusAt caret);
    void setIdle(bool idle);
    // Lets the waiting keys go once no editor is owed the keyboard: none was
    // asked for, and the library is read.
    void releaseKeysUnlessOwed();

    QPointer<Store> m_store;
    std::optional<LastCommand> m_lastCmd;
    QHash<QString, QPointer<EditorHandle>> m_editors;
    std::optional<QString> m_lastActive;
    QHash<QString, qint64> m_lastCaret;
    std::optional<FocusRequest> m_pendingFocus;
    // The scene whose editor was asked for the keyboard and has not taken it yet.
    std::optional<QString> m_owedFocus;
    KeysAhead m_keysAhead;
    QSet<const EditorHandle *> m_textsLoading;
    QStringList m_order;
    QTimer m_idleTimer;

    WFormatState m_format;
    qint64 m_counter = 0;
    std::optional<TitleRequest> m_titleRequest;
    std::optional<ScrollRequest> m_scrollRequest;
    qint64 m_scrollToTop = 0;
    bool m_idle = false;
    QString m_lastColor = QStringLiteral("#c0392b");
    bool m_showCounterSettings = false;
    bool m_showSensory = false;
    bool m_showModels = false;
    std::optional<QDateTime> m_confettiAt;
    bool m_overlayBinder = false;
    bool m_overlayInspector = false;
    bool m_saidHungry = false;
    QPointer<QObject> m_dock;
    std::function<QRectF()> m_dockCover;
};

} // namespace ink
