#pragma once

#include <functional>

namespace ink {

// A two-way link to a value that lives elsewhere (a field of the settings, a
// screen's own state). Controls read it whenever they draw and write it only
// when the user acts, so they hold no copy that could go stale.
template <typename T>
struct ScrBinding
{
    std::function<T()> get;
    std::function<void(const T &)> set;

    // Binds to a variable that outlives the control.
    static ScrBinding of(T &place)
    {
        return {[&place] { return place; }, [&place](const T &value) { place = value; }};
    }
};

} // namespace ink
