#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"

namespace ink {

// The plant in its pot, the legacy companion drawn for the kind "plant".
namespace PlantArt {
// The progress to the next stage past which a seed shows its sprout.
inline constexpr double sproutAt = 0.5;
// The whole-figure motion: a lean while chewing, else a slow sway, `sway`
// from upright (0) to its furthest (1).
void move(PetPen &pen, const PetFrame &frame, double sway);
// Every layer but the accessories; `eyes` is the blink openness and `spin` the
// stars' angle. Returns the stem tip's height.
double draw(const PetPen &pen, const PetLook &look, const PetFrame &frame, qint64 stage, double eyes,
            double spin);
} // namespace PlantArt

} // namespace ink
