#pragma once

#include <QtGlobal>

namespace ink {

// The fixed-seed generator behind the cover's stars, hearts and grain, so a
// design draws the same decorations on every run and at every size: a 32-bit
// linear congruential generator yielding numbers in [0, 1).
class CoverRandom
{
public:
    explicit CoverRandom(quint32 seed) : state_(seed) {}
    double next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ / 4294967296.0;
    }

private:
    quint32 state_;
};

} // namespace ink
