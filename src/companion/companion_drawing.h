#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"

namespace ink {

// One frame of whichever companion the look names, on the 120-unit design square.
void drawCompanion(const PetPen &pen, const PetLook &look, const PetFrame &frame);

} // namespace ink
