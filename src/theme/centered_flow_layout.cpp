/*
 * Measures and places items in centred, wrapping rows. `rows` decides the breaks for both
 * `sizeThatFits` and `placements`, so the height reported for a width matches the rows later
 * placed at that width. The layout overrides feed them the size hints of the visible items and
 * turn the fractional results into whole pixels.
 */
#include "theme/centered_flow_layout.h"

#include <QWidget>
#include <cmath>
#include <limits>

namespace ink {

namespace {

// Splits the items into rows: a new row starts when the row is not empty and the
// item would pass the limit; the gap after a row's last item does not count.
QList<QList<int>> rows(const QList<QSizeF> &sizes, qreal limit, qreal spacing)
{
    // Starts with one empty row, so `last()` is valid from the first item on; no items at all give
    // that single row with no height.
    QList<QList<int>> result(1);
    qreal x = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const qreal w = sizes[i].width();
        // `x` already holds the gap before this item. With limit 100, spacing 10 and widths 40, 50
        // and 30, the second ends at exactly 100 and stays; the third would end at 140 and wraps.
        if (x > 0 && x + w > limit) {
            result.append(QList<int>());
            x = 0;
        }
        result.last().append(i);
        x += w + spacing;
    }
    return result;
}

QList<QSizeF> idealSizes(const QList<QLayoutItem *> &items)
{
    QList<QSizeF> sizes;
    for (QLayoutItem *item : items)
        sizes.append(QSizeF(item->sizeHint()));
    return sizes;
}

QSize ceiled(const QSizeF &size)
{
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

} // namespace

CenteredFlowLayout::CenteredFlowLayout(qreal spacing, QWidget *parent)
    : ItemListLayout(parent)
    , spacing_(spacing)
{
}

QSizeF CenteredFlowLayout::sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes, qreal spacing)
{
    // An infinite limit is never passed, so without a width there is a single row.
    const qreal limit = width.value_or(std::numeric_limits<qreal>::infinity());
    qreal y = 0;
    qreal widest = 0;
    const QList<QList<int>> split = rows(sizes, limit, spacing);
    for (int r = 0; r < split.size(); ++r) {
        qreal x = 0;
        qreal height = 0;
        for (int i : split[r]) {
            x += sizes[i].width() + spacing;
            height = std::max(height, sizes[i].height());
            // `x` runs one gap ahead of the item's right edge, hence the subtraction.
            widest = std::max(widest, x - spacing);
        }
        y += height + (r + 1 < split.size() ? spacing : 0);
    }
    // An item wider than the limit stands alone in its row, and the width reported is then the
    // limit, not the item's.
    return {std::min(limit, widest), y};
}

QList<QPointF> CenteredFlowLayout::placements(const QRectF &bounds, const QList<QSizeF> &sizes, qreal spacing)
{
    QList<QPointF> result(sizes.size());
    qreal y = bounds.top();
    for (const QList<int> &row : rows(sizes, bounds.width(), spacing)) {
        qreal rowWidth = row.isEmpty() ? 0 : spacing * (row.size() - 1);
        qreal rowHeight = 0;
        for (int i : row) {
            rowWidth += sizes[i].width();
            rowHeight = std::max(rowHeight, sizes[i].height());
        }
        // A row 30 wide in bounds of 100 starts 35 in. A row wider than the bounds gets a negative
        // offset and sticks out equally on both sides.
        qreal x = bounds.left() + (bounds.width() - rowWidth) / 2;
        for (int i : row) {
            result[i] = QPointF(x, y + (rowHeight - sizes[i].height()) / 2);
            x += sizes[i].width() + spacing;
        }
        y += rowHeight + spacing;
    }
    return result;
}

Qt::Orientations CenteredFlowLayout::expandingDirections() const
{
    return {};
}

bool CenteredFlowLayout::hasHeightForWidth() const
{
    return true;
}

int CenteredFlowLayout::heightForWidth(int width) const
{
    return ceiled(sizeThatFits(qreal(width), idealSizes(visibleItems()), spacing_)).height();
}

QSize CenteredFlowLayout::sizeHint() const
{
    return ceiled(sizeThatFits(std::nullopt, idealSizes(visibleItems()), spacing_));
}

QSize CenteredFlowLayout::minimumSize() const
{
    QSize widest;
    for (QLayoutItem *item : visibleItems())
        widest = widest.expandedTo(item->sizeHint());
    // The widest and the tallest hint, possibly from different items: the least room in which each
    // item fits on its own, not the height of the wrapped rows.
    return widest;
}

void CenteredFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Taken once, so that sizes, points and items share the same indexes.
    const QList<QLayoutItem *> items = visibleItems();
    const QList<QSizeF> sizes = idealSizes(items);
    const QList<QPointF> points = placements(QRectF(rect), sizes, spacing_);
    // Positions go to the nearest pixel but sizes round up, so an item is not made smaller than
    // its hint.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setGeometry(QRect(QPoint(int(std::lround(points[i].x())), int(std::lround(points[i].y()))),
                                    ceiled(sizes[i])));
}

} // namespace ink
