#pragma once

#include <QPainterPath>
#include <QRectF>

namespace ink {

// The outline of a typewriter casing: a rectangle whose two top corners share
// one radius and whose two bottom corners share another.
struct KRBodyShape {
    double top = 0;
    double bottom = 0;
    double inset = 0;  // drawn this far inside the rectangle it is given

    struct Radii {
        double top;
        double bottom;
    };

    // The rectangle the outline follows and its corner radii, each limited to
    // half the rectangle's width and height.
    QRectF insetRect(const QRectF &rect) const;
    Radii radiiIn(const QRectF &rect) const;
    QPainterPath path(const QRectF &rect) const;
    // A copy drawn `amount` further inside.
    KRBodyShape insetBy(double amount) const;
};

// A rectangle with top corners of radius `top` and bottom corners of radius
// `bottom`, both taken as given.
QPainterPath unevenRoundedRect(const QRectF &rect, double top, double bottom);

}  // namespace ink
