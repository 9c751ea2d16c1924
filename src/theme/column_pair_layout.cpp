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

namespace {

std::optional<qreal> sideWidth(qreal width, qreal side, qreal threshold)
{
    return threshold <= width ? std::optional<qreal>(side) : std::nullopt;
}

std::optional<qreal> ratioWidth(qreal width, qreal threshold, qreal ratio, qreal spacing)
{
    if (width < threshold)
        return std::nullopt;
    return ratio * (width - spacing) / (ratio + 1);
}

} // namespace

ColumnPairLayout::Frames ScrSideColumn::geometry(qreal width, qreal side, qreal threshold, qreal spacing,
                                                 const HeightAt &first, const HeightAt &second)
{
    return frames(width, sideWidth(width, side, threshold), spacing, first, second);
}

std::optional<qreal> ScrSideColumn::firstColumnWidth(qreal width) const
{
    return sideWidth(width, side_, threshold_);
}

ColumnPairLayout::Frames ScrSideColumn::framesFor(qreal width, const QList<QLayoutItem *> &items) const
{
    if (items.size() != 2)
        return {};
    return ColumnPairLayout::framesFor(width, items);
}

ScrTwoColumn::ScrTwoColumn(qreal threshold, qreal ratio, qreal spacing, QWidget *parent)
    : ColumnPairLayout(spacing, parent), threshold_(threshold), ratio_(ratio)
{
}

ColumnPairLayout::Frames ScrTwoColumn::geometry(qreal width, qreal threshold, qreal ratio, qreal spacing,
                                                const HeightAt &first, const HeightAt &second)
{
    return frames(width, ratioWidth(width, threshold, ratio, spacing), spacing, first, second);
}

std::optional<qreal> ScrTwoColumn::firstColumnWidth(qreal width) const
{
    return ratioWidth(width, threshold_, ratio_, gap());
}

ColumnPairLayout::Frames ScrTwoColumn::framesFor(qreal width, const QList<QLayoutItem *> &items) const
{
    if (items.size() != 1)
        return ColumnPairLayout::framesFor(width, items);
    const qreal height = heightOf(items[0])(width);
    return {QRectF(0, 0, width, height), QRectF(), QSizeF(width, height)};
}

ScrTwoUp::ScrTwoUp(QWidget *parent)
    : ColumnPairLayout(14, parent)
{
}

std::optional<qreal> ScrTwoUp::firstColumnWidth(qreal width) const
{
    const qreal half = (width - gap()) / 2;
    return half >= minField ? std::optional<qreal>(half) : std::nullopt;
}

} // namespace ink
