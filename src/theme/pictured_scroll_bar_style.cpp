/*
 * Keeps a scroll bar's drawing as an image and lays it again while the options compared in Look
 * stay equal. There is room for one look and one picture, so install() gives each bar a style
 * object of its own; bars sharing one would keep replacing each other's picture.
 */
#include "theme/pictured_scroll_bar_style.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "theme/scr_paint.h"

namespace ink {

void PicturedScrollBarStyle::install(QScrollBar *bar)
{
    // A proxy made without a base would fall back to the native style, not the
    // one the application runs with.
    auto *style = new PicturedScrollBarStyle;
    // setBaseStyle() takes ownership, so the base is a new instance of the application's style,
    // never the one in use.
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
    // QWidget::setStyle() does not take ownership; as the bar's child, the style is deleted with
    // it.
    style->setParent(bar);
    bar->setStyle(style);
}

void PicturedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // The picture is laid pixel for pixel: only where nothing scales or turns it.
    if (control != CC_ScrollBar || !bar || painter->worldTransform().type() > QTransform::TxTranslate ||
        option->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const Look look{option->rect.size(), ratio,
                    option->palette.cacheKey(), option->state,
                    option->subControls, option->activeSubControls,
                    option->direction, bar->orientation,
                    bar->minimum, bar->maximum,
                    bar->sliderPosition, bar->singleStep,
                    bar->pageStep, bar->upsideDown};
    if (picture_.isNull() || !(look == look_)) {
        // Sized in device pixels: a 12 by 300 bar at ratio 2 gets a 24 by 600 image, which the
        // pixel ratio set next makes count as 12 by 300 again.
        picture_ = QImage(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QStyleOptionSlider atOrigin(*bar);
        // The bar's place is not part of Look, so the picture is drawn from the origin and a moved
        // bar can reuse it.
        atOrigin.rect.moveTo(0, 0);
        QPainter draw(&picture_);
        QProxyStyle::drawComplexControl(control, &atOrigin, &draw, widget);
        look_ = look;
    }
    ScrPaint::unscaledImage(*painter, option->rect.topLeft(), picture_);
}

} // namespace ink
