/*
 * Works out columns from a width and the items' heights, then places the items by them. arrange is
 * pure geometry; arrangeItems feeds it the visible items' heights and caches the result by width,
 * and both heightForWidth and setGeometry read through that cache. Its key is the width alone, so
 * a change to the items, margins or outsets has to go through invalidate before the next query.
 */
#include "theme/scr_masonry.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {
// The width asked of a masonry that is given none.
constexpr int openWidth = 800;
constexpr qsizetype keptArrangements = 3;
} // namespace

ScrMasonry::ScrMasonry(qreal minColumn, qreal spacing, QWidget *parent)
    : ItemListLayout(parent), minColumn_(minColumn), spacing_(spacing)
{
}

void ScrMasonry::setOutsets(const QMargins &outsets)
{
    outsets_ = outsets;
    invalidate();
}

ScrMasonry::Arrangement ScrMasonry::arrange(qreal width, qreal minColumn, qreal spacing, qsizetype count,
                                            const std::function<qreal(qsizetype, qreal)> &heightOf)
{
    Arrangement out;
    // n columns need n * minColumn + (n - 1) * spacing, hence the spacing added to both sides.
    // Width 800, minColumn 240 and spacing 16 give 816 / 256, so 3 columns of (800 - 32) / 3 =
    // 256. A width below minColumn still gets one column, as narrow as the width.
    out.columns = std::max(1, int(std::floor((width + spacing) / (minColumn + spacing))));
    out.columnWidth = (width - spacing * (out.columns - 1)) / out.columns;
    QList<qreal> running(out.columns, 0);
    out.frames.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        int column = 0;
        for (int c = 1; c < out.columns; ++c) {
            if (running[c] < running[column])
                column = c;
        }
        const qreal height = heightOf(i, out.columnWidth);
        out.frames.append(QRectF(column * (out.columnWidth + spacing), running[column], out.columnWidth, height));
        running[column] += height + spacing;
    }
    // A filled column ends with a spacing that no item follows, so it comes off; with no items the
    // max holds the result at 0.
    out.height = std::max<qreal>(0, *std::max_element(running.begin(), running.end()) - spacing);
    return out;
}

// The reference points into arranged_ and holds until the next miss or invalidate.
const ScrMasonry::Arrangement &ScrMasonry::arrangeItems(int width) const
{
    // A layout pass asks for the same few widths several times (to size,
    // then to place, and for the size hint).
    for (const auto &[arrangedWidth, arrangement] : arranged_) {
        if (arrangedWidth == width)
            return arrangement;
    }
    if (arranged_.size() == keptArrangements)
        arranged_.removeLast();
    const QList<QLayoutItem *> items = visibleItems();
    const QMargins m = contentsMargins();
    const int horizontal = outsets_.left() + outsets_.right();
    const int vertical = outsets_.top() + outsets_.bottom();
    Arrangement arrangement = arrange(width - m.left() - m.right(), minColumn_, spacing_, items.size(),
                                      [&](qsizetype i, qreal column) -> qreal {
                                          QLayoutItem *item = items[i];
                                          // Rounded as in setGeometry, so the item is asked about
                                          // the very width it will get. With outsets of 8 all
                                          // round, a column of 256 asks at 272, and an answer of
                                          // 130 makes a frame 114 high.
                                          const int grown = int(std::round(column)) + horizontal;
                                          const int height = item->hasHeightForWidth() ? item->heightForWidth(grown)
                                                                                       : item->sizeHint().height();
                                          return height - vertical;
                                      });
    arranged_.prepend({width, std::move(arrangement)});
    return arranged_.first().second;
}

Qt::Orientations ScrMasonry::expandingDirections() const
{
    return Qt::Horizontal;
}

bool ScrMasonry::hasHeightForWidth() const
{
    return true;
}

int ScrMasonry::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Rounded up so that a fractional bottom is not cut off.
    return int(std::ceil(arrangeItems(width).height)) + m.top() + m.bottom();
}

QSize ScrMasonry::sizeHint() const
{
    return {openWidth, heightForWidth(openWidth)};
}

QSize ScrMasonry::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void ScrMasonry::invalidate()
{
    arranged_.clear();
    ItemListLayout::invalidate();
}

void ScrMasonry::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QLayoutItem *> items = visibleItems();
    // A copy: placing an item may invalidate the layout.
    const Arrangement arrangement = arrangeItems(rect.width());
    const QPoint origin = rect.topLeft() + QPoint(contentsMargins().left(), contentsMargins().top());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRectF &frame = arrangement.frames[i];
        // Adds the outsets back: with outsets of 8, a frame at x 272 and 256 wide becomes a
        // rectangle at 264, 272 wide.
        items[i]->setGeometry(QRect(origin.x() + int(std::round(frame.x())) - outsets_.left(),
                                    origin.y() + int(std::round(frame.y())) - outsets_.top(),
                                    int(std::round(frame.width())) + outsets_.left() + outsets_.right(),
                                    int(std::round(frame.height())) + outsets_.top() + outsets_.bottom()));
    }
}

} // namespace ink
