/*
 * Draws a pill with a text and an optional fainter number, sized to its content. sizeHint() and
 * paintEvent() measure with the same fonts, padding and gap, so a change to one has to be made in
 * the other. A press changes nothing by itself: the owner reacts to the click and calls setOn().
 */
#include "theme/scr_chip.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int padX = 10;
constexpr int padY = 3;
constexpr int gap = 4;
constexpr qreal countOpacity = 0.6;

QFont textFont()
{
    return systemFont(12.5);
}

QFont countFont()
{
    return systemFont(11.5);
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    // A radius of half the height turns both ends into half circles.
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}
} // namespace

ScrChip::ScrChip(const QString &text, std::optional<qint64> count, QWidget *parent)
    : QAbstractButton(parent), text_(text), count_(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    ScrPaint::followTheme(this);
}

void ScrChip::setOn(bool on)
{
    on_ = on;
    // Being on changes colours only, so a repaint is enough and no new layout is requested.
    update();
}

void ScrChip::setCount(std::optional<qint64> count)
{
    // The same count keeps the row that holds the chip from being measured again.
    if (count == count_)
        return;
    count_ = count;
    updateGeometry();
    update();
}

QString ScrChip::countText() const
{
    return count_ ? QString::number(*count_) : QString();
}

QSize ScrChip::sizeHint() const
{
    const QFontMetricsF text(textFont());
    const QFontMetricsF number(countFont());
    qreal width = text.horizontalAdvance(text_);
    // A count of 0 is still a count and is shown as "0"; only an absent one drops the number and
    // its gap.
    if (count_)
        width += gap + number.horizontalAdvance(countText());
    const qreal height = std::max(text.height(), count_ ? number.height() : 0.0);
    // Rounded up so that a fraction of a pixel is not lost: a width of 40.3 becomes 41 + 20 = 61.
    return QSize(qCeil(width) + 2 * padX, qCeil(height) + 2 * padY);
}

bool ScrChip::hitButton(const QPoint &pos) const
{
    // Presses in the corners outside the curve do not count. The half pixel tests the middle of
    // the pixel rather than its top left corner.
    return capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void ScrChip::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    const qreal radius = height() / 2.0;
    ScrPaint::roundedBox(p, rect(), radius, on_ ? t.ink : t.panel, on_ ? t.ink : t.line);

    const QColor fore = on_ ? t.paper : t.ink;
    p.setPen(fore);
    const QFont font = textFont();
    p.setFont(font);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text_);
    // The spare pixel keeps rounding from cutting the last letter.
    p.drawText(QRectF(padX, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    if (count_) {
        QColor faded = fore;
        faded.setAlphaF(fore.alphaF() * countOpacity);
        p.setPen(faded);
        p.setFont(countFont());
        // This rectangle reaches past the chip's right edge, which does not move the number
        // because it is left-aligned.
        p.drawText(QRectF(padX + textWidth + gap, 0, width(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, countText());
    }
}

} // namespace ink
