#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

namespace ink {

// The rounded shape behind the first-run pages' cards, fields and bubbles:
// filled, then outlined with `outline` drawn half inside `box`.
void paintRoundedCard(QPainter &painter, const QRectF &box, qreal radius, const QColor &fill, const QPen &outline);

} // namespace ink
