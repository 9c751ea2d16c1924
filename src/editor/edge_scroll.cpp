#include "editor/edge_scroll.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace ink {

EdgeScroll::EdgeScroll(std::function<QScrollArea *()> page, std::function<void(QPoint)> follow, QObject *parent)
    : QObject(parent)
    , m_page(std::move(page))
    , m_follow(std::move(follow))
{
}

int EdgeScroll::beyond(const QWidget &view, QPoint global)
{
    const int top = view.mapToGlobal(QPoint(0, 0)).y();
    const int bottom = top + view.height();
    if (global.y() < top)
        return global.y() - top;
    return global.y() >= bottom ? global.y() - bottom + 1 : 0;
}

qreal EdgeScroll::speed(int distance)
{
    // A pointer just past the edge creeps line by line; one far out runs
    // through pages, but never so fast the text cannot be read going by.
    constexpr int farthest = 240;
    return 16.0 * (std::min(std::abs(distance), farthest) + 8);
}

void EdgeScroll::pointerMoved(const QMouseEvent &event)
{
    QScrollArea *page = m_page();
    m_pointer = event.globalPosition().toPoint();
    if (!page || !(event.buttons() & Qt::LeftButton) || !beyond(*page->viewport(), m_pointer)) {
        stop();
        return;
    }
    if (m_timer.isActive())
        return;
    m_owed = 0;
    m_since.start();
    m_timer.start(stepMs, Qt::PreciseTimer, this);
}

void EdgeScroll::stop()
{
    m_timer.stop();
}

void EdgeScroll::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    QScrollArea *page = m_page();
    const int distance = page ? beyond(*page->viewport(), m_pointer) : 0;
    if (!distance) {
        stop();
        return;
    }
    // The page goes as far as the time since the last step asks, however
    // late a busy turn brought this one.
    m_owed += speed(distance) * qreal(m_since.restart()) / 1000;
    const int step = int(m_owed);
    if (step == 0)
        return;
    m_owed -= step;
    QScrollBar *bar = page->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + (distance < 0 ? -step : step));
    if (bar->value() != before)
        m_follow(m_pointer);
}

} // namespace ink
