#pragma once

#include <QWidget>

#include "companion/look_choices.h"

class QSlider;

namespace ink {

// The colour of a companion drawn in one colour: preset dots and a slider
// for every shade in between, bound to a hue in whole degrees.
class HueRow : public QWidget
{
    Q_OBJECT
public:
    explicit HueRow(ScrBinding<qint64> hue, QWidget *parent = nullptr);

    void refresh();
    QSlider *slider() const { return slider_; }

    static const QList<qint64> &presets();
    // A preset's dot is lit when the hue lies within 6 degrees of it around the circle.
    static bool lit(qint64 hue, qint64 preset);
    // The whole degree a slider position stores: the nearest, halves away from zero, kept in 0 to 359.
    static qint64 storedHue(double position);
    // The companion colour of a hue.
    static QColor colorOf(qint64 hue);

private:
    void tint();

    LookChoices<qint64> choices_;
    QSlider *slider_;
};

} // namespace ink
