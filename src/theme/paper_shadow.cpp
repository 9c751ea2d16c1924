#include "theme/paper_shadow.h"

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

// Room on the canvas for the blur, which reaches about one and a half radii out.
constexpr int canvasMargin = 22;

} // namespace

void PaperShadow::paint(QPainter &painter, const QRectF &sheet, qreal cornerRadius, bool dark)
{
    if (cache_.isNull() || size_ != sheet.size() || radius_ != cornerRadius || dark_ != dark) {
        size_ = sheet.size();
        radius_ = cornerRadius;
        dark_ = dark;
        const QSize canvas(int(std::ceil(sheet.width())) + 2 * canvasMargin,
                           int(std::ceil(sheet.height())) + 2 * canvasMargin);
        cache_ = QImage(canvas, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter combine(&cache_);
        for (const Layer &layer : layers) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(QPointF(canvasMargin, canvasMargin + layer.offsetY), sheet.size()),
                                 cornerRadius, cornerRadius);
            QColor color(Qt::black);
            color.setAlphaF(float(dark ? layer.darkOpacity : layer.lightOpacity));
            combine.drawImage(0, 0, SoftShadow::render(canvas, shape, layer.blurRadius, color));
        }
    }
    painter.drawImage(sheet.topLeft() - QPointF(canvasMargin, canvasMargin), cache_);
}

} // namespace ink
