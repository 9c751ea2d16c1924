/*
 * Paints a tile from values fixed at construction: picture, title and status, one below the other
 * in a single column. The constructor sets click, focus, cursor and tooltip by whether the item is
 * owned, and paintEvent() uses the same flag for the fading and the lock. sizeHint() and
 * paintEvent() count the same paddings, gaps and fonts, so a change to the layout has to be made
 * in both.
 */
#include "typewriter/kr_swatch.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int pictureHeight = 62;
constexpr int gap = 4;
constexpr qreal radius = 10;

QString lockedText(const std::optional<QString> &lock)
{
    return KRSwatch::tr("Locked · ") + lock.value_or(QString());
}

// The lock symbol: a shackle over a body, drawn rather than taken from a font.
void paintLock(QPainter &p, QPointF centre, const QColor &ink)
{
    const QRectF body(centre.x() - 6, centre.y() - 2, 12, 9);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree: from the right, half a turn over the top.
    p.drawArc(QRectF(centre.x() - 4, centre.y() - 9, 8, 12), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(body, 2, 2);
}

// At most `lines` lines of `text` wrapped to `width`, the last one elided.
void paintWrapped(QPainter &p, const QString &text, const QFont &font, const QRectF &box, int lines)
{
    // The layout serves only to find the line breaks; the strings are drawn one by one below, each
    // centred. The height of `box` is not read, so callers may pass 0.
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList shown;
    while (shown.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        shown.append(text.mid(line.textStart(), line.textLength()).trimmed());
        // If text remains after the last allowed line, that line is cut anew from its start to the
        // end of the text, so that the ellipsis stands for everything left out.
        if (shown.size() == lines && line.textStart() + line.textLength() < text.size())
            shown.last() = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
    }
    layout.endLayout();
    p.setFont(font);
    qreal y = box.top();
    for (const QString &line : shown) {
        p.drawText(QRectF(box.left(), y, box.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, line);
        y += metrics.height();
    }
}

QFont titleFont()
{
    return systemFont(11, QFont::DemiBold);
}

QFont statusFont()
{
    return systemFont(10);
}

} // namespace

KRSwatch::KRSwatch(bool on, bool owned, const QString &title, const std::optional<QString> &lock,
                   const QPixmap &preview, QWidget *parent)
    : QAbstractButton(parent)
    , on_(on)
    , owned_(owned)
    , title_(title)
    , lock_(lock)
    , preview_(preview)
{
    // A disabled button takes no clicks, so an item still locked cannot be chosen.
    setEnabled(owned);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(owned ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(owned ? Qt::StrongFocus : Qt::NoFocus);
    setToolTip(owned ? title : lockedText(lock));
    setAccessibleName(title);
    setAccessibleDescription(status());
    ScrPaint::followTheme(this);
}

QString KRSwatch::status() const
{
    if (!owned_)
        return lockedText(lock_);
    return on_ ? tr("In use") : QStringLiteral(" ");
}

QSize KRSwatch::sizeHint() const
{
    // Two status lines are reserved whatever the text, so tiles in the same fonts are equally
    // tall. Besides the three text lines the height is 12 + 62 + 8 = 82.
    const qreal lines = QFontMetricsF(titleFont()).height() + 2 * QFontMetricsF(statusFont()).height();
    return QSize(columnWidth + 2 * padding, int(std::ceil(2 * padding + pictureHeight + 2 * gap + lines)));
}

void KRSwatch::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = on_ ? 2 : 1;
    // A stroke is centred on its path: moved in by half its width, the border stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    ScrPaint::roundedBox(p, box, radius, t.paper, on_ ? t.accent : t.line, stroke);
    if (hasFocus()) {
        p.setPen(QPen(t.accent, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    }

    const QRectF column(padding, padding, columnWidth, height() - 2 * padding);
    const QRectF picture(column.left(), column.top(), column.width(), pictureHeight);
    // The size in points, not pixels: a 120-pixel preview at ratio 2 is centred as 60 wide. It is
    // drawn unscaled.
    const QSizeF shown = preview_.deviceIndependentSize();
    p.setOpacity(owned_ ? 1 : 0.35);
    p.drawPixmap(QPointF(picture.center().x() - shown.width() / 2, picture.center().y() - shown.height() / 2),
                 preview_);
    // Back to full opacity first, so that the lock and the texts are not faded with the preview.
    p.setOpacity(1);
    if (!owned_)
        paintLock(p, picture.center(), t.ink);

    const QFontMetricsF titleMetrics(titleFont());
    const QRectF titleBox(column.left(), picture.bottom() + gap, column.width(), titleMetrics.height());
    p.setPen(t.ink);
    p.setFont(titleFont());
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop,
               titleMetrics.elidedText(title_, Qt::ElideRight, column.width()));

    p.setPen(t.muted);
    paintWrapped(p, status(), statusFont(), QRectF(column.left(), titleBox.bottom() + gap, column.width(), 0), 2);
}

} // namespace ink
