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
        picture_.fill(Qt::transparent);
        QPainter sp(&picture_);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(-bounds.topLeft());
        paint(sp);
        key_ = key;
        bounds_ = bounds;
    }
    const QPointF corner = at + bounds.topLeft();
    if (p.transform().isTranslating() || p.transform().isIdentity()) {
        // Straight on whole device pixels: a plain copy.
        const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
        p.drawPixmap(QPointF(pixel(corner.x()), pixel(corner.y())), picture_);
    } else {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(corner, picture_);
        p.restore();
    }
}

}  // namespace ink
