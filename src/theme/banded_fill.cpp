#include "theme/banded_fill.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <vector>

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

// The painter's transform from logical coordinates to device pixels.
QTransform toDeviceOf(const QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    return painter.worldTransform() * QTransform::fromScale(ratio, ratio);
}

// `path` flattened after `transform`, within a quarter of a device pixel.
QList<QPolygonF> flattened(const QPainterPath &path, const QTransform &transform)
{
    QList<QPolygonF> polygons = path.toSubpathPolygons(transform * QTransform::fromScale(flatten, flatten));
    for (QPolygonF &polygon : polygons)
        for (QPointF &point : polygon)
            point /= flatten;
    return polygons;
}

// `outline` is in the painter's logical coordinates; `thin` for the outline
// of a stroke, whose rows hold few spans.
void fillInBands(QPainter &painter, const QPainterPath &outline, const QBrush &brush, bool thin)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = toDeviceOf(painter);
    const QRect device = toDevice.mapRect(outline.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    QPainterPath flat;
    flat.setFillRule(outline.fillRule());
    for (const QPolygonF &polygon :
         flattened(outline, toDevice * QTransform::fromTranslate(-device.left(), -device.top()))) {
        flat.addPolygon(polygon);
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

// How many spans the engine may make of each device row of `polygons` (rows
// from `top`) at most: a piece of outline crossing a row shades each pixel it
// passes through, one span each, and a run may follow it.
void estimateSpans(const QList<QPolygonF> &polygons, int top, std::vector<double> &spans)
{
    const int rows = int(spans.size());
    for (const QPolygonF &polygon : polygons) {
        double highest = polygon.isEmpty() ? 0 : polygon.first().y(), lowest = highest;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            highest = std::min(highest, a.y());
            lowest = std::max(lowest, a.y());
            if (a.y() == b.y())
                continue;
            const QPointF upper = a.y() < b.y() ? a : b, lower = a.y() < b.y() ? b : a;
            const double slope = std::abs((lower.x() - upper.x()) / (lower.y() - upper.y()));
            const int first = std::clamp(int(std::floor(upper.y())) - top, 0, rows - 1);
            const int last = std::clamp(int(std::ceil(lower.y())) - 1 - top, 0, rows - 1);
            for (int row = first; row <= last; ++row) {
                const double height = std::min(lower.y(), top + row + 1.0) - std::max(upper.y(), double(top + row));
                // A piece enters and leaves across the row's borders (edges
                // ending inside the row hand on to the next): it shades a
                // pixel more than its width at worst, and a run may follow.
                const int borders = (upper.y() <= top + row) + (lower.y() >= top + row + 1);
                spans[row] += slope * height + 1.5 * borders;
            }
        }
        // A polygon within one row crosses no border: three more, for the
        // pixels at its ends and its run.
        const int row = int(std::floor(highest)) - top;
        if (row >= 0 && row < rows && std::ceil(lowest) - std::floor(highest) <= 1)
            spans[row] += 3;
    }
}

// Fills a large flattened shape (device coordinates, within `device`) a few
// rows at a time straight into the painter's device, each band cut out of the
// shape, so no fill reaches the engine's thread pool. The cuts run along rows,
// where edges add no coverage, so every pixel keeps its shade. False when a
// single row holds too many spans for that.
bool fillRowsInPlace(QPainter &painter, const QList<QPolygonF> &polygons, Qt::FillRule rule, const QRect &device,
                     const QBrush &brush)
{
    // The engine hands a fill of 96 spans or more to its threads.
    constexpr double spanLimit = 95;
    const int rows = device.height();
    thread_local std::vector<double> spans;
    thread_local std::vector<int> bandOfRow, bandTop;
    spans.assign(rows, 0);
    estimateSpans(polygons, device.top(), spans);
    if (std::any_of(spans.begin(), spans.end(), [](double n) { return n > spanLimit; }))
        return false;
    bandOfRow.assign(rows, 0);
    bandTop.clear();
    for (int first = 0; first < rows;) {
        int last = first;
        double inBand = spans[first];
        while (last + 1 < rows && inBand + spans[last + 1] <= spanLimit)
            inBand += spans[++last];
        std::fill(bandOfRow.begin() + first, bandOfRow.begin() + last + 1, int(bandTop.size()));
        bandTop.push_back(device.top() + first);
        first = last + 1;
    }
    bandTop.push_back(device.top() + rows);
    const int bands = int(bandTop.size()) - 1;
    const auto bandAt = [&](double y) { return bandOfRow[std::clamp(int(std::floor(y)) - device.top(), 0, rows - 1)]; };
    // Each band's outline, polygon by polygon: the pieces of a polygon inside
    // a band, in order; consecutive pieces leave and re-enter the band across
    // the same border, so joining them adds only level edges.
    thread_local QList<QPainterPath> cut;
    if (cut.size() < bands)
        cut.resize(bands);
    for (int band = 0; band < bands; ++band) {
        cut[band].clear();
        cut[band].setFillRule(rule);
    }
    thread_local std::vector<bool> started;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        started.assign(bands, false);
        const auto add = [&](int band, QPointF point) {
            if (started[band]) {
                cut[band].lineTo(point);
            } else {
                cut[band].moveTo(point);
                started[band] = true;
            }
        };
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const int from = bandAt(a.y()), to = bandAt(b.y());
            add(from, a);
            const int step = to > from ? 1 : -1;
            for (int band = from; band != to; band += step) {
                const double y = bandTop[step > 0 ? band + 1 : band];
                const QPointF crossing(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
                add(band, crossing);
                add(band + step, crossing);
            }
        }
        for (int band = 0; band < bands; ++band)
            if (started[band])
                cut[band].closeSubpath();
    }
    for (int band = 0; band < bands; ++band)
        if (!cut[band].isEmpty())
            painter.fillPath(cut[band], brush);
    return true;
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
    const QRectF device = toDeviceOf(painter).mapRect(bounds);
    return (device.height() > directRows || device.width() > tileWidth) && device.width() < 4096
           && device.height() < 4096;
}

// The outline QPainterPathStroker makes of a polyline with round caps and
// joins, built straight in device pixels: each side's offset segments; at a join, on the inner side a detour through the corner,
// on the outer side the arc, here its chord; at each end a half circle of two
// cubics, flattened as the stroker's are. A turn too sharp for its arc to be
// within a hundredth of a pixel of the chord leaves the work to the stroker.
bool roundPolylineOutline(const QPainterPath &path, const QTransform &toDevice, double radius, QPolygonF &ring)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() != (i == 0) || e.isCurveTo())
            return false;
        const QPointF point = toDevice.map(QPointF(e.x, e.y));
        if (points.empty() || points.back() != point)
            points.push_back(point);
    }
    if (points.size() < 2 || !(radius > 0))
        return false;
    const size_t segments = points.size() - 1;
    std::vector<QPointF> along(segments);
    for (size_t i = 0; i < segments; ++i) {
        const QPointF d = points[i + 1] - points[i];
        along[i] = d / std::hypot(d.x(), d.y());
        if (i > 0) {
            const double turn = QPointF::dotProduct(along[i - 1], along[i]);
            if (radius * (1 - std::sqrt(std::max((1 + turn) / 2, 0.0))) > 0.01)
                return false;
        }
    }
    // Left of the direction of travel, as the stroker offsets a segment.
    auto offset = [radius](QPointF direction) { return QPointF(direction.y(), -direction.x()) * radius; };
    auto add = [&ring](QPointF point) {
        if (ring.isEmpty() || ring.back() != point)
            ring.push_back(point);
    };
    auto cap = [&](QPointF end, QPointF direction) {
        constexpr double kappa = 0.5522847498;
        const QPointF side = offset(direction), from = end + side, tip = end + direction * radius;
        const QPointF to = end - side, reach = direction * kappa * radius, out = side * kappa;
        QPainterPath half(from * flatten);
        half.cubicTo((from + reach) * flatten, (tip + out) * flatten, tip * flatten);
        half.cubicTo((tip - out) * flatten, (to + reach) * flatten, to * flatten);
        const QList<QPolygonF> flat = half.toSubpathPolygons();
        for (const QPointF point : flat.front())
            add(point / flatten);
    };
    auto side = [&](auto index, QPointF sign) {
        for (size_t k = 0; k < segments; ++k) {
            const size_t i = index(k);
            const QPointF direction(along[i].x() * sign.x(), along[i].y() * sign.y());
            const QPointF from = sign.x() > 0 ? points[i] : points[i + 1];
            const QPointF to = sign.x() > 0 ? points[i + 1] : points[i];
            if (k > 0) {
                const size_t before = index(k - 1);
                const QPointF previous(along[before].x() * sign.x(), along[before].y() * sign.y());
                const QPointF start = from + offset(direction);
                // The inner side: the next side starts behind where the last ended.
                if (QPointF::dotProduct(start - ring.back(), previous) < 0)
                    add(from);
                add(start);
            }
            add(to + offset(direction));
        }
    };
    ring.clear();
    ring.reserve(4 * points.size() + 16);
    ring.push_back(points.front() + offset(along.front()));
    side([](size_t k) { return k; }, QPointF(1, 1));
    cap(points.back(), along.back());
    side([segments](size_t k) { return segments - 1 - k; }, QPointF(-1, -1));
    cap(points.front(), -along.front());
    if (ring.size() > 1 && ring.back() == ring.front())
        ring.removeLast();
    return true;
}

// Whether a stroke is left to the engine: a cosmetic, dashed (the engine lays
// dashes out after the transform) or patterned pen, or a stroke `banded`
// leaves to it.
bool strokedByEngine(const QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    const double reach = pen.widthF() * std::max(1.0, pen.miterLimit()) + 1;
    return pen.isCosmetic() || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern
           || !banded(painter, path.controlPointRect().adjusted(-reach, -reach, reach, reach));
}

} // namespace

void fillBandedInPlace(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    if ((upright(path) && brush.style() == Qt::SolidPattern) || !banded(painter, path.controlPointRect()))
        return painter.fillPath(path, brush);
    // A gradient laid out over the shape's own bounds would follow each band's.
    const QGradient *gradient = brush.gradient();
    if ((brush.style() != Qt::SolidPattern && !gradient)
        || (gradient && gradient->coordinateMode() != QGradient::LogicalMode))
        return fillInBands(painter, path, brush, false);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = toDeviceOf(painter);
    const QRect device = toDevice.mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QList<QPolygonF> polygons = flattened(path, toDevice);
    QBrush inDevice = brush;
    if (brush.style() != Qt::SolidPattern)
        inDevice.setTransform(brush.transform() * toDevice);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const bool done = fillRowsInPlace(painter, polygons, path.fillRule(), device, inDevice);
    painter.setWorldTransform(world);
    if (!done)
        fillInBands(painter, path, brush, false);
}

void fillBanded(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    if ((upright(path) && brush.style() == Qt::SolidPattern) || !banded(painter, path.controlPointRect()))
        return painter.fillPath(path, brush);
    fillInBands(painter, path, brush, false);
}

void strokeBanded(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    if (strokedByEngine(painter, path, pen))
        return painter.strokePath(path, pen);
    QPainterPathStroker stroker(pen);
    fillInBands(painter, stroker.createStroke(path), pen.brush(), true);
}

void strokeInPieces(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    if (strokedByEngine(painter, path, pen))
        return painter.strokePath(path, pen);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = toDeviceOf(painter);
    QList<QPolygonF> rings(1);
    Qt::FillRule rule = Qt::WindingFill;
    const bool evenScale = toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22();
    if (!evenScale || pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin
        || !roundPolylineOutline(path, toDevice, pen.widthF() / 2 * std::abs(toDevice.m11()), rings.front())) {
        const QPainterPath outline = QPainterPathStroker(pen).createStroke(path);
        rings = flattened(outline, toDevice);
        rule = outline.fillRule();
    }
    QRectF bounds;
    for (const QPolygonF &ring : rings)
        bounds |= ring.boundingRect();
    if (bounds.isNull())
        return;
    const QRect device = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const bool done = fillRowsInPlace(painter, rings, rule, device, pen.brush());
    painter.setWorldTransform(world);
    if (!done)
        strokeBanded(painter, path, pen);
}

} // namespace ink
