#pragma once

#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace ink {

// The fan of type bars in the type basket, pivoting on the middle of the
// bottom edge; the bar that is standing up to strike is left out.
struct KRBasket {
    std::optional<QString> lift;

    // The bar's angle from upright, in degrees, for its index among the type bars.
    static double angleOf(int index);
    // The indices of the bars drawn.
    QList<int> bars() const;
    void paint(QPainter &p, const QRectF &frame) const;
};

}  // namespace ink
