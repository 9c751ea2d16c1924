/*
 * Routes commands, keyboard focus and page requests to the open scene editors, which are held
 * through weak pointers keyed by scene ID, so each use has to cope with an editor that has gone. A
 * focus request marks its scene as owed the keyboard and holds typed keys. It then reaches a shown
 * editor in the next event loop turn, goes to the typewriter by signal, or stays pending while the
 * page scrolls to the scene. The keys are let go once no scene is owed, the library is read and no
 * text is still loading. Requests to the page are stored as state and announced by a signal.
 */
#include "editor/write_controller.h"

#include <QGuiApplication>
#include <QWindow>
#include <utility>

#include "store/app_view.h"
#include "editor/editor_handle.h"
#include "editor/text_view_port.h"
#include "platform/clock.h"
#include "store/store.h"

namespace ink {

WriteController &WriteController::shared()
{
    // Created on the first call and never deleted, so no destructor runs on it during static
    // teardown, after the application object may have gone.
    static WriteController *controller = new WriteController;
    return *controller;
}

// The lambda reads m_textsLoading, which is declared after m_keysAhead and therefore built later:
// it may run only once construction is over.
WriteController::WriteController()
    : m_keysAhead([this] { return (m_store && m_store->isLoading()) || !m_textsLoading.isEmpty(); })
{
}

namespace {

// The window focus mode turns full screen: the active one, else the first
// shown top-level window.
QWindow *zenWindow()
{
    // Without a GUI application there are no windows to ask for, and focus mode then changes state
    // alone.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

void WriteController::wireStore(Store &store)
{
    // m_store is a weak pointer, so once the wired Store is destroyed this test passes again and
    // another can be wired.
    if (m_store)
        return;
    m_store = &store;
    store.setSceneEditors(this);
    // The window opens before the library is read, maybe on a scene: what the
    // writer types meanwhile waits for its editor. Once the library is read,
    // the page it opens on has asked for the keyboard, or will not.
    if (store.isLoading()) {
        m_keysAhead.hold();
        connect(&store, &Store::loaded, this,
                [this] { QTimer::singleShot(0, this, &WriteController::releaseKeysUnlessOwed); });
    }
    // The editors owed the keyboard go with the Store's window.
    connect(&store, &QObject::destroyed, this, [this] {
        m_owedFocus.reset();
        m_keysAhead.release();
    });
}

// ---- Commands

bool WriteController::takeCommand(const QString &key, qint64 repeatMs)
{
    const qint64 now = Clock::nowMs();
    // An ignored repeat leaves the recorded time alone, so a held key still gets through now and
    // then. With a limit of 120 ms, presses at 1000, 1100 and 1200 ms give accepted, ignored (100
    // ms), accepted (200 ms after the first).
    if (m_lastCmd && m_lastCmd->key == key && now - m_lastCmd->atMs < repeatMs)
        return false;
    // Recorded before any other check: a command that goes nowhere still
    // swallows its own repeat.
    m_lastCmd = LastCommand{key, now};
    return true;
}

void WriteController::apply(const WFormat &command)
{
    if (!takeCommand(command.key(), formatRepeatMs) || !m_store)
        return;
    if (m_store->view() != AppView::write || m_store->settings().editorMode == QLatin1String("typewriter"))
        return;
    if (EditorHandle *active = m_lastActive ? editor(*m_lastActive) : nullptr) {
        active->apply(command);
        return;
    }
    m_store->say(tr("Click in your text first."));
}

void WriteController::splitCommand()
{
    if (takeCommand(QStringLiteral("split"), splitRepeatMs) && m_store)
        m_store->writeSplit();
}

// ---- Focus mode

void WriteController::toggleZen()
{
    if (!m_store)
        return;
    // Leaving comes before the project check, so focus mode can be left even when no project is
    // open.
    if (m_store->zen()) {
        setZen(false);
        return;
    }
    if (!m_store->currentProject())
        return;
    if (m_store->view() != AppView::write)
        m_store->go(AppView::write);
    setZen(true);
}

void WriteController::setZen(bool on)
{
    if (!m_store || m_store->zen() == on)
        return;
    m_store->setZen(on);
    QWindow *window = zenWindow();
    // The flag is flipped only where it differs from the wanted state, which keeps the window's
    // other states, such as maximized, as they are.
    if (window && (window->windowStates().testFlag(Qt::WindowFullScreen)) != on)
        window->setWindowStates(window->windowStates() ^ Qt::WindowFullScreen);
    poke();
    if (EditorHandle *active = m_lastActive ? editor(*m_lastActive) : nullptr) {
        // The editor may close during the delay, hence the weak pointer.
        QPointer<EditorHandle> target = active;
        QTimer::singleShot(refocusMs, this, [target] {
            if (target)
                target->focus(WFocusAt::restore());
        });
    }
}

// ---- Editors

void WriteController::registerEditor(EditorHandle *editor)
{
    m_editors.insert(editor->sceneID(), editor);
}

void WriteController::unregister(EditorHandle *editor)
{
    const auto found = m_editors.constFind(editor->sceneID());
    // An entry whose pointer has already gone null is cleared too; one that points to another live
    // editor stays.
    if (found != m_editors.constEnd() && (found->data() == editor || found->isNull()))
        m_editors.erase(found);
}

EditorHandle *WriteController::editor(const QString &sceneId) const
{
    return m_editors.value(sceneId).data();
}

void WriteController::flushAll()
{
    // The signal goes out before the list is copied, so editors its listeners open or close are
    // accounted for. The loop then walks the copy, where an editor closed by an earlier push reads
    // as null.
    emit flushAllRequested();
    // Pushing changes the library, which may open or close editors.
    const QList<QPointer<EditorHandle>> open = m_editors.values();
    for (const QPointer<EditorHandle> &editor : open) {
        if (editor)
            editor->push();
    }
}

void WriteController::didActivate(const QString &sceneId)
{
    m_lastActive = sceneId;
    if (m_store && m_store->currentSceneID() != sceneId)
        m_store->setCurrentSceneID(sceneId);
}

void WriteController::rememberCaret(const QString &sceneId, qint64 offset)
{
    m_lastCaret.insert(sceneId, offset);
}

std::optional<qint64> WriteController::lastCaret(const QString &sceneId) const
{
    const auto found = m_lastCaret.constFind(sceneId);
    return found == m_lastCaret.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<SceneEditors::SplitPoint> WriteController::splitPoint() const
{
    if (!m_lastActive)
        return std::nullopt;
    // A live editor's selection is preferred to the remembered caret, which serves once the editor
    // has closed. A selection from 10 to 25 splits at 10.
    if (EditorHandle *active = editor(*m_lastActive))
        return SplitPoint{*m_lastActive, active->storage().selectedRange().start};
    if (const std::optional<qint64> caret = lastCaret(*m_lastActive))
        return SplitPoint{*m_lastActive, *caret};
    return std::nullopt;
}

void WriteController::focus(const QString &sceneId, WFocusAt at, bool scroll)
{
    // A newer request replaces the scene owed before. It stays owed until tookFocus names it, or
    // until its editor is found gone.
    m_owedFocus = sceneId;
    m_keysAhead.hold();
    // The typewriter shows no editor: its stage for the scene, shown now or
    // coming with the change that asked, takes the keyboard in the next turn.
    if (m_store && m_store->settings().editorMode == QLatin1String("typewriter")) {
        emit typewriterWanted(sceneId);
        return;
    }
    EditorHandle *target = editor(sceneId);
    if (target && target->textView() && target->textView()->isInWindow()) {
        QPointer<EditorHandle> ready = target;
        QTimer::singleShot(0, this, [this, ready, at, sceneId] {
            if (ready) {
                ready->focus(at);
                return;
            }
            // Another scene may have been asked for since; its claim on the keyboard must survive
            // this one's failure.
            if (m_owedFocus == sceneId)
                m_owedFocus.reset();
            releaseKeysUnlessOwed();
        });
        if (scroll)
            requestScroll(sceneId, at);
        return;
    }
    setPendingFocus(sceneId, at);
    // The page scrolls to the scene so that its editor comes into being.
    requestScroll(sceneId, at);
    if (scroll && target)
        requestScroll(sceneId, at);
}

void WriteController::tookFocus(const QString &sceneId)
{
    if (m_owedFocus == sceneId)
        m_owedFocus.reset();
    releaseKeysUnlessOwed();
}

void WriteController::releaseKeysUnlessOwed()
{
    // Called wherever one of these conditions may have ended, so whichever ends last releases the
    // keys.
    if (!m_owedFocus && !(m_store && m_store->isLoading()) && m_textsLoading.isEmpty())
        m_keysAhead.release();
}

void WriteController::textLoading(const EditorHandle *editor, bool loading)
{
    // Listeners hear only of the change between none and some: with two editors loading, the first
    // to start and the last to finish.
    const bool before = loadingText();
    if (loading) {
        m_textsLoading.insert(editor);
        m_keysAhead.hold();
    } else if (m_textsLoading.remove(editor)) {
        releaseKeysUnlessOwed();
    }
    if (loadingText() != before)
        emit loadingTextChanged();
}

void WriteController::setPendingFocus(const QString &sceneId, WFocusAt at)
{
    m_pendingFocus = FocusRequest{sceneId, at};
}

std::optional<WriteController::FocusRequest> WriteController::takePendingFocus(const QString &sceneId)
{
    if (!m_pendingFocus || m_pendingFocus->sceneId != sceneId)
        return std::nullopt;
    // Handing the request over also clears it, so it is acted on once; a request for a different
    // scene is left in place above.
    return std::exchange(m_pendingFocus, std::nullopt);
}

bool WriteController::jump(const QString &fromSceneId, int direction)
{
    const qsizetype index = m_order.indexOf(fromSceneId);
    if (index < 0)
        return false;
    // With scenes A, B, C, going -1 from B lands at the end of A, while -1 from A gives index -1
    // and returns false.
    const qsizetype target = index + direction;
    if (target < 0 || target >= m_order.size())
        return false;
    focus(m_order[target], direction < 1 ? WFocusAt::end() : WFocusAt::start(), true);
    return true;
}

// ---- What the writing page watches

void WriteController::setFormat(const WFormatState &state)
{
    if (m_format == state)
        return;
    m_format = state;
    emit formatChanged();
}

void WriteController::requestTitle(const QString &id, bool selectAll)
{
    // The rising number makes a repeated request for the same title differ from the last. Scroll
    // requests draw on the same counter.
    m_titleRequest = TitleRequest{id, selectAll, ++m_counter};
    emit titleRequestChanged();
}

void WriteController::requestScrollToTop()
{
    ++m_scrollToTop;
    emit scrollToTopChanged();
}

void WriteController::requestScroll(const QString &sceneId, WFocusAt caret)
{
    m_scrollRequest = ScrollRequest{sceneId, caret, ++m_counter};
    emit scrollRequestChanged();
}

} // namespace ink
