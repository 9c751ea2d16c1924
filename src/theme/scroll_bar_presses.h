#pragma once

#include <QObject>
#include <QPointer>

class QScrollBar;

namespace ink {

// Keeps the keyboard where it is when a scroll bar is pressed: its track, its
// arrows, its thumb. A bar takes no focus of its own, and Qt hands a click's
// focus on to the nearest widget around it that takes one, a scrolled list or
// column, where the keys the writer types next would go nowhere. The wheel
// already leaves the keyboard alone; so do the bars, in every window.
class ScrollBarPresses : public QObject
{
    Q_OBJECT
public:
    // Installs the one instance on the application; later calls do nothing.
    static ScrollBarPresses &install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScrollBarPresses();
    // The press goes on past the bar: the bar stands for nothing any longer.
    void release();

    // The bar being pressed, standing in for the control with the keyboard
    // until the press reaches it.
    QPointer<QScrollBar> pressed_;
};

} // namespace ink
