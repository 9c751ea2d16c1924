/*
 * Frames a writing bar, painting its ground and rule and fading it as a whole. setFaded runs the
 * animation, and each of its steps, like the jump back, goes through applyOpacity, which keeps
 * opacity_ and the graphics effect in step.
 */
#include "write/bar_frame.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

BarFrame::BarFrame(QWidget *content, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    fade_.setDuration(fadeMs);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOpacity(value.toReal()); });
    ScrPaint::followTheme(this);
}

void BarFrame::setZen(bool zen)
{
    if (zen_ == zen)
        return;
    zen_ = zen;
    update();
}

void BarFrame::setFaded(bool faded)
{
    if (faded_ == faded)
        return;
    faded_ = faded;
    // Stopped first, or a fade under way would dim the bar again after the jump back to 1.
    fade_.stop();
    if (!faded) {
        applyOpacity(1);
        return;
    }
    fade_.setStartValue(opacity_);
    fade_.setEndValue(0.0);
    fade_.start();
}

void BarFrame::applyOpacity(qreal opacity)
{
    opacity_ = opacity;
    // At full opacity the effect goes, which spares painting through a pixmap. setGraphicsEffect
    // deletes the old one, so the next fade makes its own.
    if (opacity >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void BarFrame::paintEvent(QPaintEvent *)
{
    if (zen_)
        return;
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.fillRect(rect(), t.bg);
    p.fillRect(QRect(0, height() - 1, width(), 1), t.line);
}

} // namespace ink
