#pragma once

#include <QtGlobal>
#include <functional>

namespace ink {

// The one source of uniform random draws for the companion (new people,
// tricks, lines, quotations), so that tests can script what it draws.
class RandomSource
{
public:
    // A number in [0, 1).
    static double unit();
    // A whole number in [0, count); 0 when count is below 1.
    static qint64 below(qint64 count);

    // Replaces the system's generator until reset with an empty function; the
    // function answers numbers in [0, 1).
    static void setForTesting(std::function<double()> source);
};

} // namespace ink
