#include "typewriter/kr_sprite.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace ink {

void KRSprite::draw(QPainter &p, QPointF at, const QString &key, const QRectF &bounds,
                    const std::function<void(QPainter &)> &paint)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    if (picture_.isNull() || key != key_ || bounds != bounds_ || picture_.devicePixelRatio() != dpr) {
        picture_ = QPixmap((bounds.size() * dpr).toSize());
        picture_.setDevicePixelRatio(dpr);
        if (!opaque_)
            picture_.fill(Qt::transparent);
        QPainter sp(&picture_);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(-bounds.topLeft());
        paint(sp);
        key_ = key;
        bounds_ = bounds;
    }
    const QPointF corner = at + bounds.topLeft();
    if (p.transform().type() <= QTransform::TxTranslate) {
        // Straight on whole device pixels: a plain copy.
        const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
        p.drawPixmap(QPointF(pixel(corner.x()), pixel(corner.y())), picture_);
    } else {
        drawTurned(p, corner, picture_);
    }
}

void KRSprite::drawTurned(QPainter &p, QPointF corner, const QPixmap &picture)
{
    const QTransform place = p.worldTransform();
    const QRectF turned = place.mapRect(QRectF(corner, picture.deviceIndependentSize()));
    const qreal dpr = p.device()->devicePixelRatioF();
    // Fewer than 96 spans to a fill stay on this thread; without smoothing of
    // the outline a turned picture makes one span a pixel row.
    const double band = 80 / dpr;
    for (double top = std::floor(turned.top()); top < turned.bottom(); top += band) {
        p.save();
        p.setWorldTransform(QTransform());
        p.setClipRect(QRectF(turned.left() - 1, top, turned.width() + 2, band), Qt::IntersectClip);
        p.setWorldTransform(place);
        // The picture's own clear edge smooths its outline.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(corner, picture);
        p.restore();
    }
}

void KRSprite::drawPart(QPainter &p, QPointF corner, const QPixmap &picture, const QRectF &area)
{
    const QRectF whole(corner, picture.deviceIndependentSize());
    if (!whole.intersects(area))
        return;
    if (area.contains(whole)) {
        p.drawPixmap(corner, picture);
        return;
    }
    // Cut by a plain clip rect, the picture still copies straight.
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.drawPixmap(corner, picture);
    p.restore();
}

}  // namespace ink
