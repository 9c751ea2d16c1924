#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

namespace ink {

class Store;

// Where the caret goes when a scene editor takes the focus.
struct WFocusAt {
    enum class Kind { offset, start, end, restore };
    Kind kind = Kind::restore;
    qint64 offset = 0; // UTF-16, for Kind::offset

    static WFocusAt at(qint64 offset) { return {Kind::offset, offset}; }
    static WFocusAt start() { return {Kind::start, 0}; }
    static WFocusAt end() { return {Kind::end, 0}; }
    static WFocusAt restore() { return {Kind::restore, 0}; }

    bool operator==(const WFocusAt &) const = default;
};

// The writing screen's command hub: the Store and the manuscript operations
// ask the open editors for their text and the writing page for focus and
// scrolling through it. Lives on the main thread.
class WriteController : public QObject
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
        qint64 counter = 0;
        bool operator==(const ScrollRequest &) const = default;
    };
    struct FocusRequest {
        QString sceneId;
        WFocusAt at;
        bool operator==(const FocusRequest &) const = default;
    };
    struct SplitPoint {
        QString sceneId;
        qint64 offset = 0;
    };

    static WriteController &shared();

    // The Store the commands act on. Held weakly: the controller outlives any
    // one Store. The first caller to wire it wins; later calls keep it.
    Store *store() const { return m_store.data(); }
    void wireStore(Store &store);

    // The menu's split: a repeat within 0.3 s of the last command is taken for
    // the same key press and ignored.
    void splitCommand();
    static constexpr qint64 splitRepeatMs = 300;

    // Focus mode. Turning it on needs a current novel and shows the writing
    // page; the window goes full screen with it.
    void toggleZen();
    void setZen(bool on);
    void escape();
    // The writer is active: focus mode wakes, and turns idle 2.2 s later.
    void poke();
    static constexpr int idleMs = 2200;
    bool idle() const { return m_idle; }

    // Pushes the text of every open scene editor into the Store, synchronously:
    // each editor connects to flushAllRequested with a direct connection.
    void flushAll();

    // Asks for the keyboard focus in the editor of a scene. The request waits
    // in pendingFocus until that editor is shown and takes it.
    void focus(const QString &sceneId, WFocusAt at, bool scroll);
    std::optional<FocusRequest> takePendingFocus(const QString &sceneId);

    // The scene and caret of the editor that was active last.
    std::optional<SplitPoint> splitPoint() const;
    // Editors report their caret here as it moves.
    void rememberCaret(const QString &sceneId, qint64 offset);

    void requestTitle(const QString &id, bool selectAll);
    void requestScrollToTop();

    qint64 counter() const { return m_counter; }
    std::optional<TitleRequest> titleRequest() const { return m_titleRequest; }
    std::optional<ScrollRequest> scrollRequest() const { return m_scrollRequest; }
    qint64 scrollToTop() const { return m_scrollToTop; }
    std::optional<FocusRequest> pendingFocus() const { return m_pendingFocus; }

    // ---- What the writing page watches (write_controller_page.cpp)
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
    // The companion's hungry line is said once per launch.
    bool saidHungry() const { return m_saidHungry; }
    void setSaidHungry(bool said) { m_saidHungry = said; }
    // The companion says something for a while.
    void say(const QString &text, double seconds);

signals:
    void flushAllRequested();
    void focusRequested(const QString &sceneId);
    void titleRequestChanged();
    void scrollRequestChanged();
    void scrollToTopChanged();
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

    void requestScroll(const QString &sceneId);
    void setIdle(bool idle);

    QPointer<Store> m_store;
    std::optional<LastCommand> m_lastCmd;

    qint64 m_counter = 0;
    std::optional<TitleRequest> m_titleRequest;
    std::optional<ScrollRequest> m_scrollRequest;
    qint64 m_scrollToTop = 0;
    std::optional<FocusRequest> m_pendingFocus;
    std::optional<SplitPoint> m_lastCaret;
    QTimer m_idleTimer;

    bool m_idle = false;
    QString m_lastColor = QStringLiteral("#c0392b");
    bool m_showCounterSettings = false;
    bool m_showSensory = false;
    bool m_showModels = false;
    std::optional<QDateTime> m_confettiAt;
    bool m_overlayBinder = false;
    bool m_overlayInspector = false;
    bool m_saidHungry = false;
};

} // namespace ink
