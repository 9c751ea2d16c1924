/*
 * Builds the pill outline and the left-to-right gradient for a given rectangle; painting is left
 * to the caller.
 */
#include "companion/rewards_paint.h"

#include <algorithm>

namespace ink {

QPainterPath RewardsPaint::capsule(const QRectF &rect)
{
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient RewardsPaint::gradAcross(const QRectF &rect, const QList<QColor> &stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    // Three stops land at 0, 0.5 and 1. A single stop goes to 0, which avoids dividing by zero.
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() > 1 ? qreal(i) / qreal(stops.size() - 1) : 0, stops[i]);
    return gradient;
}

} // namespace ink
