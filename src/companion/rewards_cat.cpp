/*
 * Applies a cat's progress to its saved state: a higher stage becomes a celebration, and newly
 * earned tricks become one performance. catTick only ever raises the stored stage and trick count.
 * doTrick chooses a trick, counts it as seen and sets an event with an end time, and
 * endTrickIfDone later removes that event from the store's settings.
 */
#include "companion/rewards.h"

#include "companion/companion.h"
#include "model/saturating.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "store/store.h"

namespace ink {

namespace {

constexpr qint64 trickMs = 7000;
// A trick this close to its end counts as over, so that the call made at the
// end's time never misses it by a timer's jitter.
constexpr qint64 trickEndSlackMs = 50;

QString catName(const CatState &cat)
{
    return cat.name.isEmpty() ? QStringLiteral("Mittens") : cat.name;
}

} // namespace

bool Rewards::catTick(Pet &pet, bool silent, QList<Celebration> &batch, std::optional<QString> &speech)
{
    if (pet.kind != QLatin1String("cat"))
        return false;
    bool changed = Companion::ensureCat(pet);
    const Companion::CatProgress p = Companion::catProgress(pet);
    CatState &cat = *pet.cat;
    // A jump over several stages gives a single celebration, for the stage reached.
    if (p.stage > cat.stage) {
        cat.stage = p.stage;
        changed = true;
        if (!silent) {
            batch.append(Celebration{.id = QUuid::createUuid(),
                                     .kind = QStringLiteral("cat"),
                                     .title = catName(cat) + QLatin1Char(' ') + Companion::catLines().at(p.stage),
                                     .message = {},
                                     .detail = {},
                                     .eyebrow = Companion::catNames().at(p.stage),
                                     .stage = std::nullopt,
                                     .tier = 0,
                                     .books = 0,
                                     .button = QStringLiteral("Keep writing"),
                                     .confetti = 140,
                                     .people = {}});
        }
    }
    // However many tricks were earned at once, one is performed.
    if (p.tricks > cat.tricks) {
        // Stored in a silent check too, so those tricks are not performed as news later.
        cat.tricks = p.tricks;
        changed = true;
        if (!silent)
            speech = doTrick(cat);
    }
    return changed;
}

QString Rewards::doTrick(CatState &cat, const std::optional<QString> &id)
{
    // The pointers below point into this list, so the reference has to live until the trick has
    // been used.
    const auto &tricks = Companion::catTricks();
    const Companion::Trick *trick = nullptr;
    if (id) {
        for (const auto &row : tricks) {
            if (row.id == *id) {
                trick = &row;
                break;
            }
        }
    }
    // Reached without an id and also with an id that matches no trick.
    if (!trick) {
        // Every trick is shown once before any repeats.
        QList<const Companion::Trick *> unseen;
        for (const auto &row : tricks) {
            if (!cat.seen.contains(row.id))
                unseen.append(&row);
        }
        // Once every trick has been seen, all of them are candidates again. The draw below needs
        // at least one trick in the list.
        if (unseen.isEmpty()) {
            for (const auto &row : tricks)
                unseen.append(&row);
        }
        trick = unseen.at(RandomSource::below(unseen.size()));
    }
    cat.seen[trick->id] = saturatingAdd(cat.seen.value(trick->id), 1);
    cat.event = CatEvent{trick->id, saturatingAdd(Clock::nowMs(), trickMs)};
    return catName(cat) + QLatin1Char(' ') + trick->line;
}

void Rewards::endTrickIfDone(Store &store)
{
    Settings settings = store.settings();
    auto &cat = settings.pet.cat;
    if (!cat || !cat->event)
        return;
    // With an end at 10000 ms, a call at 9950 clears the trick and one at 9949 leaves it.
    if (Clock::nowMs() + trickEndSlackMs < cat->event->until)
        return;
    cat->event.reset();
    store.setSettings(settings);
}

} // namespace ink
