#pragma once

#include <QList>
#include <QWidget>

namespace ink {

class RebuildSlot;
class Store;

// One card for every kind of companion: its stage, its way to the next step
// and whether it is the one that grows. A click makes that kind the active one.
class CompanionCards : public QWidget
{
    Q_OBJECT
public:
    explicit CompanionCards(Store &store, QWidget *parent = nullptr);

    void refresh();
    static void choose(Store &store, const QString &kind);
    // The cards in table order.
    QList<QWidget *> cards() const;

private:
    Store &store_;
    RebuildSlot *grid_;
};

} // namespace ink
