#include "theme/destructive_menu_style.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace ink {
namespace {

constexpr const char *destructiveKey = "destructive";

// The desktop's own warning red, a little lighter on a dark menu so it keeps
// its contrast.
QColor warningRed(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xff, 0x45, 0x3a) : QColor(0xd7, 0x00, 0x15);
}

} // namespace

void DestructiveMenuStyle::install(QMenu *menu)
{
    // A proxy made without a base would fall back to the native style, not the
    // one the application runs with.
    auto *style = new DestructiveMenuStyle;
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(menu);
    menu->setStyle(style);
}

void DestructiveMenuStyle::markDestructive(QAction *action, bool destructive)
{
    action->setProperty(destructiveKey, destructive);
}

bool DestructiveMenuStyle::isDestructive(const QAction *action)
{
    return action && action->property(destructiveKey).toBool();
}

void DestructiveMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (element != CE_MenuItem || !item || !menu || (item->state & State_Selected) ||
        !isDestructive(menu->actionAt(item->rect.center()))) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem red(*item);
    const QColor color = warningRed(red.palette);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        red.palette.setColor(role, color);
    QProxyStyle::drawControl(element, &red, painter, widget);
}

} // namespace ink
