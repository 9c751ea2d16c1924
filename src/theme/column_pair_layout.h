#pragma once

#include <QRectF>
#include <functional>
#include <optional>

#include "theme/item_list_layout.h"

namespace ink {

// Two children side by side when the width allows, else one above the other,
// each anchored at its top-left corner and given the height it asks for at its
// width. A rule decides the first column's width at a total width.
class ColumnPairLayout : public ItemListLayout
{
public:
    // The height a child asks for at a width.
    using HeightAt = std::function<qreal(qreal width)>;
    // The first column's width at a total width; none to stack.
    using FirstWidth = std::function<std::optional<qreal>(qreal width)>;
    struct Frames {
        QRectF first;
        QRectF second;
        QSizeF size; // of the whole layout
    };
    // The geometry for a width: `firstWidth` the first column's width when
    // the two stand side by side, none when they are stacked.
    static Frames frames(qreal width, std::optional<qreal> firstWidth, qreal spacing, const HeightAt &first,
                         const HeightAt &second);

    // The width measured when none is offered.
    static constexpr qreal idealWidth = 900;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

protected:
    // What the layout makes of other than two children: nothing at all, or
    // the first two (a lone child taking the whole width).
    enum class Children { exactlyTwo, firstTwo };
    ColumnPairLayout(qreal spacing, FirstWidth firstWidth, Children children, QWidget *parent);

private:
    static HeightAt heightOf(QLayoutItem *item);
    Frames framesFor(qreal width, const QList<QLayoutItem *> &items) const;

    qreal spacing_;
    FirstWidth firstWidth_;
    Children children_;
};

// The cast screen's pair: a fixed-width side column beside the rest from
// `threshold` on. With other than two children it is empty.
class ScrSideColumn : public ColumnPairLayout
{
public:
    ScrSideColumn(qreal side, qreal threshold, qreal spacing, QWidget *parent = nullptr);
    static Frames geometry(qreal width, qreal side, qreal threshold, qreal spacing, const HeightAt &first,
                           const HeightAt &second);
};

// The desk's pair: from `threshold` on, two columns sharing the width less
// the gap as `ratio` to 1; a single child takes the whole width.
class ScrTwoColumn : public ColumnPairLayout
{
public:
    ScrTwoColumn(qreal threshold, qreal ratio, qreal spacing, QWidget *parent = nullptr);
    static Frames geometry(qreal width, qreal threshold, qreal ratio, qreal spacing, const HeightAt &first,
                           const HeightAt &second);
};

// Two fields side by side, sharing the width evenly, while each can have 150
// pixels; else one above the other. 14 apart either way.
class ScrTwoUp : public ColumnPairLayout
{
public:
    explicit ScrTwoUp(QWidget *parent = nullptr);
    static constexpr qreal minField = 150;
};

} // namespace ink
