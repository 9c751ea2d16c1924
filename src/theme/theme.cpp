/*
 * Builds the colour palettes and the picker's tiles from literal colours, and maps a look id to
 * its palette. Two base palettes, light and dark, are filled in completely; the other looks copy
 * one of them and overwrite only what differs, so a change to a base reaches them through the
 * fields they leave alone. The bases and the tile table are built once, on first use, and handed
 * out by reference, while resolve() returns a copy the caller may alter. Status and group names
 * are turned into colours through fields of the palette at hand, so they follow the look.
 */
#include "theme/theme.h"

#include "theme/color_from_hex.h"

namespace ink {

namespace {

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

// The opacity is a fraction from 0 to 1, so 0.1 gives a tint that lets nine tenths of what is
// below show through.
QColor hexAt(const char *text, qreal opacity)
{
    return withOpacity(hex(text), opacity);
}

QColor rgbAt(int r, int g, int b, qreal opacity)
{
    return withOpacity(QColor(r, g, b), opacity);
}

QList<QColor> hexList(std::initializer_list<const char *> texts)
{
    QList<QColor> colors;
    for (const char *text : texts)
        colors.append(hex(text));
    return colors;
}

// Glow positions are fractions of the window's width and height: (0.5, 1) is the middle of the
// bottom edge at any window size.
const QPointF topLeading(0, 0);
const QPointF topTrailing(1, 0);
const QPointF bottom(0.5, 1);
const QPointF bottomTrailing(1, 1);

// The seven colours of the rainbow look, without the closing repeat.
QList<QColor> rainbowColors()
{
    // The picker's swatch uses these seven as they are; the palette's gradient appends the first
    // again.
    return hexList({"#ff4d6d", "#ff9e3d", "#f7cf2d", "#2fd27d", "#33b5ff", "#7a4dff", "#ff4dc4"});
}

Theme sepia()
{
    // The copy keeps light's `dark` flag, its ok, warn, info, plain and love colours, and its
    // empty `art`.
    Theme t = Theme::light();
    t.id = QStringLiteral("sepia");
    t.bg = hex("#ece3d1");
    t.panel = hex("#f4ede0");
    t.paper = hex("#fbf7ee");
    t.ink = hex("#3a2e22");
    t.muted = hex("#7a6a56");
    t.line = hex("#dacdb4");
    t.accent = hex("#9c4a1c");
    t.accentInk = QColor(Qt::white);
    // The tint repeats the accent's literal rather than reading `t.accent`, so the two have to be
    // changed together, here and in the other palettes.
    t.accentSoft = hexAt("#9c4a1c", 0.1);
    t.rule = rgbAt(120, 90, 50, 0.18);
    t.ruleRed = rgbAt(170, 70, 40, 0.5);
    t.grad = hexList({"#9c4a1c", "#c98a2b"});
    return t;
}

Theme neon()
{
    // Only `dark` and `love` are left as the dark base has them; a new field in Theme would also
    // come from there until it is set here.
    Theme t = Theme::darkBase();
    t.id = QStringLiteral("neon");
    t.bg = hex("#110c1d");
    t.panel = hex("#171027");
    t.paper = hex("#1c1430");
    t.ink = hex("#f3ecff");
    t.muted = hex("#a597c7");
    t.line = hex("#2f2449");
    t.accent = hex("#ff4fd8");
    t.accentInk = hex("#1a0716");
    t.accentSoft = hexAt("#ff4fd8", 0.14);
    t.rule = hexAt("#50e6ff", 0.14);
    t.ruleRed = hexAt("#ff4fd8", 0.5);
    t.ok = hex("#5ff0b0");
    t.warn = hex("#ffc65c");
    t.info = hex("#6ad8ff");
    t.plain = hex("#9b8fbf");
    // The last stop repeats the first, so the gradient ends on the colour it began with and can be
    // repeated without a seam.
    t.grad = hexList({"#ff4fd8", "#8a5cff", "#3de0ff", "#ff4fd8"});
    t.art = {{hexAt("#ff4fd8", 0.16), topLeading}, {hexAt("#3de0ff", 0.13), bottomTrailing}};
    return t;
}

Theme forest()
{
    Theme t = Theme::darkBase();
    t.id = QStringLiteral("forest");
    t.bg = hex("#0e1814");
    t.panel = hex("#13201a");
    t.paper = hex("#17281f");
    t.ink = hex("#e2efe6");
    t.muted = hex("#92ab9b");
    t.line = hex("#24382d");
    t.accent = hex("#7bd89f");
    t.accentInk = hex("#06150d");
    t.accentSoft = hexAt("#7bd89f", 0.13);
    t.rule = hexAt("#a0dcb4", 0.12);
    t.ruleRed = hexAt("#f08c78", 0.45);
    t.ok = hex("#7bd89f");
    t.warn = hex("#e8c46a");
    t.info = hex("#79c0e8");
    t.plain = hex("#8aa394");
    t.grad = hexList({"#7bd89f", "#d8e27b", "#7bd89f"});
    t.art = {{hexAt("#7bd89f", 0.09), topTrailing}};
    return t;
}

Theme rainbow(bool systemDark)
{
    // The backgrounds, text, lines and status colours stay those of the chosen base; only the
    // accents, gradient and glows are the look's own. The id is the same in both appearances, so
    // `dark` tells them apart, not the id.
    Theme t = systemDark ? Theme::darkBase() : Theme::light();
    t.id = QStringLiteral("rainbow");
    if (systemDark) {
        t.accent = hex("#b09bff");
        t.accentInk = hex("#140a2e");
        t.accentSoft = hexAt("#b09bff", 0.15);
    } else {
        t.accent = hex("#7a4dff");
        t.accentInk = QColor(Qt::white);
        t.accentSoft = hexAt("#7a4dff", 0.11);
    }
    t.grad = rainbowColors();
    // Seven colours become eight stops, ending on the first colour again.
    t.grad.append(t.grad.first());
    t.art = {{hexAt("#ff4d6d", 0.12), topLeading},
             {hexAt("#33b5ff", 0.12), topTrailing},
             {hexAt("#2fd27d", 0.12), bottom}};
    return t;
}

Theme makeLight()
{
    Theme t;
    t.id = QStringLiteral("light");
    t.dark = false;
    t.bg = hex("#e7ebe9");
    t.panel = hex("#f3f5f3");
    t.paper = hex("#fcfcf9");
    t.ink = hex("#1c2331");
    t.muted = hex("#5b6474");
    t.line = hex("#ccd3d0");
    t.accent = hex("#ad2831");
    t.accentInk = QColor(Qt::white);
    t.accentSoft = hexAt("#ad2831", 0.1);
    t.rule = rgbAt(70, 120, 190, 0.22);
    t.ruleRed = rgbAt(200, 60, 70, 0.55);
    t.ok = hex("#2f7a4f");
    t.warn = hex("#a46a10");
    t.info = hex("#2f5f9e");
    t.plain = hex("#6a7180");
    t.love = hex("#d2457c");
    // A gradient needs at least two stops, so a plain accent is given as the same colour twice.
    t.grad = hexList({"#ad2831", "#ad2831"});
    return t;
}

// Neon, forest and the dark form of rainbow start from this palette, so each field needs a value
// that also suits them where they do not replace it.
Theme makeDarkBase()
{
    Theme t;
    t.id = QStringLiteral("dark");
    t.dark = true;
    t.bg = hex("#14171c");
    t.panel = hex("#1a1e24");
    t.paper = hex("#1f242b");
    t.ink = hex("#e2e4e8");
    t.muted = hex("#98a0ac");
    t.line = hex("#2d333c");
    t.accent = hex("#e2575e");
    t.accentInk = hex("#1a0d0e");
    t.accentSoft = hexAt("#e2575e", 0.14);
    t.rule = rgbAt(120, 160, 220, 0.13);
    t.ruleRed = hexAt("#e2575e", 0.45);
    t.ok = hex("#5fbf86");
    t.warn = hex("#d9a24a");
    t.info = hex("#7aa7e6");
    t.plain = hex("#8d94a1");
    t.love = hex("#f07aa8");
    t.grad = hexList({"#e2575e", "#e2575e"});
    return t;
}

QList<ThemeLook> makeLooks()
{
    // Each id must match a string that resolve() compares, or picking the tile falls back to the
    // system palette; "system" itself relies on that fallback. Apart from the rainbow tile's
    // paper, the accent and paper values repeat those of the palettes, so a colour changed there
    // must be changed here too.
    return {
        {QStringLiteral("system"), QStringLiteral("Match my device"), hexList({"#e7ebe9", "#14171c"}),
         hex("#ad2831"), hex("#fcfcf9")},
        {QStringLiteral("light"), QStringLiteral("Light"), hexList({"#e7ebe9"}), hex("#ad2831"), hex("#fcfcf9")},
        {QStringLiteral("dark"), QStringLiteral("Dark"), hexList({"#14171c"}), hex("#e2575e"), hex("#1f242b")},
        {QStringLiteral("rainbow"), QStringLiteral("Rainbow"), rainbowColors(), hex("#7a4dff"), QColor(Qt::white)},
        {QStringLiteral("sepia"), QStringLiteral("Sepia"), hexList({"#ece3d1"}), hex("#9c4a1c"), hex("#fbf7ee")},
        {QStringLiteral("neon"), QStringLiteral("Neon"), hexList({"#ff4fd8", "#110c1d", "#3de0ff"}), hex("#ff4fd8"),
         hex("#1c1430")},
        {QStringLiteral("forest"), QStringLiteral("Forest"), hexList({"#0e1814"}), hex("#7bd89f"), hex("#17281f")},
    };
}

} // namespace

const Theme &Theme::light()
{
    // A function's static is built on the first call, and the language makes that safe when
    // several threads arrive together. The reference stays valid until the program's statics are
    // destroyed.
    static const Theme palette = makeLight();
    return palette;
}

const Theme &Theme::darkBase()
{
    static const Theme palette = makeDarkBase();
    return palette;
}

const QList<ThemeLook> &Theme::looks()
{
    static const QList<ThemeLook> table = makeLooks();
    return table;
}

Theme Theme::resolve(const QString &look, bool systemDark)
{
    if (look == u"light")
        return light();
    if (look == u"dark")
        return darkBase();
    if (look == u"sepia")
        return sepia();
    if (look == u"neon")
        return neon();
    if (look == u"forest")
        return forest();
    if (look == u"rainbow")
        return rainbow(systemDark);
    // The base is copied before its id is replaced, so the shared palette keeps its own. Equality
    // compares the id too: "system" in a light appearance has light's colours but is not equal to
    // light. An unknown look also comes back with the id "system", not the one passed in.
    Theme system = systemDark ? darkBase() : light();
    system.id = QStringLiteral("system");
    return system;
}

QColor Theme::statusColor(const QString &status) const
{
    if (status == u"outlined")
        return info;
    if (status == u"drafted")
        return warn;
    if (status == u"revised")
        return accent;
    if (status == u"final")
        return ok;
    // "idea", an empty status and any unknown one end here, as does a known one in other letter
    // case, such as "Final".
    return plain;
}

// Apart from `love`, the groups share the status colours, so changing `warn` recolours both
// "family" and "drafted". In sepia, "family" gives #a46a10, which that look takes from light.
QColor Theme::groupColor(const QString &group) const
{
    if (group == u"family")
        return warn;
    if (group == u"love")
        return love;
    if (group == u"friend")
        return ok;
    if (group == u"work")
        return info;
    if (group == u"conflict")
        return accent;
    return plain;
}

} // namespace ink
