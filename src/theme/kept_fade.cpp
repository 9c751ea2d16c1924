#include "theme/kept_fade.h"

#include <QPainter>

namespace ink {

void KeptFade::setKeeping(bool keeping)
{
    keeping_ = keeping;
    if (!keeping)
        kept_ = {};
}

void KeptFade::draw(QPainter *painter)
{
    if (!keeping_ || opacity() >= 1) {
        if (opacity() < 1)
            ++drawnOffScreen_;
        QGraphicsOpacityEffect::draw(painter);
        return;
    }
    if (kept_.isNull()) {
        kept_ = sourcePixmap(Qt::DeviceCoordinates, &keptAt_, PadToEffectiveBoundingRect);
        ++drawnOffScreen_;
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * opacity());
    painter->drawPixmap(keptAt_, kept_);
    painter->restore();
}

void KeptFade::sourceChanged(ChangeFlags flags)
{
    kept_ = {};
    QGraphicsOpacityEffect::sourceChanged(flags);
}

} // namespace ink
