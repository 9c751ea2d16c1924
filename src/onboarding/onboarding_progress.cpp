/*
 * Draws progress through a run of steps as a rounded bar. setStep stores the goal in target_ at
 * once, while shown_ trails behind it through the glide; paintEvent draws shown_ and fillWidth
 * answers from target_.
 */
#include "onboarding/onboarding_progress.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "onboarding/onb_palette.h"

namespace ink {

namespace {
// Wider than the bar is high, so both rounded ends, 3 pixels each, fit even at the smallest fill.
constexpr qreal minFill = 8;
} // namespace

OnboardingProgress::OnboardingProgress(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingProgress"));
    setFixedHeight(barHeight);
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    glide_.setDuration(500);
    glide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        shown_ = value.toReal();
        update();
    });
}

void OnboardingProgress::setStep(int index, int count, bool animated)
{
    const qreal fraction = count > 0 ? qreal(index + 1) / count : 0;
    setAccessibleName(tr("Step %1 of %2").arg(index + 1).arg(count));
    // While a glide runs, a repeated step still goes through, so an unanimated call can end it at
    // once.
    if (fraction == target_ && glide_.state() != QAbstractAnimation::Running)
        return;
    target_ = fraction;
    glide_.stop();
    if (!animated) {
        shown_ = fraction;
        update();
        return;
    }
    // Starting from the length now drawn keeps the bar from jumping when a step arrives mid-glide.
    glide_.setStartValue(shown_);
    glide_.setEndValue(fraction);
    glide_.start();
}

qreal OnboardingProgress::fillWidth() const
{
    // A bar 60 wide at step 1 of 10 would give 6, which is raised to 8.
    return std::max(width() * target_, minFill);
}

void OnboardingProgress::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = barHeight / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(track, OnbPalette::hairline(brand));
    const QRectF fill(0, 0, std::max(width() * shown_, minFill), barHeight);
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(0, Brand::red());
    gradient.setColorAt(1, Brand::copper());
    QPainterPath bar;
    bar.addRoundedRect(fill, r, r);
    p.fillPath(bar, gradient);
}

} // namespace ink
