/*
 * Paints one line of text in a widget fixed to the size that text measures. The text is
 * upper-cased once, on construction, so measuring and painting work on the same string. The colour
 * is looked up at each paint, so a brand change needs only a repaint, not a new layout.
 */
#include "theme/kicker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "theme/brand.h"
#include "theme/font_family.h"

namespace ink {

Kicker::Kicker(const QString &text, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , text_(text.toUpper())
    , color_(color)
{
    QFont font = fontFamily(QStringLiteral("Public Sans"), 11.5, false, false);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.8);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Kicker::color() const
{
    return color_.value_or(Brand::of(this).kickerColor());
}

QSize Kicker::sizeHint() const
{
    // Rounded up, so a text 80.2 wide gets 81 and its last letter isn't cut.
    const QFontMetricsF metrics(font());
    return {int(std::ceil(metrics.horizontalAdvance(text_))), int(std::ceil(metrics.height()))};
}

bool Kicker::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        update();
    return QWidget::event(event);
}

void Kicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace ink
