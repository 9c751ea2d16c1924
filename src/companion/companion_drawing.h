#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"

#include <optional>

namespace ink {

// One frame of whichever companion the look names, on the 120-unit design square.
void drawCompanion(const PetPen &pen, const PetLook &look, const PetFrame &frame);
// The pose `drawCompanion` draws an idle frame in, for a kind whose idle
// motion comes round to a few poses; none for a frame drawn afresh.
std::optional<PetPose> companionPose(const PetLook &look, const PetFrame &frame);
// Whether the frame idles in a slow breath alone, which moves the figure
// about half as far a frame as a content one's breath.
bool companionOnlyBreathingSlowly(const PetLook &look, const PetFrame &frame);
// What `drawCompanion` shows of a look: two looks alike here draw the same
// figure in every frame. The progress to the next stage moves with each word
// written, and shows at most as a few marks an egg or a seed has passed.
PetLook companionLookDrawn(PetLook look);

} // namespace ink
