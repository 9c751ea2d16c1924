#pragma once

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace ink {

// Lays its items out left to right and wraps like words in a paragraph. Items
// always get their ideal size: an item wider than the line stands alone and
// runs past the right edge rather than being squeezed.
class ScrFlow : public QLayout
{
public:
    ScrFlow(qreal spacing, qreal lineSpacing, QWidget *parent = nullptr);
    ~ScrFlow() override;

    // The size for a width (none: everything on one line). The width given is
    // the width reported, whatever the items need.
    static QSizeF sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes,
                               qreal spacing, qreal lineSpacing);
    // The top-left corner of each item inside `bounds`.
    static QList<QPointF> placements(const QRectF &bounds, const QList<QSizeF> &sizes,
                                     qreal spacing, qreal lineSpacing);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> visibleItems() const;
    static QList<QSizeF> idealSizes(const QList<QLayoutItem *> &items);

    QList<QLayoutItem *> items_;
    qreal spacing_;
    qreal lineSpacing_;
};

} // namespace ink
