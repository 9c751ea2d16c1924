#pragma once

#include "theme/page.h"

namespace ink {

class AchievementsGrid;
class CompanionCards;
class PetCardSection;
class RebuildSlot;
class RewardsSectionHead;
class Store;

// The rewards page: the companion at full size, the choice of companion, the
// achievements and the prizes. Each time it comes on screen it makes sure
// every companion kind has its state.
class RewardsView : public Page
{
    Q_OBJECT
public:
    explicit RewardsView(Store &store, QWidget *parent = nullptr);

    static void prepare(Store &store);
    static QString subtitle(const QString &displayName);

    PetCardSection *card() const { return card_; }
    CompanionCards *companions() const { return companions_; }
    AchievementsGrid *achievements() const { return achievements_; }
    RewardsSectionHead *achievementsHead() const { return achievementsHead_; }
    QWidget *header() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    Store &store_;
    RebuildSlot *header_;
    PetCardSection *card_;
    CompanionCards *companions_;
    RewardsSectionHead *achievementsHead_;
    AchievementsGrid *achievements_;
};

} // namespace ink
