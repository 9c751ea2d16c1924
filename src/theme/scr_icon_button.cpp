/*
 * Draws a square icon button whose on state is set from outside: a click leaves on_ as it is, so
 * the owner has to call setOn. The setters store a value and schedule a repaint, and paintEvent
 * reads the state, the look and the current theme afresh. No colour is cached, so a theme change
 * needs no more than the repaint that followTheme brings.
 */
#include "theme/scr_icon_button.h"

#include <QEvent>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal disabledOpacity = 0.35;
} // namespace

ScrIconButton::ScrIconButton(const QString &icon, const QString &help, QWidget *parent)
    : ScrIconButton(icon, help, Look(), parent)
{
}

ScrIconButton::ScrIconButton(const QString &icon, const QString &help, Look look, QWidget *parent)
    : QAbstractButton(parent), icon_(icon), look_(look)
{
    setFixedSize(look_.side, look_.side);
    setProperty("focusRingRadius", look_.radius);
    setToolTip(help);
    setAccessibleName(help);
    ScrPaint::followTheme(this);
}

void ScrIconButton::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    update();
}

void ScrIconButton::setTint(std::optional<QColor> tint)
{
    tint_ = std::move(tint);
    update();
}

void ScrIconButton::setSymbol(const QString &icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    update();
}

QColor ScrIconButton::symbolColor() const
{
    const Theme &t = ThemeContext::current();
    // A tint wins in both states; without one, on gives the accent, and off gives ink or muted as
    // the look asks.
    return tint_.value_or(on_ ? t.accent : look_.inkWhenOff ? t.ink : t.muted);
}

QSize ScrIconButton::sizeHint() const
{
    return QSize(look_.side, look_.side);
}

void ScrIconButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void ScrIconButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1 : disabledOpacity);
    if (on_)
        ScrPaint::roundedBox(p, rect(), look_.radius, t.accentSoft, Qt::transparent, 0);
    const qreal symbol = SymbolIcon::sideForFontSize(look_.symbolFontSize);
    // Centres the symbol: one 16 wide in a button of 28 leaves 6 on each side.
    const qreal inset = (look_.side - symbol) / 2;
    SymbolIcon::paint(p, QRectF(inset, inset, symbol, symbol), icon_, symbolColor(), QFont::Medium);
}

} // namespace ink
