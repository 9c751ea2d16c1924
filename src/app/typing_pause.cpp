#include "app/typing_pause.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace ink {

TypingPause::TypingPause(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TypingPause::~TypingPause()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

int TypingPause::msUntilPause(int pauseMs) const
{
    if (!sinceKey_.isValid())
        return 0;
    // With a pause of 1000 and the last key 300 ms ago, 700 is left.
    return int(std::max<qint64>(0, pauseMs - sinceKey_.elapsed()));
}

bool TypingPause::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        sinceKey_.start();
    return QObject::eventFilter(watched, event);
}

} // namespace ink
