#include "theme/banded_fill.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Shapes up to this many device rows (and no wider than a tile) go straight to the painter.
constexpr int directRows = 14;
// A nearly level edge leaves a span for each pixel along it; tiles this wide
// keep even that under the engine's limit.
constexpr int tileWidth = 96;
// Flattening happens this much enlarged, so its half-pixel tolerance becomes
// a quarter of a device pixel.
constexpr double flatten = 2;

// `outline` is in the painter's logical coordinates; `thin` for the outline
// of a stroke, whose rows hold few spans.
void fillInBands(QPainter &painter, const QPainterPath &outline, const QBrush &brush, bool thin)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = world * QTransform::fromScale(ratio, ratio);
    const QRect device = toDevice.mapRect(outline.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    QPainterPath flat;
    flat.setFillRule(outline.fillRule());
    const QTransform enlarge = toDevice * QTransform::fromTranslate(-device.left(), -device.top())
                               * QTransform::fromScale(flatten, flatten);
    for (const QPolygonF &polygon : outline.toSubpathPolygons(enlarge)) {
        QPolygonF shrunk = polygon;
        for (QPointF &point : shrunk)
            point /= flatten;
        flat.addPolygon(shrunk);
        flat.closeSubpath();
    }
    // Each partly covered pixel along an edge is a span of its own: level
    // stretches of a curve crowd a row with them, straight sides leave a few.
    bool curved = false;
    for (int i = 0; i < outline.elementCount() && !curved; ++i)
        curved = outline.elementAt(i).isCurveTo();
    const int kind = thin || !curved ? 2 : std::min(device.width(), device.height()) > 48 ? 0 : 1;
    const int rows = (kind + 1) * 4;
    // A gradient or pattern follows the shape into the tile's coordinates.
    QBrush inTile = brush;
    if (brush.style() != Qt::SolidPattern)
        inTile.setTransform(brush.transform() * toDevice * QTransform::fromTranslate(-device.left(), -device.top()));
    thread_local QImage tiles[3];  // kept, with their paint engines, from shape to shape
    QImage &tile = tiles[kind];
    if (tile.isNull())
        tile = QImage(tileWidth, rows, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
    p.setPen(Qt::NoPen);
    painter.resetTransform();
    for (int top = 0; top < device.height(); top += rows) {
        for (int left = 0; left < device.width(); left += tileWidth) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.resetTransform();
            p.fillRect(tile.rect(), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.translate(-left, -top);
            p.fillPath(flat, inTile);
            const QSize part(std::min(tileWidth, device.width() - left), std::min(rows, device.height() - top));
            painter.drawImage(QRectF(QPointF(device.left() + left, device.top() + top) / ratio, QSizeF(part) / ratio),
                              tile, QRectF(QPointF(), part));
        }
    }
    painter.setWorldTransform(world);
}

// An upright rectangle, which the engine fills row by row without spans.
bool upright(const QPainterPath &path)
{
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo())
        return false;
    for (int i = 1; i < 5; ++i) {
        const QPainterPath::Element a = path.elementAt(i - 1), b = path.elementAt(i);
        if (!b.isLineTo() || (a.x != b.x && a.y != b.y))
            return false;
    }
    return true;
}

// Whether a shape of these logical bounds is drawn in bands.
bool banded(const QPainter &painter, const QRectF &bounds)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != std::round(ratio) || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.worldTransform().isRotating())
        return false;
    const QRectF device = (painter.worldTransform() * QTransform::fromScale(ratio, ratio)).mapRect(bounds);
    return (device.height() > directRows || device.width() > tileWidth) && device.width() < 4096
           && device.height() < 4096;
}

} // namespace

void fillBanded(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    if ((upright(path) && brush.style() == Qt::SolidPattern) || !banded(painter, path.controlPointRect()))
        return painter.fillPath(path, brush);
    fillInBands(painter, path, brush, false);
}

void strokeBanded(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    const double reach = pen.widthF() * std::max(1.0, pen.miterLimit()) + 1;
    // Dashes stay with the engine, which lays them out after the transform.
    if (pen.isCosmetic() || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern
        || !banded(painter, path.controlPointRect().adjusted(-reach, -reach, reach, reach)))
        return painter.strokePath(path, pen);
    QPainterPathStroker stroker(pen);
    fillInBands(painter, stroker.createStroke(path), pen.brush(), true);
}

} // namespace ink
