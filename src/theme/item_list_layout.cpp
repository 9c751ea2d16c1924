/*
 * Keeps the layout's items in the order they were added and invalidates the layout whenever one
 * comes or goes.
 */
#include "theme/item_list_layout.h"

namespace ink {

ItemListLayout::ItemListLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ItemListLayout::~ItemListLayout()
{
    qDeleteAll(items_);
}

void ItemListLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
    invalidate();
}

int ItemListLayout::count() const
{
    return int(items_.size());
}

QLayoutItem *ItemListLayout::itemAt(int index) const
{
    // Null past either end, which is how Qt's loops over a layout find its end.
    return items_.value(index);
}

QLayoutItem *ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    invalidate();
    // The caller owns the item from here on; the destructor no longer reaches it.
    return items_.takeAt(index);
}

QList<QLayoutItem *> ItemListLayout::visibleItems() const
{
    QList<QLayoutItem *> visible;
    for (QLayoutItem *item : items_)
        if (!item->isEmpty())
            visible.append(item);
    return visible;
}

} // namespace ink
