#include "theme/scroll_bar_presses.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

namespace ink {

namespace {

ScrollBarPresses *instance = nullptr;

bool isPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

// The scroll bar a press on `window` lands on, if it lands on one.
QScrollBar *barUnder(QWindow *window, const QMouseEvent &press)
{
    if (QApplication::activePopupWidget())
        return nullptr; // the open menu takes the press
    QWidget *top = QWidget::find(window->winId());
    QWidget *under = top ? top->childAt(press.position().toPoint()) : nullptr;
    return qobject_cast<QScrollBar *>(under);
}

} // namespace

ScrollBarPresses::ScrollBarPresses()
    : QObject(qApp)
{
    qApp->installEventFilter(this);
}

ScrollBarPresses &ScrollBarPresses::install()
{
    if (!instance)
        instance = new ScrollBarPresses;
    return *instance;
}

void ScrollBarPresses::release()
{
    if (QScrollBar *bar = pressed_.data())
        bar->setFocusProxy(nullptr);
    pressed_.clear();
}

bool ScrollBarPresses::eventFilter(QObject *watched, QEvent *event)
{
    if (!isPress(event))
        return false;
    if (watched == pressed_) {
        // Qt has looked for a widget to give the press's focus to, and met the
        // keyboard's control at the bar: it stays there.
        release();
        return false;
    }
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || !event->spontaneous())
        return false;
    release();
    QScrollBar *bar = barUnder(window, *static_cast<QMouseEvent *>(event));
    QWidget *keys = QApplication::focusWidget();
    if (!bar || !keys || keys->window() != bar->window() || bar->focusProxy())
        return false;
    // Qt walks out from the widget pressed to the first that takes a click's
    // focus, and stops at one whose focus proxy already has the focus.
    pressed_ = bar;
    bar->setFocusProxy(keys);
    return false;
}

} // namespace ink
