/*
 * Paints a clickable card of three word-wrapped texts, one under the other, and works out the
 * height they need at a given width. Measuring and painting both go through the same styles,
 * inset, gap and text measurement, so a change to one that the other lacks would cut off or
 * misplace text. When a resize changes the needed height, the card asks its layout to measure it
 * again.
 */
#include "sync/library_choice_card.h"

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <utility>

namespace ink {

namespace {

constexpr int inset = 16;
constexpr int lineGap = 4;

struct Line
{
    QFont font;
    bool muted;
};

// The order matters: heightForWidth and paintEvent pair these styles by index with title, count
// and last change.
QList<Line> lines()
{
    return {{systemFont(14, QFont::Bold), false}, {systemFont(13), false}, {systemFont(12), true}};
}

} // namespace

LibraryChoiceCard::LibraryChoiceCard(const QString &title, const QString &count, const QString &lastChanged,
                                     QWidget *parent)
    : QAbstractButton(parent), title_(title), count_(count), lastChanged_(lastChanged)
{
    // The texts are painted, not held in child labels, so a screen reader gets them only through
    // this name.
    setAccessibleName(title + QStringLiteral(", ") + count + QStringLiteral(", ") + lastChanged);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setProperty("focusRingRadius", 14);
    ScrPaint::followTheme(this);
}

// The height the present width needs (before the first layout, a usual
// width's): a scrolling sheet takes the least height as given.
QSize LibraryChoiceCard::sizeHint() const
{
    return {usualWidth, heightForWidth(width() > 0 ? width() : usualWidth)};
}

QSize LibraryChoiceCard::minimumSizeHint() const
{
    // At least 92 wide (two insets of 16 plus 60), and as tall as the wrapped text needs.
    return {2 * inset + 60, sizeHint().height()};
}

void LibraryChoiceCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // fitted_ starts at -1, so the first resize always reports; later ones report only a changed
    // height, which keeps layout and resize from triggering each other endlessly.
    const int needed = heightForWidth(width());
    if (std::exchange(fitted_, needed) != needed)
        updateGeometry();
}

int LibraryChoiceCard::heightForWidth(int width) const
{
    // Text heights of 17, 16 and 15 give 32 + 48 + 2 gaps of 4 = 88. The sum is rounded up, as
    // rounding down could clip the last line.
    qreal height = 2 * inset;
    const QStringList texts{title_, count_, lastChanged_};
    const QList<Line> styles = lines();
    for (int i = 0; i < 3; ++i)
        height += textHeight(styles[i].font, texts[i], width - 2 * inset) + (i < 2 ? lineGap : 0);
    return int(std::ceil(height));
}

qreal LibraryChoiceCard::textHeight(const QFont &font, const QString &text, qreal width)
{
    // The height of 10000 is only generous room, so that the width alone decides where lines wrap.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

void LibraryChoiceCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, rect(), 14, isDown() ? t.accentSoft : t.paper, t.line, 1);
    const QStringList texts{title_, count_, lastChanged_};
    const QList<Line> styles = lines();
    qreal y = inset;
    const qreal width = this->width() - 2 * inset;
    for (int i = 0; i < 3; ++i) {
        const qreal height = textHeight(styles[i].font, texts[i], width);
        p.setFont(styles[i].font);
        p.setPen(styles[i].muted ? t.muted : t.ink);
        p.drawText(QRectF(inset, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts[i]);
        y += height + lineGap;
    }
}

} // namespace ink
