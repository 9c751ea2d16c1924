#pragma once

#include <QPainterPath>
#include <QRectF>

namespace ink {

// The outline of the ribbon hood over the casing: a dome whose top corners
// reach at most 48% of the width in and 95% of the height down.
struct KRHoodShape {
    double topRadius = 0;
    double bottomRadius = 0;

    // How far the top corners reach along the top edge and down the sides,
    // and the bottom corners' radius, in `rect`.
    struct Reach {
        double along;
        double down;
        double bottom;
    };
    Reach reachIn(const QRectF &rect) const;
    QPainterPath path(const QRectF &rect) const;
};

}  // namespace ink
