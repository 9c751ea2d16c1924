#pragma once

#include <QList>

class QWidget;

namespace ink {

class SpringValue;

// One spring for each item of a row that comes in item by item: an item
// shown springs to 1, one hidden back to 0, and every step redraws the owner.
// Under reduced motion the items stand where they go at once.
class ItemSprings
{
public:
    ItemSprings(int count, double response, double damping, bool atOnce, QWidget *owner);

    // Shows the first `count` items and hides the others.
    void showFirst(int count);
    // How far item `index` has come in: 0 hidden, 1 shown, beyond 1 in an
    // overshoot.
    double value(int index) const;

private:
    QList<SpringValue *> springs_;
    bool atOnce_;
};

} // namespace ink
