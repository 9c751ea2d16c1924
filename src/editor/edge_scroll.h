#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <functional>

class QMouseEvent;
class QScrollArea;
class QWidget;

namespace ink {

// The page scrolling under a selection the mouse draws. A text view as tall
// as its text has no view of its own to scroll: the page it stands in shows
// it. While the button is held with the pointer above or below the page's
// view, the page scrolls that way, the faster the further out, and after
// each step `follow` is told where the pointer stands on the screen, so that
// the selection reaches the text that came under it.
class EdgeScroll : public QObject
{
public:
    EdgeScroll(std::function<QScrollArea *()> page, std::function<void(QPoint global)> follow, QObject *parent);

    // A move of the pointer, the button held or not: the scrolling starts, goes on or stops.
    void pointerMoved(const QMouseEvent &event);
    void stop();
    bool scrolling() const { return m_timer.isActive(); }

    // How far `global` (a point of the screen) stands above the top of
    // `view` (negative) or below its bottom (positive); 0 between them.
    static int beyond(const QWidget &view, QPoint global);
    // The page's speed in pixels a second, the pointer `distance` pixels beyond its edge.
    static qreal speed(int distance);

    static constexpr int stepMs = 16;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::function<QScrollArea *()> m_page;
    std::function<void(QPoint)> m_follow;
    QBasicTimer m_timer;
    QElapsedTimer m_since;
    QPoint m_pointer;
    qreal m_owed = 0; // what the page has yet to go, less than a pixel
};

} // namespace ink
