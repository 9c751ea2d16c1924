#include "platform/app_presence.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qevent.h>

namespace ink {

AppPresence &AppPresence::shared()
{
    static AppPresence presence;
    return presence;
}

AppPresence::AppPresence()
    // Without a GUI application (the logic's own tests) nothing is on screen
    // to stop, and clocks run as they are asked to.
    : active_(!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
              || QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool AppPresence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationStateChange) {
        const bool active =
            static_cast<QApplicationStateChangeEvent *>(event)->applicationState() == Qt::ApplicationActive;
        if (active != active_) {
            active_ = active;
            emit activeChanged(active);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppPresence::runWhileActive(QTimer &timer, bool wanted) const
{
    if (wanted && active_) {
        if (!timer.isActive())
            timer.start();
    } else {
        timer.stop();
    }
}

} // namespace ink
