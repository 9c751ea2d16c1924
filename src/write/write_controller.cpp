/*
 * Passes commands on to the open editors and the writing page through signals and stored requests.
 * Title and scroll requests stay readable after their signal, while a focus request waits until
 * the editor of its scene takes it. Focus mode is kept in the Store, and the window's full-screen
 * state is brought into line with it.
 */
#include "write/write_controller.h"

#include <QGuiApplication>
#include <QWindow>
#include <utility>

#include "store/app_view.h"
#include "platform/clock.h"
#include "store/store.h"

namespace ink {

WriteController &WriteController::shared()
{
    // Never deleted, so it is not torn down with the static objects at exit.
    static WriteController *controller = new WriteController;
    return *controller;
}

namespace {

// The window focus mode turns full screen: the active one, else the first
// shown top-level window.
QWindow *zenWindow()
{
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
    // The guarded pointer is null again once its Store is destroyed, and another can then be
    // wired.
    if (!m_store)
        m_store = &store;
}

void WriteController::splitCommand()
{
    const qint64 now = Clock::nowMs();
    const QString key = QStringLiteral("split");
    // An ignored repeat does not move the time: of commands at 0, 200 and 400 ms, the second is
    // dropped and the third runs.
    if (m_lastCmd && m_lastCmd->key == key && now - m_lastCmd->atMs < splitRepeatMs)
        return;
    m_lastCmd = LastCommand{key, now};
    if (m_store)
        m_store->writeSplit();
}

void WriteController::toggleZen()
{
    if (!m_store)
        return;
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
    // Flipping the one flag keeps the others, such as maximized; the test skips a window already
    // in the wanted state.
    if (window && (window->windowStates().testFlag(Qt::WindowFullScreen)) != on)
        window->setWindowStates(window->windowStates() ^ Qt::WindowFullScreen);
    poke();
}

void WriteController::flushAll()
{
    emit flushAllRequested();
}

void WriteController::focus(const QString &sceneId, WFocusAt at, bool scroll)
{
    // Stored before the signal, because an editor may take it while the signal is being delivered.
    m_pendingFocus = FocusRequest{sceneId, at};
    emit focusRequested(sceneId);
    // An editor that took the request cleared it; a scene without an open
    // editor must be scrolled to so that its editor comes into being.
    if (scroll || m_pendingFocus)
        requestScroll(sceneId);
}

std::optional<WriteController::FocusRequest> WriteController::takePendingFocus(const QString &sceneId)
{
    // A request for another scene stays waiting; a matching one is handed out once.
    if (!m_pendingFocus || m_pendingFocus->sceneId != sceneId)
        return std::nullopt;
    return std::exchange(m_pendingFocus, std::nullopt);
}

std::optional<WriteController::SplitPoint> WriteController::splitPoint() const
{
    return m_lastCaret;
}

void WriteController::rememberCaret(const QString &sceneId, qint64 offset)
{
    m_lastCaret = SplitPoint{sceneId, offset};
}

void WriteController::requestTitle(const QString &id, bool selectAll)
{
    // The rising counter makes two requests for the same title compare as different. Scroll
    // requests draw on the same counter.
    m_titleRequest = TitleRequest{id, selectAll, ++m_counter};
    emit titleRequestChanged();
}

void WriteController::requestScrollToTop()
{
    ++m_scrollToTop;
    emit scrollToTopChanged();
}

void WriteController::requestScroll(const QString &sceneId)
{
    m_scrollRequest = ScrollRequest{sceneId, ++m_counter};
    emit scrollRequestChanged();
}

} // namespace ink
