/*
 * Places items from left to right at their hinted sizes and starts a new line when the next one
 * would pass the right edge. sizeThatFits() measures and placements() positions in two separate
 * walks with the same wrapping rule; they must stay in step, or the height promised by
 * heightForWidth() would not match the lines setGeometry() makes. Both work on plain sizes, while
 * the layout overrides supply the visible items' hints and deal with the margins.
 */
#include "theme/scr_flow.h"

#include <QWidget>
#include <cmath>
#include <limits>

namespace ink {

ScrFlow::ScrFlow(qreal spacing, qreal lineSpacing, QWidget *parent)
    : ItemListLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
}

QSizeF ScrFlow::sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes,
                             qreal spacing, qreal lineSpacing)
{
    // Without a width the line is endless and nothing wraps, which is how sizeHint() gets the size
    // of a single line.
    const qreal limit = width.value_or(std::numeric_limits<qreal>::infinity());
    qreal x = 0, y = 0, lineHeight = 0, widest = 0;
    for (const QSizeF &size : sizes) {
        // The first item of a line never wraps, so one that is too wide leaves no empty line above
        // it. With a limit of 100, a spacing of 10 and widths 60, 30 and 40, the second ends
        // exactly at 100 and stays; the third would start at 110 and wraps.
        if (x > 0 && x + size.width() > limit) {
            y += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
        // By now x includes the gap after the item, which does not belong to the line's width.
        widest = std::max(widest, x - spacing);
    }
    // A given width is returned unchanged, even if the lines are shorter or an item is wider. No
    // items give a height of 0.
    return QSizeF(width.value_or(widest), y + lineHeight);
}

QList<QPointF> ScrFlow::placements(const QRectF &bounds, const QList<QSizeF> &sizes,
                                   qreal spacing, qreal lineSpacing)
{
    QList<QPointF> out;
    out.reserve(sizes.size());
    qreal x = bounds.left(), y = bounds.top(), lineHeight = 0;
    for (const QSizeF &size : sizes) {
        if (x > bounds.left() && x + size.width() > bounds.right()) {
            y += lineHeight + lineSpacing;
            x = bounds.left();
            lineHeight = 0;
        }
        // One point for each size, in the same order: setGeometry() pairs them with the items by
        // index.
        out.append(QPointF(x, y));
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    return out;
}

Qt::Orientations ScrFlow::expandingDirections() const
{
    return {};
}

bool ScrFlow::hasHeightForWidth() const
{
    return true;
}

int ScrFlow::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const QSizeF size = sizeThatFits(qreal(width - m.left() - m.right()),
                                     idealSizes(visibleItems()), spacing_, lineSpacing_);
    return int(std::ceil(size.height())) + m.top() + m.bottom();
}

QSize ScrFlow::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSizeF size =
        sizeThatFits(std::nullopt, idealSizes(visibleItems()), spacing_, lineSpacing_);
    return QSize(int(std::ceil(size.width())) + m.left() + m.right(),
                 int(std::ceil(size.height())) + m.top() + m.bottom());
}

QSize ScrFlow::minimumSize() const
{
    // No minimum width: a narrow line wraps, and an item wider than the
    // line overflows instead of widening the container.
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ScrFlow::setGeometry(const QRect &rect)
{
    // The base call stores the rectangle that contentsRect() reads below, so it has to come first.
    QLayout::setGeometry(rect);
    const QList<QLayoutItem *> items = visibleItems();
    const QList<QSizeF> sizes = idealSizes(items);
    const QRectF bounds = QRectF(contentsRect());
    const QList<QPointF> points = placements(bounds, sizes, spacing_, lineSpacing_);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setGeometry(QRect(points[i].toPoint(), sizes[i].toSize()));
}

QList<QSizeF> ScrFlow::idealSizes(const QList<QLayoutItem *> &items)
{
    QList<QSizeF> out;
    out.reserve(items.size());
    for (const QLayoutItem *item : items)
        out.append(QSizeF(item->sizeHint()));
    return out;
}

} // namespace ink
