/*
 * Filters the events of the whole application for two kinds. As a widget is polished, a control
 * the wheel could focus loses that way of taking the focus. A wheel turn over a control without
 * the focus is then sent on to the viewport of the nearest scroll area around it, and the control
 * itself does not get it.
 */
#include "theme/wheel_scrolls.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace ink {

namespace {

WheelScrolls *instance = nullptr;

// A control whose value a wheel turn changes.
bool turnsWithTheWheel(const QWidget *widget)
{
    // A scroll bar is a QAbstractSlider too, but scrolling is its job, so it is left out.
    return (qobject_cast<const QAbstractSlider *>(widget) && !qobject_cast<const QScrollBar *>(widget))
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget);
}

// The control the wheel is over: the widget itself or one holding it (a spin
// box's text field), within its window.
QWidget *controlUnder(QWidget *widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (turnsWithTheWheel(widget))
            return widget;
    }
    return nullptr;
}

QAbstractScrollArea *scrollingHolder(QWidget *control)
{
    // Starts at the parent, so the control itself is not taken for its own holder, and stops at
    // the window.
    for (QWidget *up = control->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
            return area;
    }
    return nullptr;
}

} // namespace

WheelScrolls::WheelScrolls()
    : QObject(qApp)
{
    qApp->installEventFilter(this);
}

WheelScrolls &WheelScrolls::install()
{
    if (!instance)
        instance = new WheelScrolls;
    return *instance;
}

bool WheelScrolls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // WheelFocus is StrongFocus plus the wheel, so click and Tab still work. Other policies
        // stay as they were set.
        if (widget && turnsWithTheWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    QWidget *control = controlUnder(qobject_cast<QWidget *>(watched));
    // The focus may sit in a child, such as a spin box's text field; the control counts as focused
    // then too.
    if (!control || control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()))
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (QAbstractScrollArea *area = scrollingHolder(control)) {
        QWidget *viewport = area->viewport();
        // The event's own position is local to the watched widget, so it is mapped anew from the
        // global one for the viewport.
        QWheelEvent turn(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                         wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(viewport, &turn);
    }
    // Done even where no scroll area was found: the turn is then dropped rather than changing the
    // control's value.
    wheel->accept();
    return true;
}

} // namespace ink
