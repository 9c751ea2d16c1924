/*
 * Draws a checkable capsule button by hand and measures itself with the same paddings it paints
 * with. A click emits clicked() but leaves the checked state alone, so the owner has to call
 * setChecked() to change the look. Fill, symbol and text colour follow from that state and the
 * current brand at each paint.
 */
#include "onboarding/genre_chip.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "onboarding/onb_palette.h"
#include "platform/symbol_icon.h"
#include "theme/font_family.h"

namespace ink {

namespace {
constexpr qreal padX = 15;
constexpr qreal padY = 11;
constexpr qreal gap = 7;
constexpr qreal symbolSize = 13;

QFont nameFont()
{
    return brandFont(QStringLiteral("Public Sans"), 15, QFont::DemiBold);
}
} // namespace

GenreChip::GenreChip(const QString &name, const QString &symbol, bool on, QWidget *parent)
    : QAbstractButton(parent), symbol_(symbol)
{
    setText(name);
    setAccessibleName(name);
    setCheckable(true);
    setChecked(on);
    setFont(nameFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize GenreChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal side = SymbolIcon::sideForFontSize(symbolSize);
    const qreal width = padX + side + gap + metrics.horizontalAdvance(text()) + padX;
    // The taller of symbol and text line sets the height, so neither is cut.
    const qreal height = padY + std::max(side, metrics.height()) + padY;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void GenreChip::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    const bool on = isOn();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the 1-point outline wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(capsule, on ? Brand::red() : OnbPalette::card(brand));
    if (!on) {
        p.setPen(QPen(OnbPalette::hairline(brand), 1));
        p.drawPath(capsule);
    }
    const QColor ink = on ? QColor(Qt::white) : OnbPalette::heading(brand);
    const qreal side = SymbolIcon::sideForFontSize(symbolSize);
    // The check takes the same square as the genre's own symbol, so toggling never shifts the name
    // or changes the width.
    SymbolIcon::paint(p, QRectF(padX, (height() - side) / 2, side, side),
                      on ? QStringLiteral("checkmark") : symbol_, ink, QFont::DemiBold);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(padX + side + gap, 0, width() - padX - side - gap, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
}

} // namespace ink
