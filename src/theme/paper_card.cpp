/*
 * Fills and outlines one rounded path in the theme's paper and line colours.
 */
#include "theme/paper_card.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/theme.h"

namespace ink {

void paintPaperCard(QPainter &painter, const QRectF &bounds, qreal radius, const Theme &theme)
{
    QPainterPath shape;
    // Half a pixel in, the 1-pixel pen covers 0 to 1 instead of straddling the edge.
    shape.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, theme.paper);
    painter.strokePath(shape, QPen(theme.line, 1));
}

} // namespace ink
