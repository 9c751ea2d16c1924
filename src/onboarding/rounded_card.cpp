/*
 * Fills one rounded path and then strokes the same path, so fill and outline share their corners;
 * the painter keeps the antialiasing hint and the pen afterwards.
 */
#include "onboarding/rounded_card.h"

#include <QPainter>
#include <QPainterPath>

namespace ink {

void paintRoundedCard(QPainter &painter, const QRectF &box, qreal radius, const QColor &fill, const QPen &outline)
{
    // A stroke is centred on its path: a pen 1 wide moves the path in by 0.5, which keeps the
    // whole line within `box`.
    const qreal inset = outline.widthF() / 2;
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, fill);
    painter.setPen(outline);
    painter.drawPath(shape);
}

} // namespace ink
