/*
 * Moves a human pet through life stages and generations. humanTick reads the progress and the
 * stage, supplies a partner when the stage calls for one, and then either passes to the next
 * generation or records a change of stage. A birth files the parents in the family list, makes the
 * baby the new main person and moves the start forward. setPartnerSex works on the same state from
 * outside the check, and its choice is used when a partner is created.
 */
#include "companion/rewards.h"

#include "companion/companion.h"
#include "model/saturating.h"
#include "model/text_helpers.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "store/store.h"

namespace ink {

namespace {

constexpr qint64 partnerStage = 5;

// Returns one of its arguments by reference, so both strings must outlive the result.
const QString &pickOne(const QString &a, const QString &b)
{
    return RandomSource::below(2) == 0 ? a : b;
}

// "It's a girl! Rose and Leo have a baby." The message keeps its possessive
// before the parent's name: "her Leo's hair".
Celebration birth(const Person &baby, const Person &me, const Person &partner)
{
    const bool girl = baby.sex == QLatin1String("girl");
    const bool boy = baby.sex == QLatin1String("boy");
    // Any sex other than "girl" or "boy" gets "their" and "them".
    const QString poss = girl ? QStringLiteral("her") : boy ? QStringLiteral("his") : QStringLiteral("their");
    const QString obj = girl ? QStringLiteral("her") : boy ? QStringLiteral("him") : QStringLiteral("them");
    // The baby's hair was drawn from one of the two parents, so if it is not this person's it is
    // the partner's. When both have the same hair, this person is named.
    const QString &hairFrom = me.hair == baby.hair ? me.name : partner.name;
    return Celebration{.id = QUuid::createUuid(),
                       .kind = QStringLiteral("baby"),
                       .title = QStringLiteral("It's a ") + baby.sex + QStringLiteral("! ") + me.name
                                + QStringLiteral(" and ") + partner.name + QStringLiteral(" have a baby."),
                       .message = QStringLiteral("The baby has ") + poss + QLatin1Char(' ') + hairFrom
                                  + QStringLiteral("'s hair and a little of both parents in ") + poss
                                  + QStringLiteral(" face. What should we call ") + obj + QLatin1Char('?'),
                       .detail = {},
                       .eyebrow = QStringLiteral("A new generation"),
                       .stage = std::nullopt,
                       .tier = 0,
                       .books = 0,
                       .button = QStringLiteral("Welcome to the family"),
                       .confetti = 260,
                       .people = {}};
}

Celebration lifeStage(const HumanState &state, qint64 stage)
{
    // The last stage has no following entry in hAt, so the birth is announced as the next event
    // instead. Without this test the lookup below would run past the end.
    const bool last = stage + 1 >= qint64(Companion::hAt.size());
    const qint64 next = last ? Companion::birthAt : Companion::hAt[std::size_t(stage) + 1];
    return Celebration{.id = QUuid::createUuid(),
                       .kind = QStringLiteral("human"),
                       .title = Companion::humanTitle(state, stage),
                       .message = (last ? QStringLiteral("Something wonderful happens at ")
                                        : QStringLiteral("Next chapter of their life at "))
                                  + fmt(saturatingAdd(state.start, next)) + QStringLiteral(" words."),
                       .detail = {},
                       .eyebrow = QStringLiteral("Generation ") + QString::number(state.gen),
                       .stage = stage,
                       .tier = 0,
                       .books = 0,
                       .button = QStringLiteral("Keep writing"),
                       .confetti = stage >= partnerStage ? 200 : 120,
                       .people = {}};
}

} // namespace

bool Rewards::humanTick(Pet &pet, bool silent, QList<Celebration> &batch)
{
    if (pet.kind != QLatin1String("human"))
        return false;
    bool changed = Companion::ensureHuman(pet);
    const auto [g, st] = Companion::humanStage(pet);
    HumanState &state = *pet.human;
    // The birth below dereferences the partner, so this has to come first. It relies on the stage
    // being at least partnerStage once birthAt is reached, which also holds when one long paste
    // jumps straight there.
    if (st >= partnerStage && !state.partner) {
        // The writer's choice wins; without one, the sex is derived from the main person.
        const QString sex = state.partnerSex.value_or(Companion::oppositeSex(state.me.sex, state.me.name));
        state.partner = Companion::newPerson(sex);
        changed = true;
    }
    if (g >= Companion::birthAt) {
        // One generation per check; the next check passes the next one.
        const Person &me = state.me;
        // me and partner refer into state. The celebration and the family record have to be built
        // before state.me is overwritten and the partner is reset, or they would describe the
        // wrong people.
        const Person &partner = *state.partner;
        const QString &hair = pickOne(me.hair, partner.hair);
        const QString &eyes = pickOne(me.eyes, partner.eyes);
        const Person baby = Companion::newPerson(std::nullopt, Companion::mixHex(me.skin, partner.skin), hair, eyes);
        if (!silent)
            batch.append(birth(baby, me, partner));
        state.family.append(FamilyRecord{state.gen, me, partner, baby.name, Clock::nowMs(), {}});
        state.me = baby;
        state.partner.reset();
        state.gen = saturatingAdd(state.gen, 1);
        // Moves by exactly one generation's words, not by g, so the surplus counts for the child:
        // birthAt + 300 words leave 300.
        state.start = saturatingAdd(state.start, Companion::birthAt);
        state.stage = 0;
        // The choice applied to this generation's partner only; the child starts without one.
        state.partnerSex.reset();
        // Leaves before the stage comparison, because st still belongs to the parent's life and
        // would overwrite the 0 just set.
        return true;
    }
    // A stage that fell is stored without a celebration. A jump over several stages celebrates
    // only the one reached.
    if (st != state.stage) {
        const bool up = st > state.stage;
        state.stage = st;
        changed = true;
        if (up && !silent)
            batch.append(lifeStage(state, st));
    }
    return changed;
}

void Rewards::setPartnerSex(Store &store, const QString &sex)
{
    Settings settings = store.settings();
    auto &human = settings.pet.human;
    if (!human)
        return;
    // Kept even while there is no partner, so that humanTick can use it when one appears.
    human->partnerSex = sex;
    // A partner who already has the chosen sex stays the same person.
    if (human->partner && human->partner->sex != sex)
        human->partner = Companion::newPerson(sex);
    store.setSettings(settings);
}

} // namespace ink
