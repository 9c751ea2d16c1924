/*
 * Measures and paints a button that shows an icon beside a wrapping title and, when present, a
 * wrapping subtitle under it. Measuring and painting share the margins, the fonts, textWidth() and
 * wrappedHeight(), so the text is drawn in the space the layout was asked for; a change to one
 * side has to be made in the other. Computed heights are kept by width and dropped when the title
 * or the widget's font changes.
 */
#include "publish/export_row.h"

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/paper_card.h"
#include "theme/theme_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace ink {

namespace {

const QMarginsF padding(12, 7, 12, 7);
constexpr qreal iconWidth = 20;
constexpr qreal iconTop = 1;
constexpr qreal gap = 10;
constexpr qreal lineGap = 2;

QFont titleFont()
{
    return systemFont(14, QFont::DemiBold);
}

QFont subtitleFont()
{
    return systemFont(12);
}

// Lets the text run down a rectangle far taller than it needs and reports the height it took. The
// width is raised to at least 1, since a row narrower than its margins would otherwise pass a
// negative one.
qreal wrappedHeight(const QString &text, const QFont &font, qreal width)
{
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

} // namespace

ExportRow::ExportRow(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
                     QWidget *parent)
    : StyledButton(title, std::make_shared<KRButtonStyle>(false, false), parent)
    , subtitle_(subtitle)
{
    setSymbol(icon);
    setAccessibleName(title);
    if (subtitle)
        setAccessibleDescription(*subtitle);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(), so the row grows as its text wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// For a row 300 wide this gives 300 - 12 - 12 - 20 - 10 = 246.
qreal ExportRow::textWidth(int width) const
{
    return width - padding.left() - padding.right() - iconWidth - gap;
}

int ExportRow::heightForWidth(int width) const
{
    // The title is the button's text, which can change without an event.
    if (text() != measuredTitle_) {
        measuredTitle_ = text();
        heights_.clear();
    }
    if (const std::optional<int> known = heights_.find(width))
        return *known;
    const qreal textW = textWidth(width);
    qreal height = wrappedHeight(text(), titleFont(), textW);
    if (subtitle_)
        height += lineGap + wrappedHeight(*subtitle_, subtitleFont(), textW);
    const qreal iconHeight = iconTop + SymbolIcon::sideForFontSize(15);
    // The taller of text and icon decides, rounded up so that a fractional text height is not cut
    // off.
    const int result = int(std::ceil(std::max(height, iconHeight) + padding.top() + padding.bottom()));
    heights_.keep(width, result);
    return result;
}

void ExportRow::changeEvent(QEvent *event)
{
    // The texts' fonts name no family: the interface font's change reaches
    // them as a change of this widget's font.
    if (event->type() == QEvent::FontChange)
        heights_.clear();
    // The heights are dropped first, so a new measurement set off by the base class finds no stale
    // one.
    StyledButton::changeEvent(event);
}

QSize ExportRow::sizeHint() const
{
    const int width = 300;
    return {width, heightForWidth(width)};
}

QSize ExportRow::minimumSizeHint() const
{
    // 12 + 12 + 20 + 10 + 60 gives a least width of 114, while the height is the one for a width
    // of 200.
    return {int(padding.left() + padding.right() + iconWidth + gap + 60), heightForWidth(200)};
}

void ExportRow::paintEvent(QPaintEvent *)
{
    const Theme &theme = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Pressed, the row shrinks about its centre as the application's buttons do.
    const QRectF box(rect());
    const qreal scale = 1 - 0.03 * pressProgress();
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    if (!isEnabled())
        painter.setOpacity(0.45);
    paintPaperCard(painter, box, 10, theme);

    const QRectF inner = box - padding;
    const qreal side = SymbolIcon::sideForFontSize(15);
    SymbolIcon::paint(painter, QRectF(inner.left() + (iconWidth - side) / 2, inner.top() + iconTop, side, side),
                      symbol(), theme.accent);
    const qreal x = inner.left() + iconWidth + gap;
    const qreal w = textWidth(width());
    painter.setFont(titleFont());
    painter.setPen(theme.ink);
    // Measured again at the current width, because the subtitle starts below however many lines
    // the title takes.
    const qreal titleHeight = wrappedHeight(text(), titleFont(), w);
    painter.drawText(QRectF(x, inner.top(), w, titleHeight), Qt::TextWordWrap | Qt::AlignLeft, text());
    if (subtitle_) {
        painter.setFont(subtitleFont());
        painter.setPen(theme.muted);
        painter.drawText(QRectF(x, inner.top() + titleHeight + lineGap, w, inner.height()),
                         Qt::TextWordWrap | Qt::AlignLeft, *subtitle_);
    }
}

} // namespace ink
