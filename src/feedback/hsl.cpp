/*
 * Turns hue, saturation and lightness into RGB by reading one piecewise curve at three points a
 * third of a turn apart.
 */
#include "feedback/hsl.h"

#include <algorithm>
#include <cmath>

namespace ink {

QColor hsl(double h, double s, double l, double opacity)
{
    const double sat = s / 100;
    const double light = l / 100;
    const double q = light < 0.5 ? light * (1 + sat) : light + sat - light * sat;
    const double p = 2 * light - q;
    // The second fmod brings a negative remainder into range: -30 becomes 330, then 11/12 of a
    // turn.
    const double hue = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 360.0;
    auto channel = [p, q](double x) {
        if (x < 0)
            x += 1;
        if (x > 1)
            x -= 1;
        if (x < 1.0 / 6)
            return p + (q - p) * 6 * x;
        if (x < 0.5)
            return q;
        if (x < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - x) * 6;
        return p;
    };
    // Unlimited saturation can push a channel outside 0 to 1, and clamp alone would let NaN
    // through.
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    return QColor::fromRgbF(float(unit(channel(hue + 1.0 / 3))), float(unit(channel(hue))),
                            float(unit(channel(hue - 1.0 / 3))), float(unit(opacity)));
}

}  // namespace ink
