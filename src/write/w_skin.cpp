/*
 * Turns a saved look name and the current theme into the colours and switches for the counter
 * card.
 */
#include "write/w_skin.h"

#include "theme/color_from_hex.h"
#include "theme/theme.h"

namespace ink {

WSkin WSkin::of(const QString &name, const Theme &t)
{
    // The values follow the field order in WSkin, from bg to shadow; a field inserted there shifts
    // each of these rows.
    if (name == QLatin1String("solid"))
        return {t.panel, t.ink, t.muted, t.line, t.line, false, 18, false, false, true};
    if (name == QLatin1String("dark"))
        return {colorFromHex(QStringLiteral("#12151c")), colorFromHex(QStringLiteral("#eef0f4")),
                colorFromHex(QStringLiteral("#9aa3b2")), colorFromHex(QStringLiteral("#2a2f3a")), Qt::black,
                false, 18, false, false, true};
    if (name == QLatin1String("paper"))
        return {t.paper, t.ink, t.muted, t.line, t.muted, true, 6, true, false, true};
    if (name == QLatin1String("neon"))
        return {colorFromHex(QStringLiteral("#0d0b18")), Qt::white, colorFromHex(QStringLiteral("#b9a8e6")),
                colorFromHex(QStringLiteral("#2c2350")), colorFromHex(QStringLiteral("#ff4fd8")), false, 18, false,
                true, true};
    if (name == QLatin1String("clear"))
        return {Qt::transparent, t.ink, t.muted, t.line, Qt::transparent, false, 18, false, false, false};
    return {withOpacity(t.panel, 0.86), t.ink, t.muted, t.line, t.line, false, 18, false, false, true};
}

bool WSkin::isGlass(const QString &name)
{
    // An unknown name gets the glass colours from of(), but does not count as glass here.
    return name.isEmpty() || name == QLatin1String("glass");
}

} // namespace ink
