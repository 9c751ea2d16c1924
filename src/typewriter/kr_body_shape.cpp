/*
 * Builds outlines with separate top and bottom corner radii: path() shrinks the rect by the inset,
 * limits the radii to what fits, and passes both to unevenRoundedRect, which itself only raises
 * negative radii to zero.
 */
#include "typewriter/kr_body_shape.h"

#include <algorithm>

namespace ink {

QRectF KRBodyShape::insetRect(const QRectF &rect) const
{
    return rect.adjusted(inset, inset, -inset, -inset);
}

KRBodyShape::Radii KRBodyShape::radiiIn(const QRectF &rect) const
{
    const QRectF r = insetRect(rect);
    // Half the shorter side stops corners overlapping: in 100 by 20 after the inset, a radius of
    // 16 becomes 10. An inset that turns the size negative gives 0.
    const double limit = std::max(0.0, std::min(r.width() / 2, r.height() / 2));
    return {std::min(top, limit), std::min(bottom, limit)};
}

QPainterPath KRBodyShape::path(const QRectF &rect) const
{
    const Radii radii = radiiIn(rect);
    return unevenRoundedRect(insetRect(rect), radii.top, radii.bottom);
}

KRBodyShape KRBodyShape::insetBy(double amount) const
{
    KRBodyShape copy = *this;
    // Insets add up, 2 then 3 making 5, while the radii stay unchanged.
    copy.inset += amount;
    return copy;
}

QPainterPath unevenRoundedRect(const QRectF &r, double top, double bottom)
{
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0)
        return path;
    const double t = std::max(0.0, top);
    const double b = std::max(0.0, bottom);
    path.moveTo(r.left() + t, r.top());
    path.lineTo(r.right() - t, r.top());
    // Qt counts angles counter-clockwise from three o'clock, so -90 sweeps clockwise, from the
    // corner's top to its right.
    path.arcTo(QRectF(r.right() - 2 * t, r.top(), 2 * t, 2 * t), 90, -90);
    path.lineTo(r.right(), r.bottom() - b);
    path.arcTo(QRectF(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
    path.lineTo(r.left() + b, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
    path.lineTo(r.left(), r.top() + t);
    path.arcTo(QRectF(r.left(), r.top(), 2 * t, 2 * t), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace ink
