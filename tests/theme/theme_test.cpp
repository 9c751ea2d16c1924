/*
 * Pins down the palettes that Theme::resolve gives for a look name and a light or dark appearance,
 * along with the look tiles and the colours for statuses and groups. A table of rows covers the
 * solid colours, the gradient and the number of glows; translucent colours are checked apart
 * because their alpha needs a tolerance. The remaining tests cover the rules around the palettes:
 * which looks ignore the appearance, what an unknown name falls back to, and the order of the
 * tiles.
 */
#include <gtest/gtest.h>

#include "theme/color_from_hex.h"
#include "theme/theme.h"

using ink::colorFromHex;
using ink::Theme;

namespace {

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

// The colour fields in declaration order, for comparing whole palettes to a row.
QList<QColor> solidFields(const Theme &t)
{
    // The order must match PaletteRow::colors, because the two lists are compared position by
    // position. A new solid field has to be added here, in the array size and in every row.
    return {t.bg, t.panel, t.paper, t.ink, t.muted, t.line, t.accent, t.accentInk,
            t.ok, t.warn, t.info, t.plain, t.love};
}

// One call of Theme::resolve, given by look and systemDark, and the palette expected from it.
struct PaletteRow
{
    const char *look;
    bool systemDark;
    const char *id;
    bool dark;
    // A row with fewer than 13 entries still compiles and leaves null pointers at the end, so
    // count them when editing.
    std::array<const char *, 13> colors; // bg panel paper ink muted line accent accentInk ok warn info plain love
    std::vector<const char *> grad;
    // The expected size of Theme::art; the places and colours of the glows are checked in a test
    // of their own.
    int glows;
};

} // namespace

TEST(Theme, EveryLookHasItsPalette)
{
    // Looks with one palette are asked for under the appearance opposite to their own, such as
    // light on a dark system, so a palette that wrongly followed the system would fail. Rainbow
    // stands twice because it has a light and a dark form, which share one gradient but differ in
    // their solid colours.
    const PaletteRow rows[] = {
        {"light", true, "light", false,
         {"#e7ebe9", "#f3f5f3", "#fcfcf9", "#1c2331", "#5b6474", "#ccd3d0", "#ad2831", "#ffffff", "#2f7a4f",
          "#a46a10", "#2f5f9e", "#6a7180", "#d2457c"},
         {"#ad2831", "#ad2831"}, 0},
        {"dark", false, "dark", true,
         {"#14171c", "#1a1e24", "#1f242b", "#e2e4e8", "#98a0ac", "#2d333c", "#e2575e", "#1a0d0e", "#5fbf86",
          "#d9a24a", "#7aa7e6", "#8d94a1", "#f07aa8"},
         {"#e2575e", "#e2575e"}, 0},
        {"sepia", true, "sepia", false,
         {"#ece3d1", "#f4ede0", "#fbf7ee", "#3a2e22", "#7a6a56", "#dacdb4", "#9c4a1c", "#ffffff", "#2f7a4f",
          "#a46a10", "#2f5f9e", "#6a7180", "#d2457c"},
         {"#9c4a1c", "#c98a2b"}, 0},
        {"neon", false, "neon", true,
         {"#110c1d", "#171027", "#1c1430", "#f3ecff", "#a597c7", "#2f2449", "#ff4fd8", "#1a0716", "#5ff0b0",
          "#ffc65c", "#6ad8ff", "#9b8fbf", "#f07aa8"},
         {"#ff4fd8", "#8a5cff", "#3de0ff", "#ff4fd8"}, 2},
        {"forest", false, "forest", true,
         {"#0e1814", "#13201a", "#17281f", "#e2efe6", "#92ab9b", "#24382d", "#7bd89f", "#06150d", "#7bd89f",
          "#e8c46a", "#79c0e8", "#8aa394", "#f07aa8"},
         {"#7bd89f", "#d8e27b", "#7bd89f"}, 1},
        {"rainbow", false, "rainbow", false,
         {"#e7ebe9", "#f3f5f3", "#fcfcf9", "#1c2331", "#5b6474", "#ccd3d0", "#7a4dff", "#ffffff", "#2f7a4f",
          "#a46a10", "#2f5f9e", "#6a7180", "#d2457c"},
         {"#ff4d6d", "#ff9e3d", "#f7cf2d", "#2fd27d", "#33b5ff", "#7a4dff", "#ff4dc4", "#ff4d6d"}, 3},
        {"rainbow", true, "rainbow", true,
         {"#14171c", "#1a1e24", "#1f242b", "#e2e4e8", "#98a0ac", "#2d333c", "#b09bff", "#140a2e", "#5fbf86",
          "#d9a24a", "#7aa7e6", "#8d94a1", "#f07aa8"},
         {"#ff4d6d", "#ff9e3d", "#f7cf2d", "#2fd27d", "#33b5ff", "#7a4dff", "#ff4dc4", "#ff4d6d"}, 3},
    };
    for (const PaletteRow &row : rows) {
        // Names the row in each failure, since the checks below are the same lines for all rows.
        SCOPED_TRACE(std::string(row.look) + (row.systemDark ? " on dark" : " on light"));
        const Theme t = Theme::resolve(QString::fromLatin1(row.look), row.systemDark);
        EXPECT_EQ(t.id, QString::fromLatin1(row.id));
        EXPECT_EQ(t.dark, row.dark);
        QList<QColor> expected;
        for (const char *c : row.colors)
            expected.append(hex(c));
        EXPECT_EQ(solidFields(t), expected);
        QList<QColor> grad;
        for (const char *c : row.grad)
            grad.append(hex(c));
        EXPECT_EQ(t.grad, grad);
        EXPECT_EQ(t.art.size(), row.glows);
    }
}

TEST(Theme, TranslucentFieldsAndGlows)
{
    const Theme light = Theme::light();
    // rgb() leaves the alpha out, so the colour and its opacity are checked separately.
    EXPECT_EQ(light.accentSoft.rgb(), hex("#ad2831").rgb());
    // QColor keeps alpha in 16 bits, so 0.1 comes back slightly off, well within 1e-4. An alpha
    // rounded to 8 bits would fail: 26 / 255 is about 0.102, off by 0.002.
    EXPECT_NEAR(light.accentSoft.alphaF(), 0.1, 1e-4);
    EXPECT_EQ(light.rule.rgb(), QColor(70, 120, 190).rgb());
    EXPECT_NEAR(light.rule.alphaF(), 0.22, 1e-4);
    EXPECT_EQ(light.ruleRed.rgb(), QColor(200, 60, 70).rgb());
    EXPECT_NEAR(light.ruleRed.alphaF(), 0.55, 1e-4);

    const Theme dark = Theme::darkBase();
    EXPECT_NEAR(dark.accentSoft.alphaF(), 0.14, 1e-4);
    EXPECT_EQ(dark.rule.rgb(), QColor(120, 160, 220).rgb());
    // The dark palette's red rule has the same colour as its accent, unlike the light one, where
    // the two differ.
    EXPECT_EQ(dark.ruleRed.rgb(), hex("#e2575e").rgb());
    EXPECT_NEAR(dark.ruleRed.alphaF(), 0.45, 1e-4);

    const Theme neon = Theme::resolve(QStringLiteral("neon"), false);
    // ASSERT rather than EXPECT, because indexing a shorter list below would be out of bounds.
    ASSERT_EQ(neon.art.size(), 2);
    EXPECT_EQ(neon.art[0].color.rgb(), hex("#ff4fd8").rgb());
    EXPECT_NEAR(neon.art[0].color.alphaF(), 0.16, 1e-4);
    EXPECT_EQ(neon.art[0].point, QPointF(0, 0));
    EXPECT_EQ(neon.art[1].point, QPointF(1, 1));
    EXPECT_EQ(neon.rule.rgb(), hex("#50e6ff").rgb());

    const Theme forest = Theme::resolve(QStringLiteral("forest"), true);
    ASSERT_EQ(forest.art.size(), 1);
    EXPECT_EQ(forest.art[0].point, QPointF(1, 0));
    EXPECT_EQ(forest.ruleRed.rgb(), hex("#f08c78").rgb());

    const Theme rainbowDark = Theme::resolve(QStringLiteral("rainbow"), true);
    EXPECT_NEAR(rainbowDark.accentSoft.alphaF(), 0.15, 1e-4);
    ASSERT_EQ(rainbowDark.art.size(), 3);
    EXPECT_EQ(rainbowDark.art[2].point, QPointF(0.5, 1));
    EXPECT_EQ(rainbowDark.art[2].color.rgb(), hex("#2fd27d").rgb());
    EXPECT_NEAR(Theme::resolve(QStringLiteral("rainbow"), false).accentSoft.alphaF(), 0.11, 1e-4);
    EXPECT_NEAR(Theme::resolve(QStringLiteral("sepia"), false).ruleRed.alphaF(), 0.5, 1e-4);
}

TEST(Theme, SystemAndUnknownLooksFollowTheAppearance)
{
    // Names are matched by exact case: "Dark" is not the look "dark", so on a light system it
    // gives the light palette.
    for (const char *look : {"system", "", "Dark", "ocean"}) {
        for (bool systemDark : {false, true}) {
            SCOPED_TRACE(std::string("look '") + look + "'" + (systemDark ? " on dark" : " on light"));
            Theme expected = systemDark ? Theme::darkBase() : Theme::light();
            // The fallback carries the id "system", not the name asked for, and the comparison of
            // whole themes would fail without this line.
            expected.id = QStringLiteral("system");
            EXPECT_EQ(Theme::resolve(QString::fromLatin1(look), systemDark), expected);
        }
    }
    // The fixed looks ignore the appearance.
    EXPECT_EQ(Theme::resolve(QStringLiteral("light"), true), Theme::light());
    EXPECT_EQ(Theme::resolve(QStringLiteral("dark"), false), Theme::darkBase());
    EXPECT_EQ(Theme::resolve(QStringLiteral("sepia"), true), Theme::resolve(QStringLiteral("sepia"), false));
    EXPECT_EQ(Theme::resolve(QStringLiteral("neon"), true), Theme::resolve(QStringLiteral("neon"), false));
    EXPECT_EQ(Theme::resolve(QStringLiteral("forest"), true), Theme::resolve(QStringLiteral("forest"), false));
}

TEST(Theme, EveryGradientCanBeDrawn)
{
    // Goes through the list of looks itself, so a new look is covered at once. Looks of a single
    // colour pass by repeating it: light has #ad2831 twice, which makes the two stops.
    for (const auto &look : Theme::looks())
        for (bool systemDark : {false, true})
            EXPECT_GE(Theme::resolve(look.id, systemDark).grad.size(), 2) << look.id.toStdString();
}

TEST(Theme, LookTiles)
{
    const auto &looks = Theme::looks();
    // The checks below index up to 6, so a shorter list has to stop the test here.
    ASSERT_EQ(looks.size(), 7);
    QStringList ids;
    for (const auto &look : looks)
        ids << look.id;
    // The order counts as well as the content, and the indices below rely on it: 3 is rainbow, 5
    // neon and 6 forest.
    EXPECT_EQ(ids, QStringList({"system", "light", "dark", "rainbow", "sepia", "neon", "forest"}));
    EXPECT_EQ(looks[0].label, QStringLiteral("Match my device"));
    // The backgrounds of the light and the dark palette side by side, since this look can turn out
    // as either.
    EXPECT_EQ(looks[0].swatch, QList<QColor>({hex("#e7ebe9"), hex("#14171c")}));
    EXPECT_EQ(looks[3].swatch.size(), 7); // the rainbow without its closing repeat
    EXPECT_EQ(looks[3].paper, QColor(Qt::white));
    // Neon's accent, its background and the third colour of its gradient.
    EXPECT_EQ(looks[5].swatch, QList<QColor>({hex("#ff4fd8"), hex("#110c1d"), hex("#3de0ff")}));
    EXPECT_EQ(looks[6].accent, hex("#7bd89f"));
}

TEST(Theme, StatusAndGroupColours)
{
    // Neon suits this test because its info, warn, accent, ok, plain and love colours all differ.
    // In forest, accent and ok are both #7bd89f, so a mix-up of "revised" and "final" would go
    // unseen.
    const Theme t = Theme::resolve(QStringLiteral("neon"), false);
    // A status without a colour of its own gets plain, and so does "Final", because the case must
    // match.
    const std::pair<const char *, QColor> statuses[] = {
        {"outlined", t.info}, {"drafted", t.warn}, {"revised", t.accent}, {"final", t.ok},
        {"idea", t.plain}, {"", t.plain}, {"Final", t.plain}};
    for (const auto &[status, color] : statuses)
        EXPECT_EQ(t.statusColor(QString::fromLatin1(status)), color) << status;
    // Groups use the same palette fields in other roles: warn marks "drafted" above and "family"
    // here. "Love" with a capital falls back to plain, as an unknown group does.
    const std::pair<const char *, QColor> groups[] = {
        {"family", t.warn}, {"love", t.love}, {"friend", t.ok}, {"work", t.info},
        {"conflict", t.accent}, {"other", t.plain}, {"Love", t.plain}};
    for (const auto &[group, color] : groups)
        EXPECT_EQ(t.groupColor(QString::fromLatin1(group)), color) << group;
}
