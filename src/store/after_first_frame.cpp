/*
 * Delays a piece of work by watching the application's events for a window about to draw, with a
 * single-shot timer as fallback. Both paths end in run(), which lets the work happen once.
 */
#include "store/after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace ink {

AfterFirstFrame::AfterFirstFrame(std::function<void()> work, QObject *parent)
    : QObject(parent), work_(std::move(work))
{
    QCoreApplication::instance()->installEventFilter(this);
    fallback_.setSingleShot(true);
    fallback_.setInterval(longestWaitMs);
    connect(&fallback_, &QTimer::timeout, this, &AfterFirstFrame::run);
    fallback_.start();
}

bool AfterFirstFrame::eventFilter(QObject *, QEvent *event)
{
    // A window draws while it handles either of these: the work queues up
    // behind the drawing.
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so this event is handled before the work starts.
        QMetaObject::invokeMethod(this, &AfterFirstFrame::run, Qt::QueuedConnection);
    }
    return false;
}

void AfterFirstFrame::run()
{
    fallback_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // Emptying work_ first makes a second call, from the timer or the queue, do nothing.
    if (std::function<void()> work = std::exchange(work_, nullptr))
        work();
}

} // namespace ink
