/*
 * Lays out and paints a section title with an optional note, either on one line or with the note
 * wrapped underneath. noteBeside makes that choice from the one-line width in sizeHint, and both
 * heightForWidth and paintEvent ask it, so the reserved height and the painting agree. Fonts, gap
 * and line spacing therefore have to stay the same in measuring and painting.
 */
#include "companion/rewards_section_head.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal gap = 10;

QFont titleFont()
{
    return fontFamily(QStringLiteral("Special Elite"), 22, false, false);
}

QFont noteFont()
{
    return systemFont(13);
}
} // namespace

RewardsSectionHead::RewardsSectionHead(const QString &title, const std::optional<QString> &note, QWidget *parent)
    : QWidget(parent), title_(title), note_(note)
{
    setAccessibleName(title);
    // Not fixed: a wrapped note makes the heading taller than its hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the layout would not ask heightForWidth, and a wrapped note would get only
    // the height of one line.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    ScrPaint::followTheme(this);
}

void RewardsSectionHead::setNote(const std::optional<QString> &note)
{
    // An equal note causes no new layout or repaint, which matters as the rewards page sets it at
    // each refresh.
    if (note == note_)
        return;
    note_ = note;
    // The note's length can change both the width hint and the wrapping, so a repaint alone is not
    // enough.
    updateGeometry();
    update();
}

QSize RewardsSectionHead::sizeHint() const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF note(noteFont());
    qreal width = title.horizontalAdvance(title_);
    qreal ascent = title.ascent(), descent = title.descent();
    if (note_) {
        width += gap + note.horizontalAdvance(*note_);
        // Both texts stand on one baseline, so the height is the larger ascent plus the larger
        // descent, which can exceed the height of either font.
        ascent = std::max(ascent, note.ascent());
        descent = std::max(descent, note.descent());
    }
    return QSize(int(std::ceil(width)), int(std::ceil(ascent + descent)));
}

bool RewardsSectionHead::noteBeside(int width) const
{
    return !note_ || sizeHint().width() <= width;
}

int RewardsSectionHead::heightForWidth(int width) const
{
    if (noteBeside(width))
        return sizeHint().height();
    const QFontMetricsF title(titleFont());
    // The tall rectangle leaves the note room to wrap freely, and the width is kept at 1 or more.
    const QRect note = QFontMetrics(noteFont()).boundingRect(QRect(0, 0, std::max(1, width), 10000),
                                                             Qt::TextWordWrap, *note_);
    return int(std::ceil(title.height())) + 2 + note.height();
}

QSize RewardsSectionHead::minimumSizeHint() const
{
    // A width of 0 lets the layout make the heading narrower than its text.
    return QSize(0, QFontMetrics(titleFont()).height());
}

void RewardsSectionHead::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF title(titleFont());
    const qreal baseline = std::max(title.ascent(), note_ ? QFontMetricsF(noteFont()).ascent() : 0.0);
    painter.setFont(titleFont());
    painter.setPen(t.ink);
    painter.drawText(QPointF(0, baseline), title_);
    if (!note_)
        return;
    painter.setFont(noteFont());
    painter.setPen(t.muted);
    if (noteBeside(width())) {
        painter.drawText(QPointF(title.horizontalAdvance(title_) + gap, baseline), *note_);
        return;
    }
    // The same offset as in heightForWidth: the title's height rounded up, plus 2 pixels.
    const int top = int(std::ceil(title.height())) + 2;
    painter.drawText(QRect(0, top, width(), height() - top), Qt::TextWordWrap, *note_);
}

} // namespace ink
