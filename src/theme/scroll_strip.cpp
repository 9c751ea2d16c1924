#include "theme/scroll_strip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace ink {

namespace {

// Room kept beside a control that scrolls into view, for its focus ring and
// a glimpse of its neighbour.
constexpr int focusRoom = 12;

// A wheel reports eighths of a degree, 120 to a notch.
constexpr int notch = 120;

} // namespace

ScrollStrip::ScrollStrip(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The controls take the focus, never the strip around them.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    row_ = new QHBoxLayout(content);
    setWidget(content);
    // The strip shows what lies under it: a bar's ground, a sheet's panel.
    content->setAutoFillBackground(false);
    // A turn over a control reaches the control first; the strip watches
    // every widget of its row so that the turn moves the row instead.
    watch(content);
}

QSize ScrollStrip::sizeHint() const
{
    return widget()->sizeHint();
}

QSize ScrollStrip::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool ScrollStrip::event(QEvent *event)
{
    // The row asked for another size: so does the strip, for its height.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::event(event);
}

void ScrollStrip::watch(QObject *object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

bool ScrollStrip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::Wheel:
        if (follow(*static_cast<QWheelEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        // An arrow walks the row's controls, stopping at its ends. A button
        // would take it on through the window's tab order, out of the row;
        // other controls have it first, as a segmented control's segments
        // do, and leave it to the row when they have no use for it.
        if ((watched == widget() || qobject_cast<QAbstractButton *>(watched))
            && walk(static_cast<QKeyEvent *>(event)->key()))
            return true;
        break;
    case QEvent::FocusIn:
        // A click lands on what the pointer shows: the row stays where it is
        // under the pointer.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            ensureWidgetVisible(static_cast<QWidget *>(watched), focusRoom, 0);
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool ScrollStrip::walk(int key)
{
    const bool forward = key == Qt::Key_Right;
    if (!forward && key != Qt::Key_Left)
        return false;
    QWidget *from = QApplication::focusWidget();
    QWidget *row = widget();
    if (!from || !row->isAncestorOf(from))
        return false;
    // The row's controls in the order Tab takes; the walk stops at its ends.
    for (QWidget *to = forward ? from->nextInFocusChain() : from->previousInFocusChain(); to && to != from;
         to = forward ? to->nextInFocusChain() : to->previousInFocusChain()) {
        if (!row->isAncestorOf(to))
            return true;
        if (to->isVisible() && to->isEnabled() && (to->focusPolicy() & Qt::TabFocus)) {
            to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void ScrollStrip::wheelEvent(QWheelEvent *event)
{
    event->setAccepted(follow(*event));
}

bool ScrollStrip::follow(const QWheelEvent &turn)
{
    // A touchpad tells the distance in pixels; a notch of a wheel moves the
    // row as far as it moves a list, a few steps of the bar.
    const bool pixels = !turn.pixelDelta().isNull();
    const QPoint delta = pixels ? turn.pixelDelta() : turn.angleDelta();
    const int along = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar *bar = horizontalScrollBar();
    const int distance = pixels ? along : along * bar->singleStep() * QApplication::wheelScrollLines() / notch;
    const int to = std::clamp(bar->value() - distance, bar->minimum(), bar->maximum());
    if (to == bar->value())
        return false;
    bar->setValue(to);
    return true;
}

} // namespace ink
