#pragma once

namespace ink {

class Store;

// The reward rules: statistics, achievements and the companion's growth,
// re-evaluated after every change to the words.
class Rewards
{
public:
    // Brings the rewards up to date with store.library; announces what changed
    // unless silent.
    static void check(Store &store, bool silent);
};

} // namespace ink
