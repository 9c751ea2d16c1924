#include "feedback/fx_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr int cell = 40;

}  // namespace

FXCanvas::FXCanvas(QPainter &painter, QSize area)
    : painter_(painter)
    , area_(area)
    , columns_(std::max((area.width() + cell - 1) / cell, 1))
    , rows_(std::max((area.height() + cell - 1) / cell, 1))
    , cells_(columns_ * rows_)
{
    painter_.setRenderHint(QPainter::Antialiasing);
}

void FXCanvas::setOpacity(double opacity)
{
    painter_.setOpacity(std::clamp(std::isfinite(opacity) ? opacity : 0.0, 0.0, 1.0));
}

void FXCanvas::fill(const QPainterPath &path, const QBrush &brush)
{
    painter_.fillPath(path, brush);
    mark(path.controlPointRect(), 1);
}

void FXCanvas::stroke(const QPainterPath &path, const QPen &pen)
{
    painter_.strokePath(path, pen);
    // Segment by segment: a wire strung across the page would otherwise mark
    // its whole bounding box, and every frame would repaint the text beneath.
    const double pad = pen.widthF() + 1;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            last = e;
            continue;
        }
        double left = std::min(last.x(), e.x), right = std::max(last.x(), e.x);
        double top = std::min(last.y(), e.y), bottom = std::max(last.y(), e.y);
        while (i + 1 < path.elementCount() && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement) {
            const QPainterPath::Element data = path.elementAt(++i);
            left = std::min(left, data.x);
            right = std::max(right, data.x);
            top = std::min(top, data.y);
            bottom = std::max(bottom, data.y);
        }
        last = path.elementAt(i);
        mark(QRectF(QPointF(left, top), QPointF(right, bottom)), pad);
    }
}

void FXCanvas::fillEllipse(const QRectF &rect, const QBrush &brush)
{
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    painter_.drawEllipse(rect);
    mark(rect, 1);
}

void FXCanvas::mark(const QRectF &local, double pad)
{
    const QRectF r = painter_.worldTransform().mapRect(local.adjusted(-pad, -pad, pad, pad));
    if (!r.isValid() || !std::isfinite(r.left()) || !std::isfinite(r.right()) || !std::isfinite(r.top())
        || !std::isfinite(r.bottom()))
        return;
    const int left = std::clamp(int(std::floor(r.left() / cell)), 0, columns_ - 1);
    const int right = std::clamp(int(std::floor(r.right() / cell)), 0, columns_ - 1);
    const int top = std::clamp(int(std::floor(r.top() / cell)), 0, rows_ - 1);
    const int bottom = std::clamp(int(std::floor(r.bottom() / cell)), 0, rows_ - 1);
    if (r.right() < 0 || r.bottom() < 0 || r.left() > area_.width() || r.top() > area_.height())
        return;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            cells_.setBit(row * columns_ + column);
}

QRegion FXCanvas::drawn() const
{
    QRegion region;
    for (int row = 0; row < rows_; ++row) {
        int column = 0;
        while (column < columns_) {
            if (!cells_.testBit(row * columns_ + column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && cells_.testBit(row * columns_ + column))
                ++column;
            region += QRect(start * cell, row * cell, (column - start) * cell, cell);
        }
    }
    return region;
}

}  // namespace ink
