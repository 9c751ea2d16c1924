#pragma once

#include <QtGlobal>

namespace ink {

class Store;

// What the achievements are measured by, taken from the library at one moment.
struct GStats {
    qint64 xp = 0;
    qint64 kr = 0;
    qint64 night = 0;
    qint64 early = 0;
    qint64 goalHits = 0;
    qint64 stage = 0; // the furthest stage of the two legacy companions
    qint64 best = 0;
    qint64 streak = 0;
    qint64 chars = 0;
    qint64 photos = 0;
    qint64 ideas = 0;
    qint64 finals = 0;

    GStats() = default;
    explicit GStats(const Store &store);
};

} // namespace ink
