#include "companion/companion_drawing.h"

#include "companion/author_art.h"
#include "companion/cat_art.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"

namespace ink {

void drawCompanion(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    if (look.kind == QLatin1String("cat"))
        CatArt::draw(pen, look, frame);
    else if (look.kind == QLatin1String("human"))
        PersonArt::human(pen, look, frame);
    else if (look.kind == QLatin1String("author"))
        AuthorArt::draw(pen, look, frame);
    else
        PetArt::monsterOrPlant(pen, look, frame);
}

bool companionOnlyBreathingSlowly(const PetLook &look, const PetFrame &frame)
{
    // The other kinds have motions of their own beside the breath.
    if (look.kind == QLatin1String("cat") || look.kind == QLatin1String("human") || look.kind == QLatin1String("author"))
        return false;
    return PetArt::onlyBreathingSlowly(look, frame);
}

PetLook companionLookDrawn(PetLook look)
{
    // The other kinds grow by their own records: their looks hold no progress.
    look.prog = PetArt::progressMarks(look);
    return look;
}

std::optional<PetPose> companionPose(const PetLook &look, const PetFrame &frame)
{
    if (frame.lively(look))
        return std::nullopt;
    // The cat breathes every 3.4 s and swings its tail every 2.8 (5 when
    // hungry), the author types and its cursor blinks every second: well over
    // a hundred poses go by before one comes round, too many to keep.
    if (look.kind == QLatin1String("cat") || look.kind == QLatin1String("author"))
        return std::nullopt;
    if (look.kind == QLatin1String("human"))
        return PersonArt::humanPose(look, frame);
    return PetArt::pose(look, frame);
}

} // namespace ink
