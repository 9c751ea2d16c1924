/*
 * Paints the backdrop into a picture kept for one stage size, pixel ratio and page colour, and
 * cuts the asked piece out of that. piece() goes through whole() first, which drops the kept piece
 * whenever it draws anew.
 */
#include "typewriter/kr_backdrop.h"

#include <QPainter>
#include <QRadialGradient>

#include "theme/theme_context.h"

namespace ink {

void KRBackdrop::paint(QPainter &p, QSize stage)
{
    const QRectF whole(QPointF(0, 0), QSizeF(stage));
    p.fillRect(whole, ThemeContext::current().bg);
    const QPointF centre(stage.width() * 0.5, stage.height() * 1.2);
    // The centre lies below the stage: at 1000 by 600 it is (500, 720) with radius 700. Stages
    // narrower than 400 keep a radius of 280.
    QRadialGradient shadow(centre, 0.7 * std::max(stage.width(), 400));
    shadow.setColorAt(0, QColor(0, 0, 0, 64));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(whole, shadow);
}

const QPixmap &KRBackdrop::whole(QSize stage, qreal dpr)
{
    const QRgb bg = ThemeContext::current().bg.rgba();
    if (whole_.isNull() || size_ != stage || dpr_ != dpr || bg_ != bg) {
        whole_ = QPixmap(stage * dpr);
        whole_.setDevicePixelRatio(dpr);
        QPainter p(&whole_);
        paint(p, stage);
        size_ = stage;
        dpr_ = dpr;
        bg_ = bg;
        // piece() compares only the part, so a piece cut from the old picture must go here.
        piece_ = QPixmap();
    }
    return whole_;
}

QPixmap KRBackdrop::piece(QSize stage, QRect part, qreal dpr)
{
    const QPixmap &from = whole(stage, dpr);
    if (piece_.isNull() || part_ != part) {
        // copy() counts in device pixels: at ratio 2, a part at (10, 20) is cut from (20, 40).
        piece_ = from.copy(QRectF(QPointF(part.topLeft()) * dpr, QSizeF(part.size()) * dpr).toRect());
        piece_.setDevicePixelRatio(dpr);
        part_ = part;
    }
    return piece_;
}

}  // namespace ink
