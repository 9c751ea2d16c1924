#include "typewriter/kr_window_frames.h"

#include "typewriter/kr_frame_clock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ink {

void KRWindowFrames::follow()
{
    static KRWindowFrames frames;
}

KRWindowFrames::KRWindowFrames()
{
    KRFrameClock &clock = KRFrameClock::shared();
    connect(&clock, &KRFrameClock::runningChanged, this, &KRWindowFrames::hold);
    connect(&clock, &KRFrameClock::framed, this, &KRWindowFrames::repaintWindows);
    hold(clock.isRunning());
}

void KRWindowFrames::hold(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    if (held) {
        qApp->installEventFilter(this);
        return;
    }
    qApp->removeEventFilter(this);
    due_.clear();
    repaintWindows();
}

void KRWindowFrames::repaintWindows()
{
    // The windows on screen, not every widget of the application sifted for
    // the top-level ones at every frame.
    for (QWindow *shown : QGuiApplication::topLevelWindows()) {
        QWidget *window = shown->isVisible() ? QWidget::find(shown->winId()) : nullptr;
        if (window && window->isVisible()) {
            if (held_)
                due_.insert(window);
            // Qt keeps one request a window waiting: this one, or the one
            // the frame's step made, which then goes through.
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }
}

bool KRWindowFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType()
        || !static_cast<QWidget *>(watched)->isWindow())
        return false;
    // Qt asks a window to repaint what was marked since its last repaint, and
    // asks no more until it has: a request between frames waits for the next.
    return !due_.remove(watched);
}

} // namespace ink
