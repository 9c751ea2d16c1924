#include "theme/paper_shadow.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"

namespace ink {

namespace {

struct Layer {
    qreal lightOpacity;
    qreal darkOpacity;
    qreal blurRadius;
    qreal offsetY;
};
constexpr Layer layers[] = {{0.08, 0.3, 1, 1}, {0.07, 0.25, 9, 6}};

// Past this distance inside a sheet's edges the blur no longer changes, so
// the middle of a small rendered shadow can be stretched.
constexpr int edge = 20;
constexpr int baseSheet = 2 * edge + 24;

QImage stretchable(qreal cornerRadius, bool dark)
{
    static QHash<QPair<qreal, bool>, QImage> cache;
    const QPair<qreal, bool> key(cornerRadius, dark);
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, PaperShadow::render(QSizeF(baseSheet, baseSheet), cornerRadius, dark));
    return *found;
}

void paintPieces(QPainter &painter, const QRectF &sheet, qreal cornerRadius, bool dark)
{
    const QImage image = stretchable(cornerRadius, dark);
    const QPointF origin = sheet.topLeft() - QPointF(PaperShadow::canvasMargin, PaperShadow::canvasMargin);
    // Eight pieces: the corners as they are, the edges stretched. The middle
    // lies wholly under the sheet, which is opaque paper, and is not drawn.
    const qreal side = PaperShadow::canvasMargin + edge;
    const qreal source[] = {0, side, image.width() - side, qreal(image.width())};
    const qreal sourceY[] = {0, side, image.height() - side, qreal(image.height())};
    const qreal targetX[] = {origin.x(), origin.x() + side, sheet.right() - edge,
                             sheet.right() + PaperShadow::canvasMargin};
    const qreal targetY[] = {origin.y(), origin.y() + side, sheet.bottom() - edge,
                             sheet.bottom() + PaperShadow::canvasMargin};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            const QRectF target(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1]));
            const QRectF from(QPointF(source[column], sourceY[row]), QPointF(source[column + 1], sourceY[row + 1]));
            painter.drawImage(target, image, from);
        }
    }
}

bool isWhole(QPointF point)
{
    return point.x() == std::round(point.x()) && point.y() == std::round(point.y());
}

struct AssembledKey {
    QSize sheet;
    qreal cornerRadius;
    bool dark;
    int renderHints;
    bool operator==(const AssembledKey &) const = default;
};

size_t qHash(const AssembledKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.sheet.width(), key.sheet.height(), key.cornerRadius, key.dark, key.renderHints);
}

// The eight pieces laid once on one picture per sheet size: a board's cards
// come in a few sizes, and one picture is a single plain copy where eight
// stretched pieces are eight scaled ones.
QImage assembled(QSize sheet, qreal cornerRadius, bool dark, QPainter::RenderHints hints)
{
    // A few boards' worth of sizes, and the sizes of a resize in progress.
    static QCache<AssembledKey, QImage> cache(16 * 1024);
    const AssembledKey key{sheet, cornerRadius, dark, int(hints)};
    if (const QImage *found = cache.object(key))
        return *found;
    auto *image = new QImage(sheet + 2 * QSize(PaperShadow::canvasMargin, PaperShadow::canvasMargin),
                             QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter lay(image);
        lay.setRenderHints(hints);
        paintPieces(lay, QRectF(QPointF(PaperShadow::canvasMargin, PaperShadow::canvasMargin), sheet), cornerRadius,
                    dark);
    }
    const QImage result = *image;
    cache.insert(key, image, int(image->sizeInBytes() / 1024));
    return result;
}

} // namespace

QImage PaperShadow::render(const QSizeF &sheet, qreal cornerRadius, bool dark)
{
    const QSize canvas(int(std::ceil(sheet.width())) + 2 * canvasMargin,
                       int(std::ceil(sheet.height())) + 2 * canvasMargin);
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter combine(&image);
    for (const Layer &layer : layers) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(canvasMargin, canvasMargin + layer.offsetY), sheet), cornerRadius,
                             cornerRadius);
        QColor color(Qt::black);
        color.setAlphaF(float(dark ? layer.darkOpacity : layer.lightOpacity));
        combine.drawImage(0, 0, SoftShadow::render(canvas, shape, layer.blurRadius, color));
    }
    return image;
}

void PaperShadow::paint(QPainter &painter, const QRectF &sheet, qreal cornerRadius, bool dark)
{
    const QPointF origin = sheet.topLeft() - QPointF(canvasMargin, canvasMargin);
    if (sheet.width() < 2 * edge || sheet.height() < 2 * edge || cornerRadius > edge) {
        painter.drawImage(origin, render(sheet.size(), cornerRadius, dark));
        return;
    }
    // Laid pixel for pixel, the assembled shadow is exactly its pieces; turned,
    // scaled or between pixels, the pieces are stretched where they fall.
    const QTransform &device = painter.deviceTransform();
    if (device.type() <= QTransform::TxTranslate && isWhole(device.map(origin)) &&
        isWhole(QPointF(sheet.width(), sheet.height())) &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        const QImage ring = assembled(sheet.size().toSize(), cornerRadius, dark, painter.renderHints());
        // Its middle, under the sheet, is clear: only the bands around it are laid.
        const int side = canvasMargin + edge;
        const int w = ring.width(), h = ring.height();
        for (const QRect band : {QRect(0, 0, w, side), QRect(0, h - side, w, side), QRect(0, side, side, h - 2 * side),
                                 QRect(w - side, side, side, h - 2 * side)})
            ScrPaint::unscaledImage(painter, origin + band.topLeft(), ring, band);
        return;
    }
    paintPieces(painter, sheet, cornerRadius, dark);
}

} // namespace ink
