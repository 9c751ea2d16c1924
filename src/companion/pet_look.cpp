/*
 * Settles what a view asks for against the saved pet, and packs the clock and flags of a frame
 * into plain values that can be compared. A requested kind, stage or hat wins over the settings;
 * whatever is absent comes from the pet's own progress. `PetLook::build` takes milliseconds since
 * 1970 but stores an event's start on the drawings' clock in seconds, the clock that
 * `PetFrame::build` expects.
 */
#include "companion/pet_look.h"

#include "companion/companion.h"

#include <algorithm>

namespace ink {

bool PetLook::isOwn(const Settings &settings, const std::optional<QString> &kind)
{
    return !kind || *kind == settings.pet.kind;
}

PetLook PetLook::build(const Settings &settings, const Request &request, qint64 nowMs)
{
    const Pet &pet = settings.pet;
    PetLook look;
    look.kind = request.kind.value_or(pet.kind);
    look.hue = double(pet.hue);
    look.hat = request.hat.value_or(pet.hat);
    look.mood = request.mood;
    // Views ask for stage 0 or more; a stray negative one is drawn as the first.
    const std::optional<qint64> stage =
        request.stage ? std::optional<qint64>(std::max<qint64>(*request.stage, 0)) : std::nullopt;

    if (look.kind == QLatin1String("cat")) {
        look.cat = pet.cat;
        look.stage = stage.value_or(Companion::catProgress(pet).stage);
        const bool own = isOwn(settings, request.kind);
        // An event shows just on the user's own cat at its real stage, and ends at the very
        // millisecond `until`.
        if (own && !stage && pet.cat && pet.cat->event && pet.cat->event->until > nowMs) {
            look.event = pet.cat->event->id;
            // The start is reckoned back 7 seconds from the end, then moved to the drawings'
            // clock: an `until` of 978307210000 gives 3.
            look.eventStart = double(pet.cat->event->until - 7000) / 1000 - petClockOrigin;
        }
    } else if (look.kind == QLatin1String("human")) {
        look.human = pet.human;
        look.stage = stage.value_or(Companion::humanStage(pet).st);
    } else if (look.kind == QLatin1String("author")) {
        look.author = pet.author;
        look.authorFrac = Companion::authorProgress(pet).frac;
        const qint64 tier = pet.author ? Companion::tierOf(pet.author->books) : 0;
        look.stage = look.authorTier = stage.value_or(tier);
    } else {
        // Words are looked up for the kind being shown, which need not be the active one.
        const qint64 xp = pet.xpBy.value(look.kind, 0);
        const auto &at = Companion::stageAt;
        auto progress = [&](qint64 s) { return double(xp - at[s]) / double(at[s + 1] - at[s]); };
        if (stage) {
            look.stage = *stage;
            // `progress` reads the threshold after the stage, so stages above 4 count as complete
            // instead of indexing further. The result is not clamped: a requested stage the pet
            // has not reached gives a negative value.
            look.prog = *stage > 4 ? 1.0 : progress(*stage);
        } else if (xp >= at[5]) {
            look.stage = 5;
            look.prog = 1;
        } else {
            look.stage = Companion::stageOf(xp, at);
            look.prog = progress(look.stage);
        }
    }
    return look;
}

PetFrame PetFrame::build(double t, bool animated, bool reduceMotion, bool chomp, double lastPetted)
{
    PetFrame frame;
    frame.t = frame.now = t;
    frame.motion = animated && !reduceMotion;
    frame.chomp = chomp;
    // A purr runs for 1.2 seconds after petting and carries its age, so petting at 100 seen at
    // 100.5 gives 0.5. A petting time later than `t` gives none.
    const double age = t - lastPetted;
    if (frame.motion && age >= 0 && age < 1.2)
        frame.purr = age;
    return frame;
}

} // namespace ink
