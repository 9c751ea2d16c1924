#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "theme/item_list_layout.h"

namespace ink {

// Lays its items out left to right and wraps like words in a paragraph. Items
// always get their ideal size: an item wider than the line stands alone and
// runs past the right edge rather than being squeezed.
class ScrFlow : public ItemListLayout
{
public:
    ScrFlow(qreal spacing, qreal lineSpacing, QWidget *parent = nullptr);

    // The size for a width (none: everything on one line). The width given is
    // the width reported, whatever the items need.
    static QSizeF sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes,
                               qreal spacing, qreal lineSpacing);
    // The top-left corner of each item inside `bounds`.
    static QList<QPointF> placements(const QRectF &bounds, const QList<QSizeF> &sizes,
                                     qreal spacing, qreal lineSpacing);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    static QList<QSizeF> idealSizes(const QList<QLayoutItem *> &items);

    qreal spacing_;
    qreal lineSpacing_;
};

} // namespace ink
