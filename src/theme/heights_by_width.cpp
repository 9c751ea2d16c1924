/*
 * Looks a height up by its width, and keeps new ones at the front, dropping the oldest once full.
 */
#include "theme/heights_by_width.h"

namespace ink {

std::optional<int> HeightsByWidth::find(int width) const
{
    for (const auto &[known, height] : heights_)
        if (known == width)
            return height;
    return std::nullopt;
}

void HeightsByWidth::keep(int width, int height)
{
    if (heights_.size() == kept)
        heights_.removeLast();
    heights_.prepend({width, height});
}

} // namespace ink
