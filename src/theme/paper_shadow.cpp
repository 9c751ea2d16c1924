#include "theme/paper_shadow.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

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
    const QImage image = stretchable(cornerRadius, dark);
    // Eight pieces: the corners as they are, the edges stretched. The middle
    // lies wholly under the sheet, which is opaque paper, and is not drawn.
    const qreal side = canvasMargin + edge;
    const qreal source[] = {0, side, image.width() - side, qreal(image.width())};
    const qreal sourceY[] = {0, side, image.height() - side, qreal(image.height())};
    const qreal targetX[] = {origin.x(), origin.x() + side, sheet.right() - edge, sheet.right() + canvasMargin};
    const qreal targetY[] = {origin.y(), origin.y() + side, sheet.bottom() - edge, sheet.bottom() + canvasMargin};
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

} // namespace ink
