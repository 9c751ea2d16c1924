#include "editor/write_controller.h"

#include <utility>

namespace ink {

WriteController &WriteController::shared()
{
    static WriteController *controller = new WriteController;
    return *controller;
}

void WriteController::flushAll()
{
    emit flushAllRequested();
}

void WriteController::focus(const QString &sceneId, WFocusAt at, bool scroll)
{
    m_pendingFocus = FocusRequest{sceneId, at};
    emit focusRequested(sceneId);
    // An editor that took the request cleared it; a scene without an open
    // editor must be scrolled to so that its editor comes into being.
    if (scroll || m_pendingFocus)
        requestScroll(sceneId);
}

std::optional<WriteController::FocusRequest> WriteController::takePendingFocus(const QString &sceneId)
{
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
