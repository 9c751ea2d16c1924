/*
 * Lays a line out in set, so that width and draw only read the result and need set called first.
 */
#include "theme/kept_line.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ink {

void KeptLine::set(const QString &text, const QFont &font, qreal width)
{
    if (text == text_ && font == font_ && width == cutTo_)
        return;
    text_ = text;
    font_ = font;
    cutTo_ = width;
    const QFontMetricsF metrics(font);
    // Unrounded, as drawText centres a line: the shaped line's own height is rounded up.
    height_ = metrics.ascent() + metrics.descent();
    // Text that looks like markup would otherwise be laid out as rich text.
    shaped_.setTextFormat(Qt::PlainText);
    shaped_.setText(metrics.elidedText(text, Qt::ElideRight, width));
    shaped_.prepare(QTransform(), font);
}

qreal KeptLine::width() const
{
    return shaped_.size().width();
}

void KeptLine::draw(QPainter &painter, const QRectF &rect) const
{
    // Any font but the prepared one would force a new layout here.
    painter.setFont(font_);
    painter.drawStaticText(QPointF(rect.left(), rect.top() + (rect.height() - height_) / 2), shaped_);
}

} // namespace ink
