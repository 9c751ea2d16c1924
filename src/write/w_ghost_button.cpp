/*
 * Gives a styled button its quiet look: fixed size, a fill only while pressed, and a symbol and
 * title centred as one group. tightLabel() measures that group for both sizeHint() and paint(),
 * which keeps the room asked for equal to the room drawn in.
 */
#include "write/w_ghost_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

const QMarginsF padding(9, 4, 9, 4);
constexpr qreal radius = 8;

qreal symbolSide(const StyledButton &button)
{
    return SymbolIcon::sideForFontSize(button.font().pixelSize()) * WGhostButton::iconScale;
}

QSizeF tightLabel(const StyledButton &button)
{
    const QFontMetricsF metrics(button.font());
    qreal width = metrics.horizontalAdvance(button.text());
    // A symbol that does not exist adds neither its side nor the gap; paint() makes the same test,
    // so the title is centred alone.
    if (SymbolIcon::exists(button.symbol()))
        width += symbolSide(button) + WGhostButton::iconGap;
    return {width, std::max(metrics.height(), symbolSide(button))};
}

} // namespace

void WGhostButton::attach(StyledButton &button) const
{
    button.setFont(systemFont(12.5, QFont::Medium));
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button.setCursor(Qt::PointingHandCursor);
    button.setProperty("focusRingRadius", radius);
}

QSize WGhostButton::sizeHint(const StyledButton &button) const
{
    const QSizeF label = tightLabel(button);
    // Rounded up after the padding is added: a label 50.2 wide and 15 high asks for 68.2 by 23,
    // hence 69 by 23.
    return QSizeF(std::ceil(label.width() + padding.left() + padding.right()),
                  std::ceil(label.height() + padding.top() + padding.bottom()))
        .toSize();
}

void WGhostButton::paint(QPainter &painter, const StyledButton &button) const
{
    const Theme &theme = ThemeContext::current();
    // Set in by half a unit on each side, so the pressed fill stops just short of the widget's
    // edge.
    const QRectF box = QRectF(button.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (button.isDown())
        painter.fillPath(shape, theme.accentSoft);
    const QSizeF label = tightLabel(button);
    const QRectF inner = box - padding;
    // The left edge of the centred group; x then moves past the symbol and its gap to where the
    // title starts.
    qreal x = inner.center().x() - label.width() / 2;
    if (SymbolIcon::exists(button.symbol())) {
        const qreal side = symbolSide(button);
        SymbolIcon::paint(painter, QRectF(x, inner.center().y() - side / 2, side, side), button.symbol(), theme.ink,
                          QFont::Medium);
        x += side + iconGap;
    }
    painter.setFont(button.font());
    painter.setPen(theme.ink);
    painter.drawText(QRectF(x, inner.top(), inner.right() - x + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     button.text());
}

StyledButton *WGhostButton::make(const QString &text, const QString &symbol, QWidget *parent)
{
    // Each button gets a style object of its own, held by shared pointer. Without a parent the
    // caller owns the button.
    auto *button = new StyledButton(text, std::make_shared<WGhostButton>(), parent);
    button->setSymbol(symbol);
    return button;
}

} // namespace ink
