#pragma once

#include <QMargins>

#include "theme/item_list_layout.h"

namespace ink {

// A grid whose columns adapt to the width as ScrAdaptiveGrid's do, each
// widened up to `maxColumn`, `spacing` apart, the grid held to the leading
// edge. Items fill their column's width and sit at the top of their cell.
//
// Items may draw past their cell (a shadow, a ribbon over the top edge): each
// item's widget is given its cell grown by `outsets`, and reports its height
// for that grown width.
class AdaptiveGridLayout : public ItemListLayout
{
public:
    AdaptiveGridLayout(qreal minColumn, qreal maxColumn, qreal spacing, qreal rowSpacing,
                       QWidget *parent = nullptr);

    void setOutsets(const QMargins &outsets);
    // Every item of a row as tall as the row's tallest.
    void setEvenRows(bool even);

    // How many columns of what width fit in `width`.
    struct Columns {
        int count;
        qreal width;
    };
    Columns columnsFor(qreal width) const;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in `rect`, placing them only when asked; returns the height used.
    int arrange(const QRect &rect, bool place) const;

    qreal minColumn_;
    qreal maxColumn_;
    qreal spacing_;
    qreal rowSpacing_;
    QMargins outsets_;
    bool evenRows_ = false;
};

} // namespace ink
