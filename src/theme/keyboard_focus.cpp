#include "theme/keyboard_focus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>

#include "theme/keyboard_panes.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

KeyboardFocus *instance = nullptr;

// The gap between a control and a ring drawn around it.
constexpr int ringGap = 1;

// The ring, drawn above everything else in its parent (the window, or the
// ancestor holding a ring with a margin): around the control where there is
// room, else just inside its edge. It covers only what shows, so a control
// scrolled half out of view has its ring cut at the same edge.
class Ring : public QWidget
{
public:
    explicit Ring(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // `ring` is the ring's whole rectangle and `shown` the visible part of
    // it, both in the coordinates of the ring's parent; `inside` when it lies
    // on the control itself.
    void surround(const QRect &ring, const QRect &shown, qreal radius, bool inside)
    {
        ring_ = ring.translated(-shown.topLeft());
        radius_ = radius;
        inside_ = inside;
        setGeometry(shown);
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = KeyboardFocus::ringWidth;
        const QRectF outer = QRectF(ring_).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setBrush(Qt::NoBrush);
        if (inside_) {
            // A hairline of paper inside the accent keeps the ring apart from
            // a control filled with the accent itself.
            QColor halo = t.paper;
            halo.setAlphaF(0.9f);
            p.setPen(QPen(halo, 1));
            const qreal inner = w / 2 + 0.5;
            p.drawRoundedRect(outer.adjusted(inner, inner, -inner, -inner), qMax(radius_ - w, 0.0),
                              qMax(radius_ - w, 0.0));
        }
        p.setPen(QPen(t.accent, w));
        p.drawRoundedRect(outer, radius_, radius_);
    }

private:
    QRect ring_;
    qreal radius_ = 6;
    bool inside_ = false;
};

// The menu bar marks its own item while the keyboard walks it, as does a
// control that draws its own focus on a part of itself.
bool wearsRing(const QWidget *widget)
{
    return widget && !widget->isWindow() && !qobject_cast<const QMenuBar *>(widget)
        && !widget->property("drawsOwnFocus").toBool();
}

bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// A dialog with a default button presses it on Return wherever the focus is
// (a check, a picker, a tile), as it does from a text field.
bool dialogAnswersReturn(const QWidget *widget)
{
    if (!qobject_cast<const QDialog *>(widget->window()))
        return false;
    const QList<QPushButton *> buttons = widget->window()->findChildren<QPushButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton *push) { return push->isDefault() && push->isVisible(); });
}

// Return and Enter press a focused button, except a dialog's push button,
// which answers them itself as the default button does, and any button of a
// dialog that has a default one.
bool pressesOnReturn(QObject *watched)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->isEnabled())
        return false;
    auto *push = qobject_cast<QPushButton *>(button);
    return !(push && (push->autoDefault() || push->isDefault())) && !dialogAnswersReturn(button);
}

// The pane a control lies in: the nearest scrolled view or keyboard pane
// around it, else its window. What floats over the pane, as an inspector over
// the page, floats over the ring too.
QWidget *paneAround(const QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
        if ((scroll && scroll->viewport() == up) || KeyboardPanes::isPane(up))
            return up;
    }
    return control->window();
}

} // namespace

KeyboardFocus::KeyboardFocus()
    : QObject(qApp)
{
    qApp->installEventFilter(this);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] {
        if (ring_)
            ring_->update();
    });
}

KeyboardFocus &KeyboardFocus::install()
{
    if (!instance)
        instance = new KeyboardFocus;
    return *instance;
}

QWidget *KeyboardFocus::ringTarget()
{
    if (!instance || !instance->ring_ || instance->ring_->isHidden())
        return nullptr;
    return instance->focus_;
}

QWidget *KeyboardFocus::ring()
{
    return instance ? instance->ring_.data() : nullptr;
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget != QApplication::focusWidget())
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            byKeyboard_ = true;
        else if (reason == Qt::MouseFocusReason)
            byKeyboard_ = false;
        follow(widget, byKeyboard_);
        break;
    }
    case QEvent::FocusOut:
        if (watched == focus_ && !QApplication::focusWidget())
            follow(nullptr, byKeyboard_);
        break;
    case QEvent::MouseButtonPress:
        // A press on the control that has the focus moves nothing, yet the
        // writer is on the mouse now: a ring the keyboard (or a sheet, for
        // its default button) put there goes, and the focus that comes back
        // when the sheet closes brings none.
        if (byKeyboard_) {
            byKeyboard_ = false;
            follow(QApplication::focusWidget(), false);
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto modifiers = static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier
            && pressesOnReturn(watched)) {
            static_cast<QAbstractButton *>(watched)->click();
            return true;
        }
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (focus_ && watched->isWidgetType() && watched != ring_) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == focus_ || widget->isAncestorOf(focus_))
                place();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::follow(QWidget *focus, bool byKeyboard)
{
    const bool shows = wearsRing(focus) && (byKeyboard || isTextField(focus));
    focus_ = shows ? focus : nullptr;
    place();
}

void KeyboardFocus::place()
{
    // Making, moving and showing the ring lays out the panes around it, and
    // a control their layouts move asks for its ring again. That asking
    // waits until this placing is done: it could otherwise delete the very
    // ring being shown, for a host that the move made roomier.
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    const QScopedValueRollback<bool> placing(placing_, true);
    do {
        placeAgain_ = false;
        placeOnce();
    } while (placeAgain_);
}

void KeyboardFocus::placeOnce()
{
    if (!focus_ || !focus_->isVisible()) {
        if (ring_)
            ring_->hide();
        return;
    }
    const QVariant margin = focus_->property("focusRingMargin");
    const int outset = ringWidth + (margin.isValid() ? margin.toInt() : ringGap);
    // A control with a margin of its own, as a page filling its scrolled
    // view, wears the ring in the nearest ancestor within its keyboard pane
    // that has room for it there, under whatever floats over that ancestor;
    // any other in its pane, over everything else in the pane.
    QWidget *host = paneAround(focus_);
    bool roomy = false;
    if (margin.isValid()) {
        for (QWidget *up = focus_->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
            const QRect inUp(focus_->mapTo(up, QPoint(0, 0)), focus_->size());
            if (up->rect().contains(inUp.adjusted(-outset, -outset, outset, outset))) {
                host = up;
                roomy = true;
                break;
            }
            if (KeyboardPanes::isPane(up))
                break;
        }
    }
    if (!ring_ || ring_->parentWidget() != host) {
        delete ring_;
        ring_ = new Ring(host);
    }
    // The room the control's ancestors up to its pane leave in view (those
    // above the pane cut the ring themselves); a ring with a margin floats
    // over those between the control and its roomy host.
    const QRect target(focus_->mapTo(host, QPoint(0, 0)), focus_->size());
    QRect room = host->rect();
    if (!roomy) {
        for (QWidget *up = focus_->parentWidget(); up && up != host; up = up->parentWidget())
            room &= QRect(up->mapTo(host, QPoint(0, 0)), up->size());
    }
    const QRect around = target.adjusted(-outset, -outset, outset, outset);
    const bool inside = !room.contains(around);
    const QVariant asked = focus_->property("focusRingRadius");
    const qreal radius = asked.isValid() ? asked.toReal() : 6;
    const QRect ring = inside ? target : around;
    static_cast<Ring *>(ring_.data())->surround(ring, ring & room, inside ? radius : radius + outset, inside);
}

} // namespace ink
