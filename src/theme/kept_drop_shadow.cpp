#include "theme/kept_drop_shadow.h"

#include <QPainter>

// Qt's own blur, the one its drop shadow uses (exported by Qt Widgets).
Q_DECL_IMPORT void qt_blurImage(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace ink {

void KeptDropShadow::draw(QPainter *painter)
{
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    QPoint at;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    Look look{source.toImage(), color(), blurRadius(), offset()};
    if (!(look == look_) || shadow_.isNull()) {
        shadow_ = shadowOf(source);
        look_ = std::move(look);
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(at), shadow_);
    painter->drawPixmap(QPointF(at), source);
    painter->setWorldTransform(restore);
}

QImage KeptDropShadow::shadowOf(const QPixmap &source) const
{
    QImage shape(source.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(source.devicePixelRatio());
    shape.fill(0);
    QPainter shapePainter(&shape);
    shapePainter.setCompositionMode(QPainter::CompositionMode_Source);
    shapePainter.drawPixmap(offset(), source);
    shapePainter.end();

    QImage shadow(shape.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    shadow.fill(0);
    QPainter blurPainter(&shadow);
    qt_blurImage(&blurPainter, shape, blurRadius(), false, true);
    blurPainter.end();

    QPainter tint(&shadow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shadow.rect(), color());
    return shadow;
}

} // namespace ink
