#include "companion/rewards.h"

namespace ink {

// The reward rules arrive with the companion engine; until then there is
// nothing to re-evaluate.
void Rewards::check(Store &, bool) {}

} // namespace ink
