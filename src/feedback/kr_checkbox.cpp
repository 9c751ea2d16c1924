/*
 * Paints the check box row with a symbol at its left, level with the label, and a ring around the
 * whole row while it has focus.
 */
#include "feedback/kr_checkbox.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int symbolSide = 18;
constexpr int symbolGap = 10;

}  // namespace

KRCheckbox::KRCheckbox(const QString &label, const QString &help, ScrBinding<bool> isOn, QWidget *parent)
    : ScrCheck(label, help, std::move(isOn), parent)
{
    // Keeps 28 pixels clear at the left, 18 for the symbol and 10 for the gap, since paintEvent
    // draws there outside the layout.
    layout()->setContentsMargins(symbolSide + symbolGap, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
}

void KRCheckbox::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    const bool on = isOn();
    const QPixmap symbol = SymbolIcon::pixmap(on ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
                                              symbolSide, on ? t.accent : t.muted, devicePixelRatioF());
    const QLabel *label = findChild<QLabel *>();
    const int line = label ? label->height() : symbolSide;
    // A label at y 4 and 24 tall puts the symbol at 4 + (24 - 18) / 2 = 7; with no label it sits
    // at 0.
    p.drawPixmap(QPointF(0, (label ? label->y() : 0) + (line - symbolSide) / 2.0), symbol);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.accent, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 because half of the 2 wide pen falls outside the path and would be cut off at
        // the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

}  // namespace ink
