#pragma once

#include <QList>
#include <QMargins>
#include <QRectF>
#include <functional>
#include <utility>

#include "theme/item_list_layout.h"

namespace ink {

// Columns of equal width, as many as fit at `minColumn`, `spacing` apart;
// each item goes under the column that is shortest so far (the leftmost of
// equals). Item heights come from the items for the column width; Qt keeps
// them until an item's content or the width changes, and the arrangement
// for a width is kept until the layout is invalidated.
//
// Items may draw past their frame (a shadow): each item's widget is given its
// frame grown by `outsets`, and reports its height for that grown width.
class ScrMasonry : public ItemListLayout
{
public:
    ScrMasonry(qreal minColumn, qreal spacing, QWidget *parent = nullptr);

    void setOutsets(const QMargins &outsets);

    struct Arrangement {
        int columns = 1;
        qreal columnWidth = 0;
        QList<QRectF> frames;
        qreal height = 0;
    };
    // The frames of `count` items for a width; `heightOf(i, width)` answers
    // item i's height at the column width.
    static Arrangement arrange(qreal width, qreal minColumn, qreal spacing, qsizetype count,
                               const std::function<qreal(qsizetype, qreal)> &heightOf);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    const Arrangement &arrangeItems(int width) const;

    qreal minColumn_;
    qreal spacing_;
    QMargins outsets_;
    mutable QList<std::pair<int, Arrangement>> arranged_; // by width, newest first
};

} // namespace ink
