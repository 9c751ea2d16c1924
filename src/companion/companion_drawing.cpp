#include "companion/companion_drawing.h"

#include "companion/cat_art.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"

namespace ink {

namespace {

// The author has no drawing of its own yet: a quiet disc with the kind's
// initial keeps its place.
void drawStandIn(const PetPen &pen, const PetLook &look)
{
    pen.fill(PetPen::circle(60, 64, 40), petHSL(look.hue, 35, 86));
    pen.stroke(PetPen::circle(60, 64, 40), petHSL(look.hue, 35, 45), PetStroke::line(2.5));
    pen.text(look.kind.left(1).toUpper(), {QString(), 40, QFont::DemiBold}, petHSL(look.hue, 40, 30), 60, 78,
             true);
}

} // namespace

void drawCompanion(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    if (look.kind == QLatin1String("cat"))
        CatArt::draw(pen, look, frame);
    else if (look.kind == QLatin1String("human"))
        PersonArt::human(pen, look, frame);
    else if (look.kind == QLatin1String("author"))
        drawStandIn(pen, look);
    else
        PetArt::monsterOrPlant(pen, look, frame);
}

} // namespace ink
