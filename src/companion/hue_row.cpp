#include "companion/hue_row.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "companion/pet_look_row.h"
#include "companion/pet_pen.h"

namespace ink {

namespace {
// Slider steps per degree: fine enough that a drag reads as continuous.
constexpr int stepsPerDegree = 10;
constexpr qint64 lastDegree = 359;
} // namespace

const QList<qint64> &HueRow::presets()
{
    static const QList<qint64> hues{265, 300, 335, 0, 22, 45, 95, 145, 180, 205, 230};
    return hues;
}

bool HueRow::lit(qint64 hue, qint64 preset)
{
    // Reduced first, so that no stored value can overflow the difference.
    const qint64 d = std::abs((hue % 360) - (preset % 360)) % 360;
    return std::min(d, 360 - d) < 7;
}

qint64 HueRow::storedHue(double position)
{
    if (std::isnan(position))
        return 0;
    return std::clamp<qint64>(std::llround(std::clamp(position, 0.0, double(lastDegree))), 0, lastDegree);
}

QColor HueRow::colorOf(qint64 hue)
{
    return petHSL(double(hue % 360), 62, 58, 1);
}

HueRow::HueRow(ScrBinding<qint64> hue, QWidget *parent) : QWidget(parent), choices_(std::move(hue))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QList<QWidget *> dots;
    for (const qint64 preset : presets())
        dots.append(choices_.swatch(colorOf(preset), QStringLiteral("color"),
                                    [preset](const qint64 &h) { return lit(h, preset); },
                                    [preset](qint64 &h) { h = preset; }));
    column->addWidget(new PetLookRow(tr("Color"), dots));

    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(0, int(lastDegree) * stepsPerDegree);
    // Keys and the wheel move whole degrees, which is what is stored.
    slider_->setSingleStep(stepsPerDegree);
    slider_->setPageStep(10 * stepsPerDegree);
    slider_->setMinimumWidth(200);
    slider_->setMaximumWidth(320);
    slider_->setAccessibleName(tr("Companion color"));
    connect(slider_, &QSlider::valueChanged, this, [this](int steps) {
        choices_.binding().set(storedHue(double(steps) / stepsPerDegree));
    });
    auto *shade = new PetLookRow(tr("Shade"), {slider_});
    column->addWidget(shade);
    refresh();
}

void HueRow::refresh()
{
    choices_.refresh();
    const qint64 hue = choices_.binding().get();
    // A drag in progress keeps its own position; the stored whole degree follows it.
    if (!slider_->isSliderDown()) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(int(std::clamp<qint64>(hue, 0, lastDegree)) * stepsPerDegree);
    }
    tint();
}

void HueRow::tint()
{
    QPalette palette = slider_->palette();
    palette.setColor(QPalette::Highlight, colorOf(choices_.binding().get()));
    slider_->setPalette(palette);
}

} // namespace ink
