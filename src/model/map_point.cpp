/*
 * Reads and writes a map point and hashes it consistently with its equality. A value that is not
 * an object yields no x or y, so it fails without a separate check.
 */
#include "model/map_point.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

#include <QHash>

namespace ink {

std::optional<MapPoint> MapPoint::fromJSON(const JSONValue &value)
{
    const ObjectReader r(value);
    const std::optional<double> x = r.optDouble("x");
    const std::optional<double> y = r.optDouble("y");
    if (!x || !y)
        return std::nullopt;
    return MapPoint{*x, *y};
}

JSONValue MapPoint::toJSON() const
{
    ObjectWriter w;
    w.put("x", x);
    w.put("y", y);
    return w.take();
}

size_t qHash(const MapPoint &point, size_t seed)
{
    // -0.0 equals 0.0 under operator==, so both must give the same hash.
    return qHashMulti(seed, point.x == 0 ? 0.0 : point.x, point.y == 0 ? 0.0 : point.y);
}

} // namespace ink
