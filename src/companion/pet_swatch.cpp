/*
 * Draws a round colour button and limits its clicks to the circle. The on state and the click
 * action live in PetToggle; this class adds the colour, the size and the painting. sizeHint()
 * picks the side by brand style, and paintEvent() centres a circle of that size in the widget.
 */
#include "companion/pet_swatch.h"

#include <QPainter>
#include <QPainterPath>

#include "companion/pet_brand_style.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {
constexpr int dot = 24;
constexpr int brandDot = 28;
constexpr int gap = 2; // between the dot and the outer ring
} // namespace

PetSwatch::PetSwatch(const QColor &color, bool on, const QString &label, std::function<void()> action,
                     QWidget *parent)
    : PetToggle(on, std::move(action), parent), color_(color)
{
    setAccessibleName(label);
    setToolTip(label);
    // Half the side of the larger variant: (28 + 4) / 2 = 16.
    setProperty("focusRingRadius", (brandDot + 2 * gap) / 2);
}

QSize PetSwatch::sizeHint() const
{
    const int side = (PetBrandStyle::of(this) ? brandDot : dot) + 2 * gap;
    return QSize(side, side);
}

bool PetSwatch::hitButton(const QPoint &pos) const
{
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    // Tests the middle of the pixel rather than its top left corner, so the round edge is even on
    // all sides.
    return circle.contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void PetSwatch::paintEvent(QPaintEvent *)
{
    const PetBrandStyle::Ground g = PetBrandStyle::ground(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = QSizeF(sizeHint());
    const QRectF outer((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    const QRectF inner = outer.adjusted(gap, gap, -gap, -gap);

    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(inner);
    // The paper ring keeps the colour apart from whatever lies around it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(g.paper, 2));
    // Moved in by half the pen width, so the ring covers the rim of the dot and does not spill
    // into the gap.
    painter.drawEllipse(inner.adjusted(1, 1, -1, -1));

    // A ring of 2 fills the gap exactly; a ring of 1 leaves a thin space beside the dot.
    const qreal ring = isOn() ? 2 : 1;
    QColor ringColor = g.line;
    if (isOn())
        ringColor = g.dark ? colorFromHex(QStringLiteral("#F0544F")) : g.accent;
    painter.setPen(QPen(ringColor, ring));
    painter.drawEllipse(outer.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
}

} // namespace ink
