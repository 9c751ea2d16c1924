/*
 * Keeps painted pieces as pixmaps and copies them by the cheapest route: straight when the painter
 * is merely shifted, in clipped bands when it is turned or stretched. Two scans of an image's
 * alpha find the part worth copying and the part that hides what is beneath, so that callers can
 * paint less.
 */
#include "typewriter/kr_sprite.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ink {

void KRSprite::draw(QPainter &p, QPointF at, const QString &key, const QRectF &bounds,
                    const std::function<void(QPainter &)> &paint)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    // The callback runs only when one of these differs, so whatever else the picture depends on
    // must be part of the key.
    if (picture_.isNull() || key != key_ || bounds != bounds_ || picture_.devicePixelRatio() != dpr) {
        picture_ = QPixmap((bounds.size() * dpr).toSize());
        picture_.setDevicePixelRatio(dpr);
        // A new pixmap starts with undefined contents. An opaque piece skips the clearing and must
        // therefore paint every pixel itself.
        if (!opaque_)
            picture_.fill(Qt::transparent);
        QPainter sp(&picture_);
        sp.setRenderHint(QPainter::Antialiasing);
        // Puts the top left of the bounds on the picture's first pixel: bounds starting at (-5,
        // -3) shift the painting by (5, 3).
        sp.translate(-bounds.topLeft());
        paint(sp);
        key_ = key;
        bounds_ = bounds;
    }
    const QPointF corner = at + bounds.topLeft();
    if (p.transform().type() <= QTransform::TxTranslate) {
        // Straight on whole device pixels: a plain copy.
        const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
        // At a ratio of 2, 10.3 becomes 20.6 device pixels, rounds to 21 and lands on 10.5.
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
    // Bands are 80 device rows high, so 40 points at a ratio of 2.
    for (double top = std::floor(turned.top()); top < turned.bottom(); top += band) {
        p.save();
        // With the transform cleared, the clip is a level strip; set under the turn, it would tilt
        // with the picture. The save and restore around each band drop its clip, as successive
        // strips would otherwise intersect to nothing.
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

QRect KRSprite::shownArea(const QImage &image)
{
    // The edges start inside out, so the first visible pixel sets all four, and right stays -1
    // when there is none. Rows are read as QRgb without conversion: the image must have 32 bits a
    // pixel with alpha on top. The result counts pixels, not points.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect KRSprite::coveredArea(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each row's run of opaque pixels through the middle column, none where
    // that one is not.
    const int middle = argb.width() / 2;
    QList<std::pair<int, int>> runs(argb.height(), {0, 0});
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        int left = middle, right = middle;
        while (right < argb.width() && qAlpha(row[right]) == 255)
            ++right;
        // If the middle pixel is not opaque, right has not moved and the run stays empty.
        while (right > middle && left > 0 && qAlpha(row[left - 1]) == 255)
            --left;
        runs[y] = {left, right};
    }
    QRect best;
    qint64 most = 0;
    for (int top = 0; top < argb.height(); ++top) {
        auto [left, right] = runs[top];
        // Adding a row can only narrow the common run, so the search from this top ends once
        // nothing is left. Runs {2, 8} and {3, 9} share {3, 8}: 5 wide over 2 rows gives 10, which
        // beats the 6 of the first row alone.
        for (int bottom = top; bottom < argb.height(); ++bottom) {
            left = std::max(left, runs[bottom].first);
            right = std::min(right, runs[bottom].second);
            if (right <= left)
                break;
            if (const qint64 area = qint64(right - left) * (bottom - top + 1); area > most) {
                most = area;
                // The run's right end is exclusive, while QRect takes its corner inclusive.
                best = QRect(QPoint(left, top), QPoint(right - 1, bottom));
            }
        }
    }
    if (best.isEmpty())
        return {};
    // The whole points within it.
    const qreal dpr = argb.devicePixelRatio();
    // Rounded inwards, so that no partly covered point counts: at a ratio of 2, pixels 3 to 8 give
    // points 2 to 3, which are pixels 4 to 7.
    return QRect(QPoint(int(std::ceil(best.left() / dpr)), int(std::ceil(best.top() / dpr))),
                 QPoint(int(std::floor((best.right() + 1) / dpr)) - 1, int(std::floor((best.bottom() + 1) / dpr)) - 1));
}

}  // namespace ink
