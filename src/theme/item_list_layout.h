#pragma once

#include <QLayout>
#include <QList>

namespace ink {

// The item bookkeeping every flow layout shares: it owns its items and hands
// the visible ones to the subclass, which only measures and places them.
class ItemListLayout : public QLayout
{
public:
    explicit ItemListLayout(QWidget *parent = nullptr);
    ~ItemListLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

protected:
    QList<QLayoutItem *> visibleItems() const;

private:
    QList<QLayoutItem *> items_;
};

} // namespace ink
