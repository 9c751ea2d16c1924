#pragma once

#include "theme/item_list_layout.h"

namespace ink {

// A grid of as many equal columns as fit at a minimum width (or at the widest
// item's own minimum, when that is wider), filled row by row. Items that expand take their column's width; others keep their own
// width and stand centred in it.
class ScrAdaptiveGrid : public ItemListLayout
{
public:
    ScrAdaptiveGrid(int minimumColumn, int spacing, int lineSpacing, QWidget *parent = nullptr);

    // The largest n with n columns of `minimumColumn` and the gaps between
    // them inside `width`; never fewer than one.
    static int columnCount(int width, int minimumColumn, int spacing);
    // The width each of `columns` columns gets out of `width`.
    static qreal columnWidth(int width, int columns, int spacing);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The narrowest a column may be: the grid's minimum or an item's.
    int leastColumn() const;
    // Lays the items out in `rect`; only measures when `place` is false.
    int arrange(const QRect &rect, bool place) const;

    int minimumColumn_;
    int spacing_;
    int lineSpacing_;
};

} // namespace ink
