/*
 * Paints an opaque base colour and lays two radial glows over it, their strength set by the brand
 * found at paint time.
 */
#include "theme/brand_stage.h"

#include <QPainter>
#include <QRadialGradient>

#include "theme/brand.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

void paintGlow(QPainter &painter, const QRectF &area, QPointF unitCentre, qreal radius, const QColor &color)
{
    // The centre is given in fractions of the area and may lie outside it: -0.05 on a height of
    // 800 puts it 40 above the top.
    const QPointF centre(area.left() + unitCentre.x() * area.width(), area.top() + unitCentre.y() * area.height());
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, color);
    glow.setColorAt(1, withOpacity(color, 0));
    painter.fillRect(area, glow);
}

} // namespace

BrandStage::BrandStage(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the background for this widget, so `paintEvent` must cover the whole
    // rectangle before the translucent glows go on.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrandStage::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    QPainter painter(this);
    const QRectF area(rect());
    painter.fillRect(area, brand.stageBase());
    paintGlow(painter, area, {0.5, -0.05}, 620, withOpacity(Brand::red(), brand.dark ? 0.2 : 0.08));
    paintGlow(painter, area, {0.5, 1.1}, 520, withOpacity(Brand::copper(), brand.dark ? 0.14 : 0.10));
}

} // namespace ink
