#pragma once

#include <QRectF>

class QPainter;

namespace ink {

struct Theme;

// The rounded card most views stand on: the look's paper with a 1-pixel hairline
// lying just inside `bounds`.
void paintPaperCard(QPainter &painter, const QRectF &bounds, qreal radius, const Theme &theme);

} // namespace ink
