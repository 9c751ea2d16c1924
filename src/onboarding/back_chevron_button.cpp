/*
 * Draws a square Back button of fixed size, with or without a disc behind its chevron. The shape
 * given at construction settles the size, the focus ring and the colours.
 */
#include "onboarding/back_chevron_button.h"

#include <QPainter>

#include "onboarding/onb_palette.h"
#include "platform/symbol_icon.h"

namespace ink {

BackChevronButton::BackChevronButton(Shape shape, QWidget *parent)
    : QAbstractButton(parent), shape_(shape)
{
    setAccessibleName(tr("Back"));
    setFixedSize(sideOf(shape), sideOf(shape));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Half of 38 is 19, which makes the focus ring a circle around the disc.
    if (shape == Shape::disc)
        setProperty("focusRingRadius", sideOf(shape) / 2);
}

int BackChevronButton::sideOf(Shape shape)
{
    return shape == Shape::disc ? 38 : 36;
}

void BackChevronButton::paintEvent(QPaintEvent *)
{
    // The fixed size still holds the button's place in the bar, so its neighbours do not shift.
    if (!isEnabled())
        return;
    const Brand brand = Brand::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool disc = shape_ == Shape::disc;
    if (disc) {
        p.setBrush(OnbPalette::card(brand));
        p.setPen(QPen(OnbPalette::hairline(brand), 1));
        // The half-pixel inset keeps the 1-pixel outline inside the widget instead of cut off at
        // its edge.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const qreal side = SymbolIcon::sideForFontSize(disc ? 15 : 16);
    SymbolIcon::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                      QStringLiteral("chevron.left"), disc ? OnbPalette::heading(brand) : OnbPalette::secondary(brand),
                      QFont::DemiBold);
}

} // namespace ink
