#include "theme/even_digits.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <utility>

namespace ink {
namespace {

qreal digitCell(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
    return widest;
}

qreal advance(const QFontMetricsF &metrics, qreal cell, QChar c)
{
    return c.isDigit() ? cell : metrics.horizontalAdvance(c);
}

// A character as shaped in a font: a number is drawn a character at a time,
// and a list of many counts shaped each of them again at every paint.
const QStaticText &shaped(const QFont &font, QChar c)
{
    static QHash<std::pair<QFont, char16_t>, QStaticText> kept;
    // The fonts numbers are drawn in are few: the bound is for a font that keeps changing.
    if (kept.size() > 1024)
        kept.clear();
    const auto key = std::pair(font, c.unicode());
    auto found = kept.find(key);
    if (found == kept.end()) {
        QStaticText text{QString(c)};
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        found = kept.insert(key, text);
    }
    return *found;
}

} // namespace

qreal EvenDigits::width(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal total = 0;
    for (const QChar c : text)
        total += advance(metrics, cell, c);
    return total;
}

void EvenDigits::draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    const qreal cell = digitCell(metrics);
    const qreal total = width(painter.font(), text);
    qreal x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - total;
    else if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - total / 2;
    qreal baseline = rect.top() + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();
    else if (alignment & Qt::AlignVCenter)
        baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (const QChar c : text) {
        const qreal w = advance(metrics, cell, c);
        const qreal glyph = metrics.horizontalAdvance(c);
        painter.drawStaticText(QPointF(x + (w - glyph) / 2, baseline - metrics.ascent()), shaped(painter.font(), c));
        x += w;
    }
}

} // namespace ink
