/*
 * Paints one symbol in a widget of fixed size: the side is worked out once from the font size, and
 * `set` swaps symbol and colour without a new layout.
 */
#include "onboarding/symbol_label.h"

#include <QPainter>
#include <cmath>

#include "platform/symbol_icon.h"

namespace ink {

SymbolLabel::SymbolLabel(const QString &symbol, qreal fontSize, int frameWidth, QWidget *parent)
    : QWidget(parent), symbol_(symbol), side_(SymbolIcon::sideForFontSize(fontSize))
{
    // Rounded up so a fractional side isn't cut: 22.4 gives a height of 23.
    setFixedSize(frameWidth, int(std::ceil(side_)));
}

void SymbolLabel::set(const QString &symbol, const QColor &color)
{
    symbol_ = symbol;
    color_ = color;
    update();
}

void SymbolLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A side of 22 in a frame 30 wide starts at x = 4.
    SymbolIcon::paint(p, QRectF((width() - side_) / 2, 0, side_, side_), symbol_, color_, QFont::DemiBold);
}

} // namespace ink
