#pragma once

#include <QColor>
#include <QString>

namespace ink {

struct Theme;

// The resolved look of the counter card: its colours and drawing switches.
// Computed from the saved skin name and the current look each time the card
// is built; only the name is stored.
struct WSkin {
    QColor bg;
    QColor ink;
    QColor muted;
    QColor line;
    QColor border;
    bool dashed = false;
    qreal radius = 18;
    bool typeFont = false;
    bool glow = false;
    bool shadow = true;

    // "solid", "dark", "paper", "neon" and "clear" by exact name; any other
    // name, "glass" and the empty one among them, gives the glass row.
    static WSkin of(const QString &name, const Theme &theme);
    // The card draws the glass background itself for these names.
    static bool isGlass(const QString &name);
};

} // namespace ink
