/*
 * Steers a list of springs from a single count of shown items, each spring asking the owner to
 * repaint when it changes.
 */
#include "onboarding/item_springs.h"

#include <QWidget>

#include "theme/spring.h"

namespace ink {

ItemSprings::ItemSprings(int count, double response, double damping, bool atOnce, QWidget *owner)
    : atOnce_(atOnce)
{
    for (int i = 0; i < count; ++i) {
        auto *spring = new SpringValue(response, damping, owner);
        spring->jump(0);
        QObject::connect(spring, &SpringValue::changed, owner, qOverload<>(&QWidget::update));
        springs_.append(spring);
    }
}

void ItemSprings::showFirst(int count)
{
    // With a count of 2 among five, items 0 and 1 head for 1 and the others for 0.
    for (int i = 0; i < springs_.size(); ++i) {
        if (atOnce_)
            springs_[i]->jump(i < count ? 1 : 0);
        else
            springs_[i]->setTarget(i < count ? 1 : 0);
    }
}

double ItemSprings::value(int index) const
{
    return springs_[index]->value();
}

} // namespace ink
