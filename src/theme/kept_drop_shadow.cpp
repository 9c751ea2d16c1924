#include "theme/kept_drop_shadow.h"

#include "theme/scr_paint.h"

#include <QPainter>

// Qt's own blur, the one its drop shadow uses (exported by Qt Widgets).
Q_DECL_IMPORT void qt_blurImage(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace ink {

namespace {

// Runs `paint` on `painter` clipped to each band of a few device rows of
// `area`: a picture of more rows is handed to Qt's painting threads, whose
// wake-up costs more than the copy.
void inBands(QPainter &painter, const QRect &area, const std::function<void()> &paint)
{
    ScrPaint::inRowBatches(area, painter.device()->devicePixelRatio(), [&](const QRect &band) {
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        paint();
        painter.restore();
    });
}

} // namespace

void KeptDropShadow::draw(QPainter *painter)
{
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    if (picture_) {
        drawOverPicture(painter);
        return;
    }
    QPoint at;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    ++drawnOffScreen_;
    if (source.isNull())
        return;
    Look look{0, source.toImage(), color(), blurRadius(), offset()};
    if (!(look == look_) || shadow_.isNull()) {
        shadow_ = shadowOf(source);
        look_ = std::move(look);
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    inBands(*painter, QRect(at, source.deviceIndependentSize().toSize()), [&] {
        painter->drawImage(QPointF(at), shadow_);
        painter->drawPixmap(QPointF(at), source);
    });
    painter->setWorldTransform(restore);
}

void KeptDropShadow::drawOverPicture(QPainter *painter)
{
    const QPixmap shown = picture_();
    // The picture on the canvas the widget would be drawn on for the shadow:
    // as large as the shadow reaches, the widget's rectangle where it stands.
    const QRect area = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates)).toAlignedRect();
    Look look{shown.cacheKey(), {}, color(), blurRadius(), offset()};
    if (!(look == look_) || shadow_.isNull()) {
        QPixmap canvas(area.size() * shown.devicePixelRatio());
        canvas.setDevicePixelRatio(shown.devicePixelRatio());
        canvas.fill(Qt::transparent);
        QPainter(&canvas).drawPixmap(-area.topLeft(), shown);
        shadow_ = shadowOf(canvas);
        look_ = std::move(look);
    }
    inBands(*painter, area, [&] { painter->drawImage(area.topLeft(), shadow_); });
    // The widget's own painter joins this one and adds the widget's place to
    // this painter's transform, which already holds it.
    painter->save();
    painter->setWorldTransform(QTransform());
    drawSource(painter);
    painter->restore();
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

    // Blurred without a painter, Qt's blur leaves the half-size picture it
    // blurred a wide shadow at; it is drawn back up here as Qt would draw it.
    const QSize full = shape.size();
    qt_blurImage(nullptr, shape, blurRadius(), false, true);
    const qreal grow = shape.size() == full ? 1 : 2;

    QImage shadow(full, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    shadow.fill(0);
    QPainter painter(&shadow);
    const QRect area(QPoint(0, 0), shadow.deviceIndependentSize().toSize());
    inBands(painter, area, [&] {
        painter.scale(grow, grow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), shape.deviceIndependentSize().toSize()), shape);
    });
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    inBands(painter, area, [&] { painter.fillRect(area, color()); });
    return shadow;
}

} // namespace ink
