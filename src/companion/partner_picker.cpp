/*
 * Lays the chips of PartnerRows out in a flow and binds them to the store. A tap goes to
 * Rewards::setPartnerSex, and the lit chip changes when the store's libraryChanged signal brings
 * refresh round.
 */
#include "companion/partner_picker.h"

#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/partner_rows.h"
#include "companion/pet_flow_layout.h"
#include "companion/rewards.h"
#include "store/store.h"

namespace ink {

PartnerPicker::PartnerPicker(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
    , choices_({[s = &store] {
                    const std::optional<HumanState> &human = s->settings().pet.human;
                    // Without a human state the value is empty, which is none of the four ids, so
                    // no chip is lit.
                    return human ? Companion::partnerSex(*human) : QString();
                },
                [s = &store](const QString &sex) { Rewards::setPartnerSex(*s, sex); }})
    , chips_(new QWidget)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips_);
    auto *flow = new PetFlowLayout(4, std::nullopt, chips_);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *chip : PartnerRows::chips(choices_))
        flow->addWidget(chip);
    connect(&store_, &Store::libraryChanged, this, &PartnerPicker::refresh);
    refresh();
}

void PartnerPicker::refresh()
{
    // The inner widget is hidden and not the picker, whose own visibility stays with its owner.
    chips_->setVisible(store_.settings().pet.human.has_value());
    choices_.refresh();
}

} // namespace ink
