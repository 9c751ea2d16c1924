#include "feedback/fx_canvas.h"

#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "feedback/fx_sparkle.h"
#include "feedback/fx_stills.h"
#include "theme/banded_fill.h"

namespace ink {

namespace {

// A shape kept by its outline (a cobweb) is named by a digest of these bytes:
// plain, as a data stream writing field by field cost more than the drawing.
void appendBytes(QByteArray &key, const void *bytes, qsizetype count)
{
    // Copied into the grown key: QByteArray::append's general insert costs
    // several times the copy of a few bytes.
    const qsizetype at = key.size();
    key.resize(at + count);
    std::memcpy(key.data() + at, bytes, size_t(count));
}

template<typename Plain>
void append(QByteArray &key, const Plain &value)
{
    static_assert(std::is_trivially_copyable_v<Plain>);
    appendBytes(key, &value, sizeof value);
}

void appendStreamed(QByteArray &key, const auto &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    key += bytes;
}

void append(QByteArray &key, const QTransform &transform)
{
    const qreal values[] = {transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(),
                            transform.m23(), transform.m31(), transform.m32(), transform.m33()};
    appendBytes(key, values, sizeof values);
}

void append(QByteArray &key, QPointF point)
{
    append(key, point.x());
    append(key, point.y());
}

void append(QByteArray &key, const QPainterPath &path)
{
    append(key, path.fillRule());
    const int count = path.elementCount();
    append(key, count);
    // One write for all the elements: a long wire has hundreds.
    constexpr qsizetype elementBytes = sizeof(QPainterPath::ElementType) + 2 * sizeof(qreal);
    const qsizetype start = key.size();
    key.resize(start + count * elementBytes);
    char *out = key.data() + start;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        std::memcpy(out, &e.type, sizeof e.type);
        std::memcpy(out + sizeof e.type, &e.x, sizeof e.x);
        std::memcpy(out + sizeof e.type + sizeof e.x, &e.y, sizeof e.y);
        out += elementBytes;
    }
}

void append(QByteArray &key, const QGradient &gradient)
{
    append(key, gradient.type());
    append(key, gradient.spread());
    append(key, gradient.coordinateMode());
    append(key, gradient.interpolationMode());
    if (gradient.type() == QGradient::LinearGradient) {
        const auto &linear = static_cast<const QLinearGradient &>(gradient);
        append(key, linear.start());
        append(key, linear.finalStop());
    } else if (gradient.type() == QGradient::RadialGradient) {
        const auto &radial = static_cast<const QRadialGradient &>(gradient);
        append(key, radial.center());
        append(key, radial.centerRadius());
        append(key, radial.focalPoint());
        append(key, radial.focalRadius());
    } else if (gradient.type() == QGradient::ConicalGradient) {
        const auto &conical = static_cast<const QConicalGradient &>(gradient);
        append(key, conical.center());
        append(key, conical.angle());
    }
    for (const QGradientStop &stop : gradient.stops()) {
        append(key, stop.first);
        append(key, stop.second.rgba64());
    }
}

void append(QByteArray &key, const QBrush &brush)
{
    append(key, brush.style());
    if (const QGradient *gradient = brush.gradient()) {
        append(key, *gradient);
        return append(key, brush.transform());
    }
    if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
        return appendStreamed(key, brush);
    append(key, brush.color().rgba64());
}

void describeFill(QByteArray &key, const QPainterPath &path, const QBrush &brush)
{
    append(key, 'f');
    append(key, path);
    append(key, brush);
}

// Each of a premultiplied pixel's four bytes times `alpha` / 255, rounded as
// Qt's raster engine rounds them.
quint32 byteTimes(quint32 pixel, quint32 alpha)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * alpha;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// A small kept image's `part` laid over a frame in memory at whole device
// pixels, its top left at `at`, at `opacity`, as the painter would: a
// frame's many flakes and bulbs cost Qt's painter far more in setting up each
// copy than in blending their few pixels. False where the painter would do
// more (a clip, another mode or format) or does better: a larger image
// blends faster through it.
bool blendOnto(QPainter &painter, const QImage &image, const QRect &part, QPoint at, qreal opacity = 1)
{
    constexpr int largest = 16;
    if (part.width() > largest || part.height() > largest)
        return false;
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping()
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    auto &frame = *static_cast<QImage *>(device);
    if (frame.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect area = QRect(at, part.size()) & frame.rect();
    // The raster engine's opacity in 256ths, brought to 255ths as it blends.
    const int constAlpha = int(opacity * 256);
    if (area.isEmpty() || constAlpha <= 0)
        return true;
    const quint32 alpha = quint32(std::min(constAlpha, 256) * 255) >> 8;
    uchar *const bits = frame.bits();
    const qsizetype stride = frame.bytesPerLine();
    const uchar *const source = image.constBits();
    const qsizetype sourceStride = image.bytesPerLine();
    const QPoint from0 = part.topLeft() - at;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *to = reinterpret_cast<quint32 *>(bits + y * stride) + area.left();
        const auto *from = reinterpret_cast<const quint32 *>(source + (y + from0.y()) * sourceStride)
                           + (area.left() + from0.x());
        // No branch on the kind of pixel, whose mix along a flake's edge the
        // processor cannot guess: an opaque one leaves none of the frame
        // beneath, a clear one all of it, exactly.
        if (constAlpha >= 256) {
            for (int x = 0; x < area.width(); ++x)
                to[x] = from[x] + byteTimes(to[x], qAlpha(~from[x]));
            continue;
        }
        for (int x = 0; x < area.width(); ++x) {
            const quint32 pixel = byteTimes(from[x], alpha);
            to[x] = pixel + byteTimes(to[x], qAlpha(~pixel));
        }
    }
    return true;
}

// The bounds of the pixels of `image` within `area` that hold anything, or
// an empty rectangle.
QRect inkedWithin(const QImage &image, const QRect &area)
{
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

// The rectangles a kept still is copied in, from the bounds of its inked
// pixels in each of its cells (row by row, left to right). A small still (a
// bulb) goes in one: the few clear pixels between its parts cost less than a
// copy each. A larger one (a wire down the page) joins each part to the one of
// the cell above while the copy stays short of the rows Qt's raster engine
// hands to worker threads, whose wake-up costs more than the copy: the clear
// pixels a joined copy reaches lie in its own cells, outside their parts.
QList<QRect> copiesOf(const QList<QPoint> &cells, const QList<QRect> &parts, QSize image)
{
    constexpr int small = 64;
    if (image.width() <= small && image.height() <= small) {
        QRect inked;
        for (const QRect &part : parts)
            inked |= part;
        return inked.isEmpty() ? QList<QRect>() : QList<QRect>{inked};
    }
    constexpr int rows = 88;
    QList<QRect> copies;
    QList<QPoint> lowest;  // the cell of each copy's lowest part
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto above = std::find(lowest.begin(), lowest.end(), cells[i] - QPoint(0, 1));
        const qsizetype joined = above - lowest.begin();
        if (above != lowest.end() && (copies[joined] | parts[i]).height() <= rows) {
            copies[joined] |= parts[i];
            lowest[joined] = cells[i];
        } else {
            copies.append(parts[i]);
            lowest.append(cells[i]);
        }
    }
    return copies;
}

void describeStroke(QByteArray &key, const QPainterPath &path, const QPen &pen)
{
    append(key, 's');
    append(key, path);
    if (pen.style() == Qt::CustomDashLine)
        appendStreamed(key, pen);
    append(key, pen.brush());
    for (const int part : {int(pen.style()), int(pen.capStyle()), int(pen.joinStyle()), int(pen.isCosmetic())})
        append(key, part);
    for (const qreal part : {pen.widthF(), pen.miterLimit(), pen.dashOffset()})
        append(key, part);
}

}  // namespace

FXCanvas::FXCanvas(QPainter &painter, QSize area, FXStills *stills)
    : painter_(painter)
    , area_(area)
    , stills_(stills)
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
    fillBanded(painter_, path, brush);
    mark(path.controlPointRect(), 1);
}

void FXCanvas::stroke(const QPainterPath &path, const QPen &pen)
{
    strokeBanded(painter_, path, pen);
    markStroke(path, pen);
}

void FXCanvas::strokeThin(const QPainterPath &path, const QPen &pen)
{
    strokeInPieces(painter_, path, pen);
    markStroke(path, pen);
}

void FXCanvas::markStroke(const QPainterPath &path, const QPen &pen)
{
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

void FXCanvas::fillInPlace(const QPainterPath &path, const QBrush &brush)
{
    fillBandedInPlace(painter_, path, brush);
    mark(path.controlPointRect(), 1);
}

void FXCanvas::fillEllipse(const QRectF &rect, const QBrush &brush)
{
    QPainterPath shape;
    shape.addEllipse(rect);
    fillBanded(painter_, shape, brush);
    mark(rect, 1);
}

void FXCanvas::fillSparkle(QPointF centre, double size, const QColor &colour)
{
    if (!fillSparkleDirect(painter_, centre, size, colour)) {
        QPainterPath star;
        star.moveTo(centre.x(), centre.y() - 2 * size);
        star.lineTo(centre.x() + 0.5 * size, centre.y());
        star.lineTo(centre.x(), centre.y() + 2 * size);
        star.lineTo(centre.x() - 0.5 * size, centre.y());
        star.closeSubpath();
        star.addRect(QRectF(centre.x() - 2 * size, centre.y() - 0.3, 4 * size, 0.6));
        star.setFillRule(Qt::WindingFill);
        fillBanded(painter_, star, colour);
    }
    const double reach = 2 * std::abs(size);
    mark(QRectF(centre.x() - reach, centre.y() - std::max(reach, 0.3), 2 * reach, 2 * std::max(reach, 0.3)), 1);
}

void FXCanvas::fillStill(const QPainterPath &path, const QBrush &brush, int keepSweeps)
{
    if (!stills_)
        return fill(path, brush);
    QByteArray shape;
    describeFill(shape, path, brush);
    still(*stills_, path.controlPointRect(), 1, FXStills::Key("fill").digest(shape.constData(), shape.size()),
          [&](QPainter &p) { p.fillPath(path, brush); }, keepSweeps);
}

void FXCanvas::strokeStill(const QPainterPath &path, const QPen &pen)
{
    if (!stills_)
        return stroke(path, pen);
    QByteArray shape;
    describeStroke(shape, path, pen);
    still(*stills_, path.controlPointRect(), pen.widthF() + 1,
          FXStills::Key("stroke").digest(shape.constData(), shape.size()), [&](QPainter &p) { p.strokePath(path, pen); });
}

void FXCanvas::paintStill(const FXStills::Key &look, const QRectF &local,
                          const std::function<void(QPainter &)> &paint, int keepSweeps)
{
    // Without a keeper, a picture kept for this one copy: the pieces are
    // composited over nothing all the same.
    FXStills once;
    still(stills_ ? *stills_ : once, local, 1, look, paint, keepSweeps);
}

FXStills::Key FXCanvas::look(const char *word, std::initializer_list<double> numbers)
{
    FXStills::Key named(word);
    for (const double number : numbers)
        named << number;
    return named;
}

void FXCanvas::stamp(const FXStills::Key &look, const QRectF &local, QPointF at,
                     const std::function<void(QPainter &)> &paint, bool fading)
{
    const QTransform device = painter_.deviceTransform();
    if (!stills_ || device.type() > QTransform::TxScale) {
        painter_.save();
        painter_.translate(at);
        paint(painter_);
        painter_.restore();
        return mark(local.translated(at), 0);
    }
    constexpr int phases = 4;
    const QPointF spot = device.map(at);
    QPoint whole(int(std::floor(spot.x())), int(std::floor(spot.y())));
    QPoint phase(int(std::lround((spot.x() - whole.x()) * phases)), int(std::lround((spot.y() - whole.y()) * phases)));
    // A phase rounded up to a whole pixel is the next pixel's first phase.
    whole += QPoint(phase.x() / phases, phase.y() / phases);
    phase = QPoint(phase.x() % phases, phase.y() % phases);
    const QTransform scale = QTransform::fromScale(device.m11(), device.m22());
    const qreal opacity = painter_.opacity();
    FXStills::Key key = look;
    if (!fading)
        key << opacity;
    key << scale.m11() << scale.m22() << phase.x() << phase.y();
    // Kept for a couple of seconds unused: a flake size and offset missing
    // from one frame is usually back within a few.
    constexpr int keepSweeps = 120;
    const FXStills::Still *found = stills_->find(key);
    const FXStills::Still &kept = found ? *found : stills_->keep(key, [&] {
            FXStills::Still made;
            const QPointF offset = QPointF(phase) / phases;
            const QRect bounds = scale.mapRect(local).translated(offset).toAlignedRect();
            made.origin = bounds.topLeft();
            made.image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
            made.image.fill(Qt::transparent);
            QPainter p(&made.image);
            p.setRenderHint(QPainter::Antialiasing);
            // Drawn over nothing at the opacity, then copied over the frame at
            // full: the same as drawing each piece over the frame at the opacity.
            p.setOpacity(fading ? 1 : opacity);
            p.setTransform(scale * QTransform::fromTranslate(offset.x() - bounds.left(), offset.y() - bounds.top()));
            paint(p);
            p.end();
            // Without its clear border, about half of a flake's reach: copied
            // at every place each frame, a clear pixel costs as much as any.
            const QRect inked = inkedWithin(made.image, made.image.rect());
            made.origin += inked.topLeft();
            made.image = inked.isEmpty() ? QImage() : made.image.copy(inked);
            return made;
        }(), keepSweeps);
    mark(local.translated(at), 0);
    if (kept.image.isNull())
        return;
    if ((!fading || opacity == 1) && blendOnto(painter_, kept.image, kept.image.rect(), whole + kept.origin))
        return;
    const qreal ratio = painter_.device() ? painter_.device()->devicePixelRatio() : 1.0;
    const QTransform world = painter_.worldTransform();
    painter_.resetTransform();
    painter_.setOpacity(fading ? opacity : 1);
    painter_.drawImage(QRectF(QPointF(whole + kept.origin) / ratio, QSizeF(kept.image.size()) / ratio), kept.image);
    painter_.setOpacity(opacity);
    painter_.setWorldTransform(world);
}

void FXCanvas::still(FXStills &stills, const QRectF &local, double pad, FXStills::Key key,
                     const std::function<void(QPainter &)> &paint, int keepSweeps)
{
    const QTransform device = painter_.deviceTransform();
    const qreal ratio = painter_.device() ? painter_.device()->devicePixelRatio() : 1.0;
    for (const qreal part : {device.m11(), device.m12(), device.m13(), device.m21(), device.m22(), device.m23(),
                             device.m31(), device.m32(), device.m33()})
        key << part;
    const FXStills::Still *found = stills.find(key);
    const FXStills::Still &kept = found ? *found : stills.keep(key, [&] {
        FXStills::Still made;
        const QRect area(QPoint(), (QSizeF(area_) * ratio).toSize());
        const QRect bounds = device.mapRect(local.adjusted(-pad, -pad, pad, pad)).toAlignedRect() & area;
        if (bounds.isEmpty())
            return made;
        made.origin = bounds.topLeft();
        made.image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        made.image.fill(Qt::transparent);
        {
            QPainter p(&made.image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(device * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
            paint(p);
        }
        // Only the cells it really covers: a wire strung along the page edge
        // leaves the middle alone.
        QList<QRect> parts;
        const double side = cell * ratio;
        for (int row = int(bounds.top() / side); row * side < bounds.bottom() + 1; ++row) {
            for (int column = int(bounds.left() / side); column * side < bounds.right() + 1; ++column) {
                const QRect part = QRect(QPoint(int(std::lround(column * side)), int(std::lround(row * side))),
                                         QPoint(int(std::lround((column + 1) * side)) - 1,
                                                int(std::lround((row + 1) * side)) - 1))
                                   & bounds;
                if (part.isEmpty())
                    continue;
                // Only the inked pixels' bounds are copied: a clear pixel
                // costs as much to blend as any other.
                const QRect inked = inkedWithin(made.image, part.translated(-bounds.topLeft()));
                if (!inked.isEmpty()) {
                    made.cells.append(QPoint(column, row));
                    parts.append(inked.translated(bounds.topLeft()));
                }
            }
        }
        made.copies = copiesOf(made.cells, parts, made.image.size());
        return made;
    }(), keepSweeps);
    if (kept.copies.isEmpty())
        return;
    const QTransform world = painter_.worldTransform();
    painter_.resetTransform();
    const auto copy = [&](const QRect &part) {
        painter_.drawImage(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio), kept.image,
                           QRectF(part.translated(-kept.origin)));
    };
    // A small copy (a bulb's cap) is laid in memory, as a flake is.
    for (const QRect &part : kept.copies) {
        if (!blendOnto(painter_, kept.image, part.translated(-kept.origin), part.topLeft(), painter_.opacity()))
            copy(part);
    }
    for (const QPoint &at : kept.cells)
        if (at.x() < columns_ && at.y() < rows_)
            cells_.setBit(at.y() * columns_ + at.x());
    painter_.setWorldTransform(world);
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
