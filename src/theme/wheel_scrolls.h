#pragma once

#include <QObject>

namespace ink {

// Lets the wheel scroll a sheet or a page past the controls in it. A slider,
// spin box or combo box under the pointer takes a wheel turn only while it has
// the keyboard focus; otherwise the turn scrolls whatever holds the control,
// and the control keeps its value. Such a control takes the focus from a click
// or the keyboard, never from the wheel.
class WheelScrolls : public QObject
{
    Q_OBJECT
public:
    // Installs the one instance on the application; later calls do nothing.
    static WheelScrolls &install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WheelScrolls();
};

} // namespace ink
