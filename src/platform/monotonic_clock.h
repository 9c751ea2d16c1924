#pragma once

#include <QtGlobal>
#include <functional>

namespace ink {

// Milliseconds on a clock that never jumps with the wall clock, for intervals
// between the writer's actions and for timed sequences; tests set it.
class MonotonicClock
{
public:
    static qint64 nowMs();

    // Replaces the clock until reset with an empty function.
    static void setForTesting(std::function<qint64()> source);
};

} // namespace ink
