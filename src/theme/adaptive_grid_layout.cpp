/*
 * Flows the visible items into rows of equal columns. A single routine, arrange, both measures and
 * places: heightForWidth runs it dry and setGeometry runs it with placing on, so the height
 * reported and the geometry given come from the same arithmetic. Changing the outsets or the
 * even-row setting invalidates the layout, since both feed that pass.
 */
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

void AdaptiveGridLayout::setEvenRows(bool even)
{
    evenRows_ = even;
    invalidate();
}

void AdaptiveGridLayout::setOutsets(const QMargins &outsets)
{
    outsets_ = outsets;
    invalidate();
}

AdaptiveGridLayout::Columns AdaptiveGridLayout::columnsFor(qreal width) const
{
    // Fractions are dropped before counting, so a minimum of 180.5 counts as 180.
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
    const int width = int(std::round(columns.width)) + horizontal;
    qreal y = area.top();
    for (qsizetype start = 0; start < items.size(); start += columns.count) {
        const qsizetype end = std::min(items.size(), start + columns.count);
        QList<int> heights;
        int rowHeight = 0;
        for (qsizetype i = start; i < end; ++i) {
            QLayoutItem *item = items[i];
            // Measured at the grown width, so the height includes the outsets; the row counts the
            // cell alone. An item reporting 120 with outsets of 8 and 12 adds 100 to the row, and
            // its overhang falls into the gaps.
            heights.append(item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
            rowHeight = std::max(rowHeight, heights.last() - vertical);
        }
        if (place) {
            for (qsizetype i = start; i < end; ++i) {
                // Both edges rounded, not the left edge and the width: a cell
                // then never reaches past the row by a rounding pixel.
                const qreal x = area.left() + qreal(i - start) * (columns.width + spacing_);
                // With columns 100.5 wide and 10 apart, the first cell spans 0 to 101 and the
                // second, from 110.5 to 211, spans 111 to 211.
                const int left = int(std::round(x));
                const int right = int(std::round(x + columns.width));
                const int height = evenRows_ ? rowHeight + vertical : heights[i - start];
                items[i]->setGeometry(QRect(left - outsets_.left(), int(std::round(y)) - outsets_.top(),
                                            right - left + horizontal, height));
            }
        }
        // The gap goes between rows, not after the last one.
        y += rowHeight + (end < items.size() ? rowSpacing_ : 0);
    }
    // Heights are for the whole rectangle, so the margins removed at the start come back; with no
    // visible items they are all that is left.
    return int(std::ceil(y)) - area.top() + contentsMargins().top() + contentsMargins().bottom();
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
    // One minimum column is the narrowest width; the height is left to heightForWidth.
    return {int(std::ceil(minColumn_)) + m.left() + m.right(), m.top() + m.bottom()};
}

void AdaptiveGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

} // namespace ink
