#pragma once

#include "theme/item_list_layout.h"

namespace ink {

// A grid of as many equal columns as fit at a minimum width, filled row by
// row. Items that expand take their column's width; others keep their own
// width and stand centred in it. A column is never narrower than the widest
// item's minimum: an item needing more than the given minimum is not cut.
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
    // The least width of a column: the one given, or the widest item's minimum.
    int columnMinimum() const;
    // Lays the items out in `rect`; only measures when `place` is false.
    int arrange(const QRect &rect, bool place) const;

    int minimumColumn_;
    int spacing_;
    int lineSpacing_;
};

} // namespace ink
