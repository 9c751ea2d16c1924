#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QMenuBar;

namespace ink {

// Help › Keyboard Shortcuts: every shortcut of the menus, grouped as the menus
// are, each under its item's title, then the keys of the panes that no menu
// carries. It is made from the menu items and the panes' own key tables, so
// it lists what the keys do today.
class ShortcutsList : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString what;
        QString keys;
    };
    struct Group
    {
        QString title;
        QList<Entry> entries;
    };

    explicit ShortcutsList(const QMenuBar &menus, QWidget *parent = nullptr);

    // The groups as listed: the menus' first, in the bar's order, then the panes'.
    static QList<Group> groups(const QMenuBar &menus);
};

} // namespace ink
