/*
 * Draws a widget into a pixmap at the device's pixel ratio and copies that pixmap to the painter
 * at each call. Changed keys, places, size or ratio decide between a whole drawing, a clipped one
 * for each changed part, and a plain copy.
 */
#include "write/w_kept_picture.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace ink {

void WKeptPicture::draw(QPainter &p, const QSize &size, const QString &key, const QList<Part> &parts,
                        const std::function<void(QPainter &)> &paint)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    // Parts are matched by position in the list, so a moved, added or removed one forces a whole
    // drawing.
    const bool samePlaces = parts.size() == parts_.size()
                            && std::equal(parts.cbegin(), parts.cend(), parts_.cbegin(),
                                          [](const Part &a, const Part &b) { return a.rect == b.rect; });
    if (picture_.isNull() || key != key_ || !samePlaces || picture_.size() != size * dpr
        || picture_.devicePixelRatio() != dpr) {
        picture_ = QPixmap(size * dpr);
        picture_.setDevicePixelRatio(dpr);
        picture_.fill(Qt::transparent);
        QPainter sp(&picture_);
        sp.setRenderHint(QPainter::Antialiasing);
        paint(sp);
        ++drawn_;
    } else {
        for (int i = 0; i < parts.size(); ++i) {
            if (parts[i].key == parts_[i].key)
                continue;
            // Whole device pixels: the ones inside are drawn exactly as a
            // whole drawing draws them.
            const QRect pixels = QRectF(parts[i].rect.topLeft() * dpr, parts[i].rect.size() * dpr).toAlignedRect();
            const QRectF clip(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
            QPainter sp(&picture_);
            sp.setClipRect(clip);
            // Source mode replaces the old pixels with transparent ones; painting transparent over
            // them would leave them as they were.
            sp.setCompositionMode(QPainter::CompositionMode_Source);
            sp.fillRect(clip, Qt::transparent);
            sp.setCompositionMode(QPainter::CompositionMode_SourceOver);
            sp.setRenderHint(QPainter::Antialiasing);
            paint(sp);
            ++drawn_;
        }
    }
    key_ = key;
    parts_ = parts;
    p.drawPixmap(QPointF(0, 0), picture_);
}

} // namespace ink
