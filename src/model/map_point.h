#pragma once

#include "model/json_value.h"

#include <optional>

namespace ink {

// A character's place on the relationship map, in the map's logical
// coordinates. Read strictly: both members must be numbers. Keeps no extras.
struct MapPoint {
    double x = 0;
    double y = 0;

    static std::optional<MapPoint> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const MapPoint &) const = default;
};

size_t qHash(const MapPoint &point, size_t seed = 0);

} // namespace ink
