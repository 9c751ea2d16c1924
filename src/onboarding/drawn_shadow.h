#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace ink {

// The blurred shadow of a rounded rectangle for a view that draws its own
// shapes: blurred once for each size, then drawn under the shape wherever the
// painter stands (turned, scaled or faded with it).
class DrawnShadow
{
public:
    DrawnShadow(qreal corner, qreal blurRadius, const QColor &color, const QPointF &offset);

    // Draws the shadow of the shape that fills `box`.
    void paint(QPainter &painter, const QRectF &box);

private:
    qreal corner_;
    qreal blurRadius_;
    QColor color_;
    QPointF offset_;
    QHash<quint64, QImage> images_; // by size, in quarter points
};

} // namespace ink
