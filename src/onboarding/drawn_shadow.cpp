/*
 * Paints a blurred rounded-rectangle shadow from a cache of images keyed by box size, and renders
 * a new one only for a size it does not hold.
 */
#include "onboarding/drawn_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/soft_shadow.h"

namespace ink {

namespace {
constexpr int maxSizes = 16;
} // namespace

DrawnShadow::DrawnShadow(qreal corner, qreal blurRadius, const QColor &color, const QPointF &offset)
    : corner_(corner), blurRadius_(blurRadius), color_(color), offset_(offset)
{}

void DrawnShadow::paint(QPainter &painter, const QRectF &box)
{
    // Room for the blur on each side: a radius of 10 gives 20.
    const qreal margin = std::ceil(2 * blurRadius_);
    // Width and height share one key in quarter units: 100 by 50 gives 400 in the upper half and
    // 200 in the lower. Sizes that round alike share an image.
    const quint64 key = (quint64(std::lround(box.width() * 4)) << 32) | quint64(std::lround(box.height() * 4));
    auto found = images_.find(key);
    if (found == images_.end()) {
        if (images_.size() >= maxSizes)
            images_.clear(); // a shape that keeps changing size does not pile images up
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(margin, margin), box.size()), corner_, corner_);
        const QSize canvas(int(std::ceil(box.width() + 2 * margin)), int(std::ceil(box.height() + 2 * margin)));
        found = images_.insert(key, SoftShadow::render(canvas, shape, blurRadius_, color_));
    }
    painter.drawImage(box.topLeft() + offset_ - QPointF(margin, margin), *found);
}

} // namespace ink
