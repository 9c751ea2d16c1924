#pragma once

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace ink {

// Lays out small items like words in a centred paragraph: left to right at their
// ideal sizes, wrapping when the next would pass the width, every row centred
// across the width and every item centred vertically in its row.
class CenteredFlowLayout : public QLayout
{
public:
    explicit CenteredFlowLayout(qreal spacing, QWidget *parent = nullptr);
    ~CenteredFlowLayout() override;

    // The size for a proposed width (none: everything on one row).
    static QSizeF sizeThatFits(std::optional<qreal> width, const QList<QSizeF> &sizes, qreal spacing);
    // The top-left corner of each item inside `bounds`.
    static QList<QPointF> placements(const QRectF &bounds, const QList<QSizeF> &sizes, qreal spacing);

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

    QList<QLayoutItem *> items_;
    qreal spacing_;
};

} // namespace ink
