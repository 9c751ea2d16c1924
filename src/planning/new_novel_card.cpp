/*
 * Paints the card that starts a new novel: a dashed outline, an eyebrow label in the corner, and a
 * centred block of circle, call and hint. The eyebrow is a child widget placed on resize, while
 * the rest is drawn in paintEvent, which measures the hint first so that it can centre the block
 * below the eyebrow.
 */
#include "planning/new_novel_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal inset = 18;
constexpr qreal circleSide = 56;
constexpr qreal gap = 10;
const QString hint = QStringLiteral("Blank, three-act, hero's journey or mystery");
} // namespace

NewNovelCard::NewNovelCard(QWidget *parent)
    : PageCard(parent), eyebrow_(new Eyebrow(QStringLiteral("Start a new novel"), this))
{
    setAccessibleName(QStringLiteral("Start a new novel"));
}

// The eyebrow hangs on the sheet's top left corner, so it is placed again whenever the card's size
// changes.
void NewNovelCard::resizeEvent(QResizeEvent *event)
{
    PageCard::resizeEvent(event);
    const QRectF sheet = sheetRect();
    eyebrow_->move(int(sheet.left() + inset), int(sheet.top() + inset));
}

void NewNovelCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = sheetRect();
    ScrPaint::dashedBox(p, sheet, cornerRadius, t.line, 1.5, 6, 4);

    // The centre block: the plus on its circle, the call and the hint, in the
    // middle of the space below the eyebrow.
    const QRectF content = sheet.adjusted(inset, inset, -inset, -inset);
    const qreal top = content.top() + eyebrow_->height() + 14;
    const QFont callFont = systemFont(15, QFont::DemiBold);
    const QFont hintFont = systemFont(12);
    const qreal callHeight = QFontMetricsF(callFont).height();
    p.setFont(hintFont);
    // Just the height is used, so the top of 0 doesn't matter; the width and flags match the
    // drawing below, so the hint wraps alike.
    const QRectF hintUsed = p.boundingRect(QRectF(content.left(), 0, content.width(), content.height()),
                                           Qt::TextWordWrap | Qt::AlignHCenter, hint);
    const qreal block = circleSide + gap + callHeight + gap + hintUsed.height();
    // With top at 60, the bottom at 300 and a block of 160, y is 180 - 80 = 100.
    qreal y = (top + content.bottom()) / 2 - block / 2;

    const QRectF circle(content.center().x() - circleSide / 2, y, circleSide, circleSide);
    p.setPen(Qt::NoPen);
    p.setBrush(t.accentSoft);
    p.drawEllipse(circle);
    const qreal side = SymbolIcon::sideForFontSize(22);
    SymbolIcon::paint(p, QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                      QStringLiteral("plus"), t.accent, QFont::DemiBold);
    y += circleSide + gap;

    p.setFont(callFont);
    p.setPen(t.ink);
    p.drawText(QRectF(content.left(), y, content.width(), callHeight), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Create novel"));
    y += callHeight + gap;

    p.setFont(hintFont);
    p.setPen(t.muted);
    p.drawText(QRectF(content.left(), y, content.width(), hintUsed.height()), Qt::TextWordWrap | Qt::AlignHCenter,
               hint);
}

} // namespace ink
