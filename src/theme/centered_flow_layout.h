#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "theme/item_list_layout.h"

namespace ink {

// Lays out small items like words in a centred paragraph: left to right at their
// ideal sizes, wrapping when the next would pass the width, every row centred
// across the width and every item centred vertically in its row.
class CenteredFlowLayout : public ItemListLayout
{
public:
    explicit CenteredFlowLayout(qreal spacing, QWidget *parent = nullptr);

    // The size for a proposed width (none: everything on one row).
    static QSizeF sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes, qreal spacing);
    // The top-left corner of each item inside `bounds`.
    static QList<QPointF> placements(const QRectF &bounds, const QList<QSizeF> &sizes, qreal spacing);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:

    qreal spacing_;
};

} // namespace ink
