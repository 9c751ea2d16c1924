/*
 * Shows progress as a capsule filled from the left. The setters store a value and ask for a
 * repaint only when it differs; paintEvent then centres the track in the widget, gets the fill's
 * width from fillWidth and lays the pause mark over both.
 */
#include "companion/pet_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "companion/rewards_paint.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

PetBar::PetBar(double frac, qreal height, double minFrac, bool paused, QWidget *parent)
    : QWidget(parent), frac_(frac), height_(height), minFrac_(minFrac), paused_(paused)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ScrPaint::followTheme(this);
}

void PetBar::setFrac(double frac)
{
    if (frac == frac_)
        return;
    frac_ = frac;
    update();
}

void PetBar::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    update();
}

qreal PetBar::fillWidth(qreal width, qreal height, double frac, double minFrac)
{
    // NaN reads as no progress.
    if (!(frac > 0) && minFrac == 0)
        return 0;
    // The NaN test has to come before std::min and std::max, which would pass a NaN through in
    // this argument order. minFrac is applied last and lifts low progress: 0 with a minFrac of
    // 0.05 is shown as 0.05.
    const double shown = std::max(std::min(std::isnan(frac) ? 0.0 : frac, 1.0), minFrac);
    // The fill is at least as wide as it is high, so the capsule keeps its round ends: at width
    // 100, height 6 and 0.02 the result is 6, not 2.
    return std::max(width * shown, height);
}

QSize PetBar::sizeHint() const
{
    return QSize(120, int(std::ceil(height_)));
}

QSize PetBar::minimumSizeHint() const
{
    return QSize(int(std::ceil(height_)), int(std::ceil(height_)));
}

void PetBar::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget may be taller than the bar, as sizeHint rounds up: a height_ of 5.5 in a widget
    // of 6 starts at 0.25.
    const QRectF track(0, (height() - height_) / 2, width(), height_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(t.line, 0.7));
    painter.drawPath(RewardsPaint::capsule(track));
    const qreal fill = fillWidth(track.width(), height_, frac_, minFrac_);
    if (fill > 0) {
        const QRectF done(track.left(), track.top(), fill, track.height());
        painter.setBrush(RewardsPaint::gradAcross(done, t.grad));
        painter.drawPath(RewardsPaint::capsule(done));
    }
    if (paused_) {
        painter.setFont(systemFont(6));
        painter.setPen(t.muted);
        painter.drawText(track.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("\u275A\u275A"));
    }
}

} // namespace ink
