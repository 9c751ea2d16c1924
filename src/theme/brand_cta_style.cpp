/*
 * Draws a filled button that shrinks and loses some of its glow as it is pressed. `attach` sets
 * the font, size policy and constant shadow values, while `updateShadow` and `paint` derive the
 * changing ones from the button's press progress and enabled state. Both take their scale from
 * `scaleFor`, which keeps the shadow and the face the same size.
 */
#include "theme/brand_cta_style.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 16;
constexpr int minHeight = 54;
constexpr qreal sidePadding = 18;
constexpr qreal pressedScale = 0.98;

qreal scaleFor(const StyledButton &button)
{
    // Runs straight from full size to `pressedScale`: progress 0 gives 1, 0.5 gives 0.99 and 1
    // gives 0.98.
    return 1 - (1 - pressedScale) * button.pressProgress();
}

} // namespace

void BrandCTAStyle::attach(StyledButton &button) const
{
    button.setFont(fontFamily(QStringLiteral("Public Sans"), 17, true, false));
    button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SoftShadow &shadow = button.shadow();
    shadow.setBlurRadius(14);
    shadow.setOffset(QPointF(0, 6));
    shadow.setCornerRadius(cornerRadius);
}

QSize BrandCTAStyle::sizeHint(const StyledButton &button) const
{
    const QSizeF label = button.labelSize();
    // Rounded up so that a fractional label is not cut: a label 100.2 wide asks for 136.2, so 137.
    return {int(std::ceil(label.width() + 2 * sidePadding)), std::max(minHeight, int(std::ceil(label.height())))};
}

void BrandCTAStyle::updateShadow(StyledButton &button) const
{
    SoftShadow &shadow = button.shadow();
    // The glow's opacity falls from 0.35 at rest to 0.15 at full press.
    shadow.setColor(withOpacity(color_, 0.35 - 0.2 * button.pressProgress()));
    shadow.setScale(scaleFor(button));
    shadow.setOpacity(button.isEnabled() ? 1 : 0.5);
}

void BrandCTAStyle::paint(QPainter &painter, const StyledButton &button) const
{
    const QRectF box(button.rect());
    if (!button.isEnabled())
        painter.setOpacity(0.5);
    const qreal scale = scaleFor(button);
    // Moving the centre to the origin and back makes the button shrink about its middle instead of
    // its top-left corner.
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    QPainterPath shape;
    // The half-pixel inset keeps the one-pixel outline, which straddles the path, inside the
    // button.
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, color_);
    painter.strokePath(shape, QPen(withOpacity(Qt::white, 0.14), 1));
    button.paintLabel(painter, box.adjusted(sidePadding, 0, -sidePadding, 0), Qt::white);
}

StyledButton *BrandCTAStyle::make(const QString &text, const QColor &color, QWidget *parent)
{
    return new StyledButton(text, std::make_shared<BrandCTAStyle>(color), parent);
}

} // namespace ink
