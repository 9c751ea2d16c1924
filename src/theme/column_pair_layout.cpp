/*
 * Computes the frames of two children, side by side or stacked, and applies them to layout items.
 * A width rule handed over by each subclass returns the first column's width, or nothing to stack.
 * Measuring and placing both go through `framesFor`, which settles the child count before `frames`
 * does the arithmetic. The static `geometry` functions use the same rules with heights supplied by
 * the caller, so they need no items.
 */
#include "theme/column_pair_layout.h"

#include <cmath>

namespace ink {

ColumnPairLayout::ColumnPairLayout(qreal spacing, FirstWidth firstWidth, Children children, QWidget *parent)
    : ItemListLayout(parent), spacing_(spacing), firstWidth_(std::move(firstWidth)), children_(children)
{
}

ColumnPairLayout::Frames ColumnPairLayout::frames(qreal width, std::optional<qreal> firstWidth, qreal spacing,
                                                  const HeightAt &first, const HeightAt &second)
{
    const bool beside = firstWidth.has_value();
    const qreal w1 = firstWidth.value_or(width);
    // Beside each other, a total of 900 with a first column of 300 and a gap of 20 leaves 580 for
    // the second. Stacked, both get the full width.
    const qreal w2 = beside ? width - w1 - spacing : width;
    const qreal h1 = first(w1);
    const qreal h2 = second(w2);
    return {QRectF(0, 0, w1, h1), beside ? QRectF(w1 + spacing, 0, w2, h2) : QRectF(0, h1 + spacing, w2, h2),
            QSizeF(width, beside ? std::max(h1, h2) : h1 + spacing + h2)};
}

ColumnPairLayout::HeightAt ColumnPairLayout::heightOf(QLayoutItem *item)
{
    // The function holds a bare pointer to the item, so it must not outlive it; `framesFor` uses
    // it up within the call.
    return [item](qreal width) -> qreal {
        // Qt takes whole widths here; rounding down measures a column of 443.5 at 443, so wrapped
        // text is not given too little height.
        if (item->hasHeightForWidth())
            return item->heightForWidth(int(std::floor(width)));
        return item->sizeHint().height();
    };
}

ColumnPairLayout::Frames ColumnPairLayout::framesFor(qreal width, const QList<QLayoutItem *> &items) const
{
    // The empty frames returned here give the layout no size beyond its margins.
    if (children_ == Children::exactlyTwo ? items.size() != 2 : items.isEmpty())
        return {};
    if (items.size() == 1) {
        const qreal height = heightOf(items[0])(width);
        return {QRectF(0, 0, width, height), QRectF(), QSizeF(width, height)};
    }
    return frames(width, firstWidth_(width), spacing_, heightOf(items[0]), heightOf(items[1]));
}

Qt::Orientations ColumnPairLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

int ColumnPairLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Margins come off before the rule sees the width, so thresholds apply to the space the
    // children share, and go back on afterwards.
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
    // Only the margins count, so the children's sizes do not stop the layout from being narrowed
    // to the point where it stacks.
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ColumnPairLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect bounds = contentsRect();
    const QList<QLayoutItem *> items = visibleItems();
    const Frames f = framesFor(bounds.width(), items);
    const QRectF placed[] = {f.first, f.second};
    // Items past the second get no geometry. When `framesFor` gave empty frames, the first two at
    // most are set to zero size at the top-left corner.
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), 2); ++i)
        items[i]->setGeometry(placed[i].translated(bounds.topLeft()).toRect());
}

namespace {

std::optional<qreal> sideWidth(qreal width, qreal side, qreal threshold)
{
    // The threshold itself already counts as wide enough.
    return threshold <= width ? std::optional<qreal>(side) : std::nullopt;
}

std::optional<qreal> ratioWidth(qreal width, qreal threshold, qreal ratio, qreal spacing)
{
    if (width < threshold)
        return std::nullopt;
    // Solves first + second = width - spacing with first = ratio * second. For width 920, spacing
    // 20 and ratio 2 that is 2 * 900 / 3 = 600, leaving 300 for the second.
    return ratio * (width - spacing) / (ratio + 1);
}

} // namespace

// The rule captures its numbers by value because the layout keeps calling it long after the
// constructor has returned.
ScrSideColumn::ScrSideColumn(qreal side, qreal threshold, qreal spacing, QWidget *parent)
    : ColumnPairLayout(spacing, [side, threshold](qreal width) { return sideWidth(width, side, threshold); },
                       Children::exactlyTwo, parent)
{
}

ColumnPairLayout::Frames ScrSideColumn::geometry(qreal width, qreal side, qreal threshold, qreal spacing,
                                                 const HeightAt &first, const HeightAt &second)
{
    return frames(width, sideWidth(width, side, threshold), spacing, first, second);
}

ScrTwoColumn::ScrTwoColumn(qreal threshold, qreal ratio, qreal spacing, QWidget *parent)
    : ColumnPairLayout(spacing,
                       [threshold, ratio, spacing](qreal width) { return ratioWidth(width, threshold, ratio, spacing); },
                       Children::firstTwo, parent)
{
}

ColumnPairLayout::Frames ScrTwoColumn::geometry(qreal width, qreal threshold, qreal ratio, qreal spacing,
                                                const HeightAt &first, const HeightAt &second)
{
    return frames(width, ratioWidth(width, threshold, ratio, spacing), spacing, first, second);
}

ScrTwoUp::ScrTwoUp(QWidget *parent)
    : ColumnPairLayout(14, [](qreal width) {
          // The 14 must equal the spacing passed above, or the second field would not come out as
          // wide as the first. A width of 314 gives 150 each and stays side by side; 313 gives
          // 149.5 and stacks.
          const qreal half = (width - 14) / 2;
          return half >= minField ? std::optional<qreal>(half) : std::nullopt;
      }, Children::firstTwo, parent)
{
}

} // namespace ink
