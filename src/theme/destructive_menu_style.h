#pragma once

#include <QProxyStyle>

class QAction;
class QMenu;

namespace ink {

// Menus draw the items that delete or remove something in red, so the writer
// sees the risk before choosing. An action is marked with `markDestructive`;
// a menu takes the style with `DestructiveMenuStyle::install`.
class DestructiveMenuStyle : public QProxyStyle
{
public:
    static void install(QMenu *menu);
    static void markDestructive(QAction *action, bool destructive = true);
    static bool isDestructive(const QAction *action);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace ink
