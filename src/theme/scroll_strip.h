#pragma once

#include <QScrollArea>

class QHBoxLayout;
class QWheelEvent;

namespace ink {

// One row of controls that runs past its edge when its room is narrower than
// the row, and scrolls sideways with no bar drawn: a wheel turn over any part
// of it (a mouse's wheel or a touchpad's swipe, either way) moves the row,
// and a control that takes the keyboard focus comes into view. Every control
// keeps its full size; a row with room to spare is as wide as its room. A
// turn the row cannot follow any further goes on to what holds the strip.
// Left and Right walk the row's controls, where the control with the
// keyboard has no use for them.
class ScrollStrip : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollStrip(QWidget *parent = nullptr);

    // The row's layout: the owner sets its margins and spacing and adds the
    // controls.
    QHBoxLayout *row() const { return row_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void watch(QObject *object);
    // Moves the row by the turn; false when it cannot move that way.
    bool follow(const QWheelEvent &turn);
    // Moves the keyboard to the neighbouring control on the arrow `key`;
    // false for another key.
    bool walk(int key);

    QHBoxLayout *row_;
};

} // namespace ink
