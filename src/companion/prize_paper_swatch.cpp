/*
 * Paints a small sheet of paper with its shadow, surface and a typed "Aa", in its own widget or
 * through a caller's painter. The id is first resolved to a base colour and two flags, and the
 * layers then go down in a fixed order: shadow, base, spots, grid, letters. The shadow image is
 * shared by all sheets, which works because they have one size.
 */
#include "companion/prize_paper_swatch.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"

namespace ink {

namespace {

constexpr qreal gridStep = 16;
// The shadow image keeps a margin of twice this on each side of the sheet, so that the blur has
// room to fade.
constexpr int shadowBlur = 3;

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

// `unit` places the centre as a fraction of the sheet, while `radius` is in painter units.
void spot(QPainter &painter, const QRectF &sheet, QPointF unit, qreal radius, const char *color)
{
    QRadialGradient glow(QPointF(sheet.left() + unit.x() * sheet.width(), sheet.top() + unit.y() * sheet.height()),
                         radius);
    glow.setColorAt(0, hex(color));
    // Ends in the same colour at zero alpha, so filling the whole sheet leaves the paper beyond
    // the radius as it was.
    QColor clear = hex(color);
    clear.setAlpha(0);
    glow.setColorAt(1, clear);
    painter.fillRect(sheet, glow);
}

void grid(QPainter &painter, const QRectF &sheet)
{
    QPainterPath lines;
    // A sheet 52 wide gets lines at 0, 16, 32 and 48.
    for (qreal x = 0; x <= sheet.width(); x += gridStep)
        lines.addRect(QRectF(sheet.left() + x, sheet.top(), 1, sheet.height()));
    for (qreal y = 0; y <= sheet.height(); y += gridStep)
        lines.addRect(QRectF(sheet.left(), sheet.top() + y, sheet.width(), 1));
    // With the default odd-even rule the crossings, covered by two rectangles, would stay empty.
    // Filling one path once also keeps the translucent crossings from turning darker than the
    // lines.
    lines.setFillRule(Qt::WindingFill);
    painter.fillPath(lines, QColor(60, 120, 200, qRound(0.18 * 255)));
}

} // namespace

PrizePaperSwatch::Fill PrizePaperSwatch::fill(const QString &id)
{
    static const QHash<QString, Fill> papers{
        {QStringLiteral("cream"), {hex("#f5ecd6")}},
        {QStringLiteral("onion"), {hex("#eef1e8")}},
        {QStringLiteral("kraft"), {hex("#d6b88b")}},
        {QStringLiteral("parchment"), {hex("#f1e2bb"), true, false}},
        {QStringLiteral("graph"), {hex("#fbfcfd"), false, true}},
    };
    // The catalogue's "white" has no entry above and takes this colour too.
    return papers.value(id, Fill{hex("#fbfaf4")});
}

void PrizePaperSwatch::draw(QPainter &painter, const QString &id, const QPointF &at)
{
    const QRectF sheetRect(at, QSizeF(sheet));
    QPainterPath shape;
    shape.addRect(QRectF(QPointF(shadowBlur * 2, shadowBlur * 2), QSizeF(sheet)));
    // Rendered on first use only: 64 by 78, with the sheet's shape 6 in from the left and top.
    static const QImage shadow = SoftShadow::render(sheet + QSize(shadowBlur * 4, shadowBlur * 4), shape, shadowBlur,
                                                    QColor(0, 0, 0, qRound(0.2 * 255)));
    // Moving back by the margin of 6 lines the shadow up with the sheet; the extra 2 drops it
    // slightly below.
    painter.drawImage(at + QPointF(-shadowBlur * 2, -shadowBlur * 2 + 2), shadow);

    const Fill surface = fill(id);
    painter.fillRect(sheetRect, surface.base);
    if (surface.spots) {
        spot(painter, sheetRect, {0.2, 0.15}, 30, "#f7e9c4");
        spot(painter, sheetRect, {0.85, 0.8}, 34, "#e6cf9a");
    }
    if (surface.grid)
        grid(painter, sheetRect);
    // Font and pen stay changed after this, since nothing here saves the painter; callers set
    // their own before drawing on.
    painter.setFont(fontFamily(QStringLiteral("Courier Prime"), 15, true, false));
    painter.setPen(hex("#2b2b30"));
    painter.drawText(sheetRect, Qt::AlignCenter, QStringLiteral("Aa"));
}

PrizePaperSwatch::PrizePaperSwatch(const QString &id, QWidget *parent) : QWidget(parent), id_(id)
{
    // Adds 5 below the sheet for the shadow's drop of 2 and its blur of 3.
    setFixedSize(sheet + QSize(0, 2 + shadowBlur));
}

void PrizePaperSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, id_, QPointF(0, 0));
}

} // namespace ink
