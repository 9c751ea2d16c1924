#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ink {

// Lets the keyboard reach every control of the application. Once installed it
// draws a ring in the look's accent around the control that has the focus
// (after the keyboard moved it there, until the mouse is pressed, and always
// around a text field), and
// makes Return and Enter press a focused button as Space does (in a dialog
// with a default button, Return presses that one). The ring stays within the
// pane of its control (the scrolled view or keyboard pane around it), under
// whatever floats over that pane.
//
// A control may ask for rounder corners with the property "focusRingRadius",
// or for no ring with "drawsOwnFocus" when it marks the focused part itself.
// One that fills its container to the edge, as a page of text, may ask with
// "focusRingMargin" for the ring that many points away, in the nearest
// ancestor with room for it and under whatever floats over that ancestor.
class KeyboardFocus : public QObject
{
    Q_OBJECT
public:
    // Installs the one instance on the application; later calls do nothing.
    static KeyboardFocus &install();

    // The ring as it stands: the widget it surrounds (null when none shows).
    static QWidget *ringTarget();
    // The drawn ring itself, a child of the focused control's pane (or of
    // the ancestor within it holding a ring with a margin).
    static QWidget *ring();

    static constexpr int ringWidth = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardFocus();
    void follow(QWidget *focus, bool byKeyboard);
    void place();
    void placeOnce();

    QPointer<QWidget> focus_;
    QPointer<QWidget> ring_;
    bool byKeyboard_ = false;
    bool placing_ = false;
    bool placeAgain_ = false;
};

} // namespace ink
