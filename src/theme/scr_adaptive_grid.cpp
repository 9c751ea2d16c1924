/*
 * Lays the visible items out in rows of equally wide columns, as many as fit the width.
 * heightForWidth() and setGeometry() both go through arrange(), the first without placing
 * anything, so the height announced and the placement follow the same rules.
 */
#include "theme/scr_adaptive_grid.h"

#include <QWidget>
#include <algorithm>

namespace ink {

ScrAdaptiveGrid::ScrAdaptiveGrid(int minimumColumn, int spacing, int lineSpacing, QWidget *parent)
    : ItemListLayout(parent), minimumColumn_(minimumColumn), spacing_(spacing), lineSpacing_(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

int ScrAdaptiveGrid::columnCount(int width, int minimumColumn, int spacing)
{
    if (minimumColumn <= 0)
        return 1;
    // n columns need n minimums and n - 1 gaps, so one gap added to the width lets a plain
    // division count them: 500 wide with a minimum of 150 and a gap of 10 gives 510 / 160 = 3.
    // Never below 1, since columnWidth() divides by it.
    return std::max(1, (width + spacing) / (minimumColumn + spacing));
}

qreal ScrAdaptiveGrid::columnWidth(int width, int columns, int spacing)
{
    // With those numbers, (500 - 20) / 3 = 160; a width smaller than the gaps gives 0, not a
    // negative column.
    return std::max(0.0, qreal(width - (columns - 1) * spacing) / columns);
}

Qt::Orientations ScrAdaptiveGrid::expandingDirections() const
{
    return Qt::Horizontal;
}

bool ScrAdaptiveGrid::hasHeightForWidth() const
{
    return true;
}

int ScrAdaptiveGrid::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

int ScrAdaptiveGrid::columnMinimum() const
{
    // The widest item minimum raises the column minimum for the whole grid, so one wide item can
    // lower the number of columns.
    int widest = minimumColumn_;
    for (const QLayoutItem *item : visibleItems())
        widest = std::max(widest, item->minimumSize().width());
    return widest;
}

QSize ScrAdaptiveGrid::sizeHint() const
{
    const int count = int(visibleItems().size());
    // The preferred width holds up to four columns, and the preferred height is the one that goes
    // with that width.
    const int columns = std::max(1, std::min(count, 4));
    const int width = columns * columnMinimum() + (columns - 1) * spacing_;
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

QSize ScrAdaptiveGrid::minimumSize() const
{
    const QMargins m = contentsMargins();
    // One column is the narrowest allowed; the height here is only the margins, as the height
    // needed depends on the width.
    return QSize(columnMinimum() + m.left() + m.right(), m.top() + m.bottom());
}

void ScrAdaptiveGrid::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ScrAdaptiveGrid::arrange(const QRect &rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const QList<QLayoutItem *> items = visibleItems();
    const int columns = columnCount(area.width(), columnMinimum(), spacing_);
    const qreal column = columnWidth(area.width(), columns, spacing_);
    int y = area.top();
    for (qsizetype start = 0; start < items.size(); start += columns) {
        const qsizetype end = std::min(items.size(), start + columns);
        int rowHeight = 0;
        for (qsizetype i = start; i < end; ++i)
            rowHeight = std::max(rowHeight, items[i]->sizeHint().height());
        if (place) {
            for (qsizetype i = start; i < end; ++i) {
                QLayoutItem *item = items[i];
                // Worked out from the fractional column width each time, so rounding does not add
                // up along the row.
                const qreal left = area.left() + (i - start) * (column + spacing_);
                const bool fills = item->expandingDirections() & Qt::Horizontal;
                // An item that does not expand sideways keeps its hinted width, at most the
                // column's, and is centred: 100 wide in a column of 160, it starts 30 in.
                const int width = fills ? int(column) : std::min(int(column), item->sizeHint().width());
                const int x = int(left + (column - width) / 2);
                item->setGeometry(QRect(x, y, width, item->sizeHint().height()));
            }
        }
        // Line spacing goes between rows only, not below the last.
        y += rowHeight + (end < items.size() ? lineSpacing_ : 0);
    }
    return y - area.top() + m.top() + m.bottom();
}

} // namespace ink
