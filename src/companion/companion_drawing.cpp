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

} // namespace ink
