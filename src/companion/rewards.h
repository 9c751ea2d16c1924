#pragma once

#include "model/celebration.h"
#include "model/pet.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

class Store;

// The reward rules: statistics, achievements and the companion's growth,
// re-evaluated after every change to the words or the novels.
class Rewards
{
public:
    Rewards() = delete;

    // Brings the rewards up to date with store.library and saves what changed;
    // unless silent, queues the celebrations, shows the unlock toasts and lets
    // the companion speak.
    static void check(Store &store, bool silent);

    // The cat performs a trick (the given one, else one it has not shown
    // yet) for 7 s; answers what it says.
    static QString doTrick(CatState &cat, const std::optional<QString> &id = std::nullopt);
    // Clears the cat's trick once its time is over.
    static void endTrickIfDone(Store &store);
    // The writer's choice of the partner's sex; a partner of another sex is
    // replaced by a new person.
    static void setPartnerSex(Store &store, const QString &sex);

    // The finished book's celebration, for the author after it was counted.
    static Celebration book(const std::optional<QString> &title, const AuthorState &author);
    // The celebration of a new career tier.
    static Celebration career(qint64 tier, const AuthorState &author);

    // Forgets the experience of the previous check, as at launch.
    static void resetForTesting();

private:
    static bool humanTick(Pet &pet, bool silent, QList<Celebration> &batch);
    static bool authorTick(Pet &pet, bool silent, QList<Celebration> &batch);
    static bool catTick(Pet &pet, bool silent, QList<Celebration> &batch, std::optional<QString> &speech);
};

} // namespace ink
