/*
 * Draws the coach page's two small buttons, a filled capsule and a bare text button, as styles for
 * StyledButton. Each style sets font and size policy in attach, measures in sizeHint and draws in
 * paint, with the same margins in the last two so the label fits the space asked for. The styles
 * hold no data and read the theme as they paint.
 */
#include "coach/coach_chip_style.h"

#include <QPainter>
#include <cmath>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

const QMarginsF chipPadding(12, 7, 12, 7);
const QMarginsF textPadding(2, 4, 2, 4);

// Rounds up so a fractional label is not cut off: 40.2 by 15.5 with the chip's margins is 64.2 by
// 29.5, giving 65 by 30.
QSize padded(const StyledButton &button, const QMarginsF &padding)
{
    const QSizeF label = button.labelSize();
    return {int(std::ceil(label.width() + padding.left() + padding.right())),
            int(std::ceil(label.height() + padding.top() + padding.bottom()))};
}

} // namespace

void CoachChipStyle::attach(StyledButton &button) const
{
    button.setFont(systemFont(13, QFont::Medium));
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Half the height, as in paint, so the focus ring follows the capsule: a chip 30 high gets 15.
    // It is worked out once, after the font is set.
    button.setProperty("focusRingRadius", padded(button, chipPadding).height() / 2.0);
}

QSize CoachChipStyle::sizeHint(const StyledButton &button) const
{
    return padded(button, chipPadding);
}

void CoachChipStyle::paint(QPainter &painter, const StyledButton &button) const
{
    const Theme &theme = ThemeContext::current();
    // Set before anything is drawn, so a disabled chip fades as a whole, fill, edge and label
    // together.
    painter.setOpacity(button.isEnabled() ? 1 : 0.5);
    const QRectF box = QRectF(button.rect());
    ScrPaint::roundedBox(painter, box, box.height() / 2, button.isDown() ? theme.accentSoft : theme.paper, theme.line);
    button.paintLabel(painter, box - chipPadding, theme.ink);
}

StyledButton *CoachChipStyle::make(const QString &text, QWidget *parent)
{
    return new StyledButton(text, std::make_shared<CoachChipStyle>(), parent);
}

void CoachTextButtonStyle::attach(StyledButton &button) const
{
    button.setFont(systemFont(12.5, QFont::Medium));
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CoachTextButtonStyle::sizeHint(const StyledButton &button) const
{
    return padded(button, textPadding);
}

void CoachTextButtonStyle::paint(QPainter &painter, const StyledButton &button) const
{
    // There is no fill to change on a press, so the label itself fades.
    painter.setOpacity(button.isDown() ? 0.6 : 1);
    button.paintLabel(painter, QRectF(button.rect()) - textPadding, ThemeContext::current().muted);
}

StyledButton *CoachTextButtonStyle::make(const QString &text, QWidget *parent)
{
    // Without a parent, the button belongs to the caller until a layout takes it in.
    return new StyledButton(text, std::make_shared<CoachTextButtonStyle>(), parent);
}

} // namespace ink
