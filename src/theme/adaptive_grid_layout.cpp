#include "theme/adaptive_grid_layout.h"

#include "theme/scr_adaptive_grid.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ink {

AdaptiveGridLayout::AdaptiveGridLayout(qreal minColumn, qreal maxColumn, qreal spacing, qreal rowSpacing,
                                       QWidget *parent)
    : ItemListLayout(parent), minColumn_(minColumn), maxColumn_(maxColumn), spacing_(spacing),
      rowSpacing_(rowSpacing)
{
}

void AdaptiveGridLayout::setOutsets(const QMargins &outsets)
{
    outsets_ = outsets;
    invalidate();
}

AdaptiveGridLayout::Columns AdaptiveGridLayout::columnsFor(qreal width) const
{
    const int count = ScrAdaptiveGrid::columnCount(int(width), int(minColumn_), int(spacing_));
    return {count, std::min(ScrAdaptiveGrid::columnWidth(int(width), count, int(spacing_)), maxColumn_)};
}

int AdaptiveGridLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Columns columns = columnsFor(area.width());
    const QList<QLayoutItem *> items = visibleItems();
    const int horizontal = outsets_.left() + outsets_.right();
    const int vertical = outsets_.top() + outsets_.bottom();
    qreal y = area.top();
    int rowHeight = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int column = int(i % columns.count);
        if (column == 0 && i > 0) {
            y += rowHeight + rowSpacing_;
            rowHeight = 0;
        }
        const qreal x = area.left() + column * (columns.width + spacing_);
        const int width = int(std::round(columns.width)) + horizontal;
        QLayoutItem *item = items[i];
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        if (place)
            item->setGeometry(QRect(int(std::round(x)) - outsets_.left(), int(std::round(y)) - outsets_.top(),
                                    width, height));
        rowHeight = std::max(rowHeight, height - vertical);
    }
    return int(std::ceil(y + rowHeight)) - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

Qt::Orientations AdaptiveGridLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool AdaptiveGridLayout::hasHeightForWidth() const
{
    return true;
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const int width = int(std::ceil(3 * minColumn_ + 2 * spacing_));
    return {width, heightForWidth(width)};
}

QSize AdaptiveGridLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {int(std::ceil(minColumn_)) + m.left() + m.right(), m.top() + m.bottom()};
}

void AdaptiveGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

} // namespace ink
