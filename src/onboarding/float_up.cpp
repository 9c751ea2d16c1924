/*
 * Drives a single progress value from 0 to 1 with an animation that the first show starts. Each
 * step repaints, and painting derives both height and opacity from that value.
 */
#include "onboarding/float_up.h"

#include <QPainter>

#include "onboarding/onb_palette.h"

namespace ink {

FloatUp::FloatUp(const QString &text, const QFont &font, qreal scale, QWidget *parent)
    : QWidget(parent), text_(text), font_(font), scale_(scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    rise_.setStartValue(0.0);
    rise_.setEndValue(1.0);
    rise_.setDuration(riseMs);
    rise_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&rise_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        up_ = value.toReal();
        update();
    });
}

void FloatUp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again while rising or afterwards, it does not start over.
    if (rise_.state() == QAbstractAnimation::Stopped && up_ == 0)
        rise_.start();
}

void FloatUp::paintEvent(QPaintEvent *)
{
    if (up_ >= 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(1 - up_);
    painter.setFont(font_);
    painter.setPen(OnbPalette::accent(Brand::of(this)));
    // Halfway, at scale 1, this gives 20 + 70 * 0.5 = 55, drawn at half opacity.
    const qreal lift = (startLift + (endLift - startLift) * up_) * scale_;
    painter.drawText(QRectF(rect()).translated(0, -lift), Qt::AlignCenter, text_);
}

} // namespace ink
