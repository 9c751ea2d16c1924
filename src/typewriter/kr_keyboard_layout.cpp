/*
 * Works out the geometry of the drawn keyboard and the constants its caps are drawn with, from
 * width, key size, style and the upright flag alone. `KRKeyboardLayout::of` fixes the gap and
 * height, then measures each cap with `capSize` and places the rows from the top down, appending
 * caps in reading order. The height comes from a formula of its own, not from the placed rows, so
 * a change to row spacing or cap heights has to be made in `heightFor` too.
 */
#include "typewriter/kr_keyboard_layout.h"

#include <algorithm>

#include "typewriter/kr_catalog.h"

namespace ink {

// The values fill the struct by position, so they must keep the order in which the header declares
// the fields.
KRCapStyle KRCapStyle::of(const QString &style)
{
    if (style == QLatin1String("glass"))
        return {3, 0.24, 0.06, false, true, true, false, 0.18};
    if (style == QLatin1String("round"))
        return {2, 0.2, 0.05, false, true, false, false, 0.15};
    if (style == QLatin1String("square"))
        return {0, 0.16, 2, true, false, false, false, 0.15};
    if (style == QLatin1String("flat"))
        return {0, 0.12, 1, true, false, false, false, 0.15};
    if (style == QLatin1String("electric"))
        return {0, 0.12, 1, true, false, false, true, 0.15};
    return {0, 0.2, 0.05, false, false, false, false, 0.15};
}

// The pressed depth scales with the key unless the style gives it in points. At size 40, "glass"
// goes from 9.6 to 2.4, while "square" goes from 6.4 to a fixed 2.
double KRCapStyle::depth(bool down, double size) const
{
    if (!down)
        return depthUp * size;
    return depthDownPoints ? depthDown : depthDown * size;
}

bool KRCap::isDown(const QSet<QString> &down, bool shift) const
{
    if (wide)
        return shift;
    return down.contains(key);
}

// The clamp comes before the upright factor, so upright gaps run from 5.6 to 14 instead of
// stopping at 10.
double KRKeyboardLayout::gapFor(double size, bool upright)
{
    return std::clamp(0.25 * size, 4.0, 10.0) * (upright ? 1.4 : 1);
}

// At size 40, not upright, this gives 212 + 40 + 4 = 256. Four rows of full-height caps and the
// bottom row end at 244, which leaves 0.3 of a key below them.
double KRKeyboardLayout::heightFor(double size, bool upright)
{
    return 5.3 * size + 4 * gapFor(size, upright) + 4;
}

QSizeF KRKeyboardLayout::capSize(const QString &style, double size, bool wide, bool space, double spaceWidth)
{
    if (space)
        return {spaceWidth, 0.55 * size};
    if (wide)
        return {1.9 * size, size};
    return {size, style == QLatin1String("flat") ? 0.82 * size : size};
}

KRKeyboardLayout KRKeyboardLayout::of(double width, double size, const QString &style, bool upright)
{
    KRKeyboardLayout layout;
    layout.gap = gapFor(size, upright);
    layout.height = heightFor(size, upright);
    layout.spaceWidth = std::min(0.52 * width, 440.0);
    const double gap = layout.gap;

    // Each row is centred on the width and vertically on its tallest cap.
    const auto placeRow = [&](QList<KRCap> row, double top, double shiftRight) {
        double rowWidth = gap * (row.size() - 1);
        double rowHeight = 0;
        for (const KRCap &cap : row) {
            rowWidth += cap.rect.width();
            rowHeight = std::max(rowHeight, cap.rect.height());
        }
        // A row wider than `width` starts at a negative x and spills over both sides; nothing here
        // shrinks it.
        double x = (width - rowWidth) / 2 + shiftRight;
        for (KRCap &cap : row) {
            cap.rect.moveTo(x, top + (rowHeight - cap.rect.height()) / 2);
            x += cap.rect.width() + gap;
            layout.caps.append(cap);
        }
        return top + rowHeight + gap;
    };

    double top = 0;
    const QStringList &rows = KRCatalog::rows();
    for (int r = 0; r < rows.size(); ++r) {
        QList<KRCap> row;
        for (const QChar c : rows[r])
            row.append({QString(c), QString(c), false, false, QRectF(QPointF(), capSize(style, size, false, false, 0))});
        top = placeRow(row, top, r == 2 ? 0.02 * width : r == 3 ? 0.04 * width : 0);
    }
    const QSizeF wideSize = capSize(style, size, true, false, 0);
    // The two shift caps need different keys, as frames are reported by key, though both follow
    // the one shift flag.
    placeRow({{QStringLiteral("Shift"), QStringLiteral("shift"), true, false, QRectF(QPointF(), wideSize)},
              {QStringLiteral(" "), QString(), false, true,
               QRectF(QPointF(), capSize(style, size, false, true, layout.spaceWidth))},
              {QStringLiteral("Shift2"), QStringLiteral("shift"), true, false, QRectF(QPointF(), wideSize)}},
             top + 4, 0);
    return layout;
}

}  // namespace ink
