/*
 * Turns the menu bar's actions and the binder's key table into groups of title and key text, then
 * lays them out as a two-column grid. The static groups() does the collecting and needs no widget;
 * the constructor calls it once, so a list already built does not follow later changes to the
 * menus.
 */
#include "app/shortcuts_list.h"

#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>

#include "theme/font_family.h"
#include "theme/menu_text.h"
#include "theme/wrapped_text.h"
#include "write/binder_list.h"

namespace ink {

namespace {

// Joins alternative shortcuts of one action into one text, "A or B" for two; an empty list gives
// an empty text.
QString keysText(const QList<QKeySequence> &keys)
{
    QStringList texts;
    for (const QKeySequence &key : keys)
        texts << key.toString(QKeySequence::NativeText);
    return texts.join(QObject::tr(" or "));
}

} // namespace

QList<ShortcutsList::Group> ShortcutsList::groups(const QMenuBar &menus)
{
    QList<Group> groups;
    for (const QAction *entry : menus.actions()) {
        const QMenu *menu = entry->menu();
        if (!menu)
            continue;
        Group group{menuTitle(menu->title()), {}};
        for (const QAction *item : menu->actions()) {
            if (!item->shortcuts().isEmpty())
                group.entries.append({menuTitle(item->text()), keysText(item->shortcuts())});
        }
        // A menu in which no item has a shortcut gets no title of its own.
        if (!group.entries.isEmpty())
            groups.append(group);
    }
    Group binder{tr("Binder"), {}};
    for (const BinderList::Key &key : BinderList::keys()) {
        QList<QKeySequence> keys;
        for (const Qt::Key k : key.keys)
            keys << QKeySequence(k);
        // The text is looked up in BinderList's translation context, not in this class's.
        binder.entries.append({BinderList::tr(key.what), keysText(keys)});
    }
    groups.append(binder);
    return groups;
}

ShortcutsList::ShortcutsList(const QMenuBar &menus, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shortcutsList"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    int row = 0;
    for (const Group &group : groups(menus)) {
        // An empty row parts the groups. With two entries in the first group, its title and
        // entries take rows 0 to 2, the gap row 3 and the next title row 4.
        if (row > 0)
            grid->setRowMinimumHeight(row++, 8);
        grid->addWidget(new WrappedText(group.title, systemFont(12.5, QFont::Bold), &Theme::ink, 1, this), row++, 0,
                        1, 2);
        for (const Entry &entry : group.entries) {
            grid->addWidget(new WrappedText(entry.what, systemFont(13), &Theme::ink, 0, this), row, 0);
            auto *keys = new WrappedText(entry.keys, systemFont(13), &Theme::muted, 0, this);
            keys->setObjectName(QStringLiteral("shortcutKeys"));
            grid->addWidget(keys, row++, 1);
        }
    }
}

} // namespace ink
