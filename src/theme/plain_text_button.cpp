/*
 * Draws a button as nothing but its centred text in the theme's muted colour, fainter while
 * pressed, at a fixed size worked out from the text, the font and the side padding.
 */
#include "theme/plain_text_button.h"

#include <QPainter>
#include <cmath>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

PlainTextButton::PlainTextButton(const QString &text, qreal fontSize, qreal sidePadding, QWidget *parent)
    : QAbstractButton(parent), sidePadding_(sidePadding)
{
    setText(text);
    setFont(systemFont(fontSize, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

QSize PlainTextButton::sizeHint() const
{
    const QFontMetricsF fm(font());
    // A text 50.3 wide with a padding of 6 gives 62.3, rounded up to 63.
    return QSize(int(std::ceil(fm.horizontalAdvance(text()) + 2 * sidePadding_)), int(std::ceil(fm.height())) + 4);
}

void PlainTextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A copy, so that fading it leaves the theme's own colour as it is.
    QColor color = ThemeContext::current().muted;
    if (isDown())
        color.setAlphaF(0.6f);
    p.setPen(color);
    p.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

} // namespace ink
