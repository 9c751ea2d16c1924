/*
 * Binds a whole-number QSlider to a double. Moving the slider writes valueAt of its position
 * through the binding; refresh goes the other way, reading the binding and placing the slider
 * without writing back. The constructor sets the range before it connects valueChanged, so the
 * setup itself writes nothing.
 */
#include "publish/cover_slider.h"

#include "theme/font_family.h"
#include "theme/theme_context.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace ink {

CoverSlider::CoverSlider(const QString &label, ScrBinding<double> value, double low, double high, double step,
                         QWidget *parent)
    : QWidget(parent), value_(std::move(value)), low_(low), high_(high), step_(step)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    label_ = new QLabel(label, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(systemFont(12.5));
    column->addWidget(label_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setAccessibleName(label);
    // From 0.5 to 2 in steps of 0.25 the positions are 0 to 6. The step must not be zero.
    slider_->setRange(0, int(std::lround((high - low) / step)));
    slider_->setSingleStep(1);
    slider_->setPageStep(std::max(1, slider_->maximum() / 10));
    column->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) { value_.set(valueAt(position)); });
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &CoverSlider::applyTheme);
    applyTheme();
    refresh();
}

double CoverSlider::valueAt(int position) const
{
    // Rounded to the decimals of the step, so no binary residue is stored.
    int decimals = 0;
    // Finds how many decimals make the step whole, up to 6: 0.05 gives 2, so position 3 from a low
    // of 0 gives 0.15, not 0.15000000000000002.
    while (decimals < 6 && std::abs(step_ * std::pow(10, decimals) - std::round(step_ * std::pow(10, decimals))) > 1e-9)
        ++decimals;
    const double scale = std::pow(10, decimals);
    return std::clamp(std::round((low_ + position * step_) * scale) / scale, low_, high_);
}

void CoverSlider::refresh()
{
    const double value = value_.get();
    // lround has no defined result for NaN, so a value that is not finite shows as the low end.
    const int position = std::isfinite(value) ? int(std::lround((std::clamp(value, low_, high_) - low_) / step_)) : 0;
    // Without the blocker, setValue would write the value rounded to a step back into the binding.
    const QSignalBlocker blocker(slider_);
    slider_->setValue(position);
}

void CoverSlider::applyTheme()
{
    const Theme &t = ThemeContext::current();
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, t.muted);
    label_->setPalette(palette);
    QPalette track = slider_->palette();
    track.setColor(QPalette::Highlight, t.accent);
    slider_->setPalette(track);
}

} // namespace ink
