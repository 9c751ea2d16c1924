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
    mark(path.controlPointRect(), pen.widthF() + 1);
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
