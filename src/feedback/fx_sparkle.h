#pragma once

#include <QPointF>

class QColor;
class QPainter;

namespace ink {

// A sparkle: a tall thin diamond (4 `size` tall, `size` wide) crossed by a
// level bar (4 `size` wide, 0.6 tall), centred on `centre`, in logical
// coordinates. The fairies scatter hundreds of them each frame, each at its
// own size and opacity; through the painter each costs a whole path fill, so
// where the painter draws plainly into a premultiplied image (source over, no
// clip, no turn or shear) its pixels are covered here directly, with the
// raster engine's own area coverage and blending. False where it cannot, and
// nothing is drawn.
bool fillSparkleDirect(QPainter &painter, QPointF centre, double size, const QColor &colour);

}  // namespace ink
