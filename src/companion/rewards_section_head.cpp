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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

void RewardsSectionHead::setNote(const std::optional<QString> &note)
{
    if (note == note_)
        return;
    note_ = note;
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
        ascent = std::max(ascent, note.ascent());
        descent = std::max(descent, note.descent());
    }
    return QSize(int(std::ceil(width)), int(std::ceil(ascent + descent)));
}

QSize RewardsSectionHead::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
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
    const qreal x = title.horizontalAdvance(title_) + gap;
    painter.setFont(noteFont());
    painter.setPen(t.muted);
    const QString shown = QFontMetricsF(noteFont()).elidedText(*note_, Qt::ElideRight, std::max<qreal>(0, width() - x));
    painter.drawText(QPointF(x, baseline), shown);
}

} // namespace ink
