/*
 * Draws the row of slide dots and moves the wide form from one dot to another. `setCurrent` notes
 * the old and new index and restarts the glide, whose values go into `progress_`; `paintEvent`
 * turns them into a width and a colour for each dot.
 */
#include "onboarding/tour_dots.h"

#include <QPainter>
#include <algorithm>

#include "onboarding/onb_palette.h"
#include "theme/brand.h"

namespace ink {

namespace {
constexpr int glideMs = 350;

} // namespace

// Old and new index start equal and `progress_` starts at 1, so the current dot is wide from the
// first paint without a glide.
TourDots::TourDots(int count, int current, QWidget *parent)
    : QWidget(parent), count_(count), current_(current), from_(current)
{
    setObjectName(QStringLiteral("tourDots"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    glide_.setStartValue(0.0);
    glide_.setEndValue(1.0);
    glide_.setDuration(glideMs);
    glide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        progress_ = value.toReal();
        update();
    });
    setAccessibleName(tr("Slide %1 of %2").arg(current + 1).arg(count));
}

void TourDots::setCurrent(int current)
{
    if (current == current_)
        return;
    // The old index must be saved before it is overwritten, as the dot there is the one that
    // shrinks.
    from_ = current_;
    current_ = current;
    progress_ = 0;
    setAccessibleName(tr("Slide %1 of %2").arg(current + 1).arg(count_));
    // Starting a running animation does nothing, so it is stopped first; a quick second change
    // then glides from 0 again.
    glide_.stop();
    glide_.start();
}

QSize TourDots::sizeHint() const
{
    // Six dots take 20 + 5 × 7 + 5 × 7 = 90 by 7. This holds during a glide as well, because the
    // growing and the shrinking dot share the extra 13.
    return {currentWidth + (count_ - 1) * dotWidth + (count_ - 1) * gap, dotHeight};
}

void TourDots::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // How far each dot has grown into the wide red form.
    const auto share = [this](int i) {
        const qreal arriving = i == current_ ? progress_ : 0;
        const qreal leaving = i == from_ && from_ != current_ ? 1 - progress_ : 0;
        return std::clamp(arriving + leaving, 0.0, 1.0);
    };
    qreal x = 0;
    for (int i = 0; i < count_; ++i) {
        const qreal t = share(i);
        const qreal w = dotWidth + (currentWidth - dotWidth) * t;
        p.setBrush(mixColors(OnbPalette::hairline(brand), Brand::red(), t));
        p.drawRoundedRect(QRectF(x, 0, w, dotHeight), dotHeight / 2.0, dotHeight / 2.0);
        x += w + gap;
    }
}

} // namespace ink
