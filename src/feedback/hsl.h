#pragma once

#include <QColor>

namespace ink {

// A colour from hue in degrees (any value, wrapped), saturation and lightness
// in percent (not limited), and opacity 0 to 1: the CSS rule, in sRGB.
QColor hsl(double h, double s, double l, double opacity);

}  // namespace ink
