#include "theme/column_pair_layout.h"

#include <cmath>

namespace ink {

ColumnPairLayout::ColumnPairLayout(qreal spacing, QWidget *parent)
    : ItemListLayout(parent), spacing_(spacing)
{
}

ColumnPairLayout::Frames ColumnPairLayout::frames(qreal width, std::optional<qreal> firstWidth, qreal spacing,
                                                  const HeightAt &first, const HeightAt &second)
{
    Frames out;
    if (firstWidth) {
        const qreal secondWidth = width - *firstWidth - spacing;
        const qreal h1 = first(*firstWidth);
        const qreal h2 = second(secondWidth);
        out.first = QRectF(0, 0, *firstWidth, h1);
        out.second = QRectF(*firstWidth + spacing, 0, secondWidth, h2);
        out.size = QSizeF(width, std::max(h1, h2));
    } else {
        const qreal h1 = first(width);
        const qreal h2 = second(width);
        out.first = QRectF(0, 0, width, h1);
        out.second = QRectF(0, h1 + spacing, width, h2);
        out.size = QSizeF(width, h1 + spacing + h2);
    }
    return out;
}

ColumnPairLayout::HeightAt ColumnPairLayout::heightOf(QLayoutItem *item)
{
    return [item](qreal width) -> qreal {
        if (item->hasHeightForWidth())
            return item->heightForWidth(int(std::floor(width)));
        return item->sizeHint().height();
    };
}

ColumnPairLayout::Frames ColumnPairLayout::framesFor(qreal width, const QList<QLayoutItem *> &items) const
{
    if (items.size() < 2)
        return {};
    return frames(width, firstColumnWidth(width), spacing_, heightOf(items[0]), heightOf(items[1]));
}

Qt::Orientations ColumnPairLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

int ColumnPairLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const Frames f = framesFor(width - m.left() - m.right(), visibleItems());
    return int(std::ceil(f.size.height())) + m.top() + m.bottom();
}

QSize ColumnPairLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    const Frames f = framesFor(idealWidth, visibleItems());
    return QSize(int(std::ceil(f.size.width())) + m.left() + m.right(),
                 int(std::ceil(f.size.height())) + m.top() + m.bottom());
}

QSize ColumnPairLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ColumnPairLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect bounds = contentsRect();
    const QList<QLayoutItem *> items = visibleItems();
    const Frames f = framesFor(bounds.width(), items);
    const QRectF placed[] = {f.first, f.second};
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), 2); ++i)
        items[i]->setGeometry(placed[i].translated(bounds.topLeft()).toRect());
}

ScrSideColumn::ScrSideColumn(qreal side, qreal threshold, qreal spacing, QWidget *parent)
    : ColumnPairLayout(spacing, parent), side_(side), threshold_(threshold)
{
}

ColumnPairLayout::Frames ScrSideColumn::geometry(qreal width, qreal side, qreal threshold, qreal spacing,
                                                 const HeightAt &first, const HeightAt &second)
{
    return frames(width, threshold <= width ? std::optional<qreal>(side) : std::nullopt, spacing, first, second);
}

std::optional<qreal> ScrSideColumn::firstColumnWidth(qreal width) const
{
    return threshold_ <= width ? std::optional<qreal>(side_) : std::nullopt;
}

ColumnPairLayout::Frames ScrSideColumn::framesFor(qreal width, const QList<QLayoutItem *> &items) const
{
    if (items.size() != 2)
        return {};
    return ColumnPairLayout::framesFor(width, items);
}

} // namespace ink
