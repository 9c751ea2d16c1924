/*
 * Paints one line of upper-cased text in the muted theme colour and sizes the widget to fit it.
 * The size hint and the painting both read the widget's own font, so the room asked for matches
 * what is drawn.
 */
#include "theme/eyebrow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "theme/font_family.h"
#include "theme/theme_context.h"

namespace ink {

Eyebrow::Eyebrow(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    QFont font = systemFont(11, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(text);
    // The colour is read anew at each paint, so a theme change needs only a repaint.
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
}

void Eyebrow::setText(const QString &text)
{
    text_ = text.toUpper();
    updateGeometry();
    update();
}

QSize Eyebrow::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    // Rounded up: text 40.2 wide asks for 41, where 40 would cut its edge.
    return {int(std::ceil(metrics.horizontalAdvance(text_))) + margins.left() + margins.right(),
            int(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

void Eyebrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(ThemeContext::current().muted);
    painter.drawText(QRectF(contentsRect()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace ink
