/*
 * Draws a button as a bare padded label whose colour follows the brand around it. The brand is
 * looked up at each paint, not stored, so a repaint is enough to show a change. `sizeHint` adds
 * the same `padding` that `paint` takes off, which leaves the label at least its own size.
 */
#include "theme/brand_quiet_style.h"

#include <QPainter>
#include <cmath>

#include "theme/brand.h"
#include "theme/font_family.h"

namespace ink {

namespace {

const QMarginsF padding(14, 10, 14, 10);

} // namespace

void BrandQuietStyle::attach(StyledButton &button) const
{
    QFont font = fontFamily(QStringLiteral("Public Sans"), 15, false, false);
    font.setWeight(QFont::DemiBold);
    button.setFont(font);
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BrandQuietStyle::sizeHint(const StyledButton &button) const
{
    const QSizeF label = button.labelSize();
    // A label 40.3 wide needs 68.3 with its padding and asks for 69.
    return {int(std::ceil(label.width() + padding.left() + padding.right())),
            int(std::ceil(label.height() + padding.top() + padding.bottom()))};
}

void BrandQuietStyle::paint(QPainter &painter, const StyledButton &button) const
{
    painter.setOpacity(button.isDown() ? 0.6 : 1);
    button.paintLabel(painter, QRectF(button.rect()) - padding, Brand::of(&button).quietText());
}

StyledButton *BrandQuietStyle::make(const QString &text, QWidget *parent)
{
    return new StyledButton(text, std::make_shared<BrandQuietStyle>(), parent);
}

} // namespace ink
