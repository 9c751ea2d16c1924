#pragma once

#include <QWidget>
#include <functional>

#include "theme/scr_binding.h"

namespace ink {

// Up and down arrows stepping a whole number, with an optional label beside
// them. It writes only when the user steps: showing a value outside its range
// writes nothing (unlike a spin box, which would clamp it at once).
class ScrStepper : public QWidget
{
    Q_OBJECT
public:
    ScrStepper(ScrBinding<qint64> value, qint64 minimum, qint64 maximum, qint64 step, QWidget *parent = nullptr);

    // The text beside the arrows for a value; none: the arrows alone.
    void setLabel(std::function<QString(qint64)> label);
    // Draws the stepper in a field box (paper ground, line border).
    void setBoxed(bool boxed);

    QString labelText() const;
    bool canStepUp() const;
    bool canStepDown() const;
    // One step up (+1) or down (-1), as a click on an arrow does.
    void stepBy(int direction);
    // Redraws after the bound value changed elsewhere.
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect arrowsRect() const;
    QMargins padding() const;

    ScrBinding<qint64> value_;
    qint64 minimum_;
    qint64 maximum_;
    qint64 step_;
    std::function<QString(qint64)> label_;
    bool boxed_ = false;
};

} // namespace ink
