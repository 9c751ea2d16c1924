#include "theme/kept_drop_shadow.h"

#include <QPainter>
#include <cmath>

namespace ink {

void KeptDropShadow::draw(QPainter *painter)
{
    QPoint at;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    const Look look{source.toImage(), at, color(), blurRadius(), offset()};
    if (!(look == look_) || shadowed_.isNull()) {
        // The blur reaches past the padded picture by up to the offset.
        const int margin = int(std::ceil(std::abs(look.offset.x()) + std::abs(look.offset.y()) + look.blurRadius)) + 1;
        const QSize size = source.deviceIndependentSize().toSize() + QSize(2 * margin, 2 * margin);
        const qreal ratio = source.devicePixelRatio();
        shadowed_ = QPixmap(size * ratio);
        shadowed_.setDevicePixelRatio(ratio);
        shadowed_.fill(Qt::transparent);
        corner_ = at - QPoint(margin, margin);
        QPainter picture(&shadowed_);
        // The shadow draws itself where the widget stands on the screen, with
        // no transform of its own: the window moves it into the picture.
        picture.setWindow(QRect(corner_, size));
        QGraphicsDropShadowEffect::draw(&picture);
        look_ = look;
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(corner_, shadowed_);
    painter->setWorldTransform(restore);
}

} // namespace ink
