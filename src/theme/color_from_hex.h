#pragma once

#include <QColor>
#include <QString>

namespace ink {

// An sRGB colour from a hexadecimal text: "#rgb", "#rrggbb" or "#rrggbbaa", with
// or without the number sign. It never fails: a text without leading hexadecimal
// digits gives opaque black, and digits followed by anything else read the
// leading digits only.
QColor colorFromHex(const QString &text);

// `color` with its opacity replaced by `opacity` (0 to 1).
QColor withOpacity(QColor color, qreal opacity);

} // namespace ink
