/*
 * Throws a set of random paper pieces when shown and draws them as a function of the time since
 * then. The pieces keep only their starting values: paintAt() works out each position from the
 * elapsed milliseconds, so a late or dropped tick does not slow the burst. The timer merely asks
 * for repaints.
 */
#include "companion/pet_confetti.h"

#include "platform/random_source.h"
#include "platform/system_appearance.h"
#include "theme/color_from_hex.h"

#include <QPainter>
#include <cmath>

namespace ink {

PetConfetti::PetConfetti(qint64 count, QWidget *parent) : QWidget(parent), count_(count)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    timer_.setInterval(16); // once per display frame
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (clock_.elapsed() >= lifetimeMs)
            timer_.stop();
        // Also asked for after the last tick: that repaint draws no pieces and so clears the final
        // ones.
        update();
    });
}

const QList<QColor> &PetConfetti::colors()
{
    static const QList<QColor> list{colorFromHex(QStringLiteral("#ff4d6d")), colorFromHex(QStringLiteral("#ff9e3d")),
                                    colorFromHex(QStringLiteral("#f7cf2d")), colorFromHex(QStringLiteral("#2fd27d")),
                                    colorFromHex(QStringLiteral("#33b5ff")), colorFromHex(QStringLiteral("#7a4dff")),
                                    colorFromHex(QStringLiteral("#ff4dc4"))};
    return list;
}

double PetConfetti::fadeAt(double ms)
{
    // Fades evenly over the lifetime: 600 ms gives 0.75, 1200 ms gives 0.5.
    return ms >= lifetimeMs ? 0 : std::max(0.0, 1 - ms / lifetimeMs);
}

void PetConfetti::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing starts a new burst. Emptied before the early return, so that without motion no
    // pieces of an earlier showing are left to paint.
    parts_.clear();
    if (count_ <= 0 || SystemAppearance::shared().reduceMotion())
        return;
    for (qint64 i = 0; i < count_; ++i) {
        Part part;
        part.x0 = (RandomSource::unit() - 0.5) * 240;
        part.vx = (RandomSource::unit() - 0.5) * 16;
        // Negative is upwards: each piece starts by rising, until the fall in paintAt() outweighs
        // it.
        part.vy = -5 - 15 * RandomSource::unit();
        part.r = 4 + 7 * RandomSource::unit();
        part.c = colors().at(RandomSource::below(colors().size()));
        part.a = RandomSource::unit() * 6;
        part.va = (RandomSource::unit() - 0.5) * 0.35;
        parts_.append(part);
    }
    clock_.start();
    timer_.start();
}

void PetConfetti::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

void PetConfetti::paintAt(QPainter &painter, double ms) const
{
    if (ms >= lifetimeMs || parts_.isEmpty())
        return;
    const double fade = fadeAt(ms);
    const double f = ms / (1000.0 / 60);
    // Speeds are per frame at 60 a second. Sideways speed loses a hundredth each frame, and this
    // is the sum 1 + 0.99 + 0.99² and so on; the fall adds 0.38 more each frame. At 500 ms, f is
    // 30, drift about 26 and fall 0.38 * 465 = 176.7.
    const double drift = (1 - std::pow(0.99, f)) / 0.01;
    const double fall = 0.38 * f * (f + 1) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Part &part : parts_) {
        painter.save();
        painter.translate(width() / 2.0 + part.x0 + part.vx * drift, 0.38 * height() + part.vy * f + fall);
        // The angle is kept in radians, while the painter turns in degrees.
        painter.rotate((part.a + part.va * f) * 180 / M_PI);
        painter.setOpacity(fade);
        painter.fillRect(QRectF(-part.r / 2, -part.r / 4, part.r, part.r / 2), part.c);
        painter.restore();
    }
}

void PetConfetti::paintEvent(QPaintEvent *)
{
    if (!clock_.isValid())
        return;
    QPainter painter(this);
    paintAt(painter, double(clock_.elapsed()));
}

} // namespace ink
