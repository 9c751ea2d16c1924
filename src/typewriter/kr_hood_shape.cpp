/*
 * Fits the hood's two radii to the rectangle, then traces a closed outline clockwise from the left
 * side, with straight edges joined by one quadratic curve per corner.
 */
#include "typewriter/kr_hood_shape.h"

#include <algorithm>

namespace ink {

KRHoodShape::Reach KRHoodShape::reachIn(const QRectF &rect) const
{
    // In a 100 by 40 rectangle a topRadius of 60 gives 48 along and 38 down, so the top corners
    // need not be circular.
    return {std::min(0.48 * rect.width(), topRadius), std::min(0.95 * rect.height(), topRadius),
            std::min(0.5 * rect.height(), bottomRadius)};
}

QPainterPath KRHoodShape::path(const QRectF &r) const
{
    const Reach reach = reachIn(r);
    const double tx = reach.along, ty = reach.down, b = reach.bottom;
    QPainterPath path;
    path.moveTo(r.left(), r.top() + ty);
    path.quadTo(r.topLeft(), QPointF(r.left() + tx, r.top()));
    path.lineTo(r.right() - tx, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + ty));
    path.lineTo(r.right(), r.bottom() - b);
    path.quadTo(r.bottomRight(), QPointF(r.right() - b, r.bottom()));
    path.lineTo(r.left() + b, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - b));
    path.closeSubpath();
    return path;
}

}  // namespace ink
