#pragma once

#include <QBitArray>
#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QSize>

class QPainter;

namespace ink {

// The painter the effects draw with, which also notes where they drew, in
// cells of a coarse grid, so that a frame repaints only those parts of the
// page rather than all of it.
class FXCanvas
{
public:
    FXCanvas(QPainter &painter, QSize area);

    QPainter &painter() { return painter_; }
    void setOpacity(double opacity);
    void fill(const QPainterPath &path, const QBrush &brush);
    void stroke(const QPainterPath &path, const QPen &pen);
    void fillEllipse(const QRectF &rect, const QBrush &brush);

    // The cells drawn into since the canvas was made.
    QRegion drawn() const;

private:
    void mark(const QRectF &local, double pad);

    QPainter &painter_;
    QSize area_;
    int columns_;
    int rows_;
    QBitArray cells_;
};

}  // namespace ink
