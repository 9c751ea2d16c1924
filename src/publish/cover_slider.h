#pragma once

#include "theme/scr_binding.h"

#include <QWidget>

class QLabel;
class QSlider;

namespace ink {

// A label above a slider over a range in fixed steps. The slider moves over
// whole steps, so a value written is always a round multiple of the step
// (0.06, never 0.060000000000000005), at every step while it is dragged.
class CoverSlider : public QWidget
{
    Q_OBJECT
public:
    CoverSlider(const QString &label, ScrBinding<double> value, double low, double high, double step,
                QWidget *parent = nullptr);
    QSlider *slider() const { return slider_; }
    // The value the slider's position stands for.
    double valueAt(int position) const;
    void refresh();

private:
    void applyTheme();

    ScrBinding<double> value_;
    double low_, high_, step_;
    QLabel *label_;
    QSlider *slider_;
};

} // namespace ink
