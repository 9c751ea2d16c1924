/*
 * Pins down the catalogue's fixed data and the rules for reading it: lookups by id with their
 * fallbacks, the colours a finish changes, which items count as owned, and the tables of typed
 * characters. Each test asks the model or the catalogue directly and compares the answer with
 * literal values, so a deliberate change to that data has to be made here too. Gradients go
 * through a helper that turns them into comparable lists.
 */
#include <gtest/gtest.h>

#include "model/settings.h"
#include "theme/color_from_hex.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_model.h"

using namespace ink;

namespace {

// Reduces the stops to positions and "#rrggbb" names, so two gradients compare as lists and a
// failure prints readable colours. Transparency is not part of such a name and goes unchecked.
QList<std::pair<double, QString>> stopsOf(const KRGradient &g)
{
    QList<std::pair<double, QString>> out;
    for (const auto &[at, color] : g.stops)
        out.append({at, color.name()});
    return out;
}

}  // namespace

TEST(KRCatalogTest, ModelLookupFallsBackToTheRoyal)
{
    EXPECT_EQ(KRModel::all().size(), 13);
    EXPECT_EQ(KRModel::get("").id, "royalqdl");
    EXPECT_EQ(KRModel::get("olivetti").id, "royalqdl");
    EXPECT_EQ(KRModel::get("selectric").name, "IBM Selectric II");
    // Two booleans that must differ: a model carries either a decal or a badge, never both and
    // never neither.
    for (const KRModel &m : KRModel::all())
        EXPECT_NE(m.decal.has_value(), m.badge.has_value()) << qPrintable(m.id);
}

TEST(KRCatalogTest, ErasAreDistinctInCatalogueOrder)
{
    // Thirteen models share seven decades, so repeated eras must be listed once.
    EXPECT_EQ(KRModel::eras(), QStringList({"1920s", "1930s", "1940s", "1950s", "1960s", "1970s", "1980s"}));
}

TEST(KRCatalogTest, SoundProfileOfEveryModel)
{
    // A new model needs a row here: value() gives an empty string for an id that is not in the
    // table, which then fails the comparison.
    const QHash<QString, QString> expected{
        {"underwood5", "upright"},   {"royalkmm", "upright"},      {"corona4", "compact"},
        {"valentine", "plastic"},    {"selectric", "electric"},    {"wheelwriter", "daisy"},
        {"royalqdl", "portable"},    {"smithsilent", "portable"},  {"hermesbaby", "portable"},
        {"olympiasm3", "portable"},  {"hermes3000", "portable"},   {"lettera22", "portable"},
        {"galaxie", "portable"},
    };
    for (const KRModel &m : KRModel::all())
        EXPECT_EQ(m.soundProfile(), expected.value(m.id)) << qPrintable(m.id);
}

TEST(KRCatalogTest, BodyGradients)
{
    const KRColors galaxie = KRModel::get("galaxie").colors;
    using Stops = QList<std::pair<double, QString>>;
    // Two stops at 0.42 make a hard edge between two tones. A finish replaces the whole body
    // gradient, so under "cream" the edge gives way to three blended stops.
    EXPECT_EQ(stopsOf(galaxie.bodyGradient()),
              (Stops{{0, "#dccba8"}, {0.42, "#dccba8"}, {0.42, "#6c503b"}, {1, "#6c503b"}}));
    EXPECT_EQ(stopsOf(galaxie.with("cream").bodyGradient()),
              (Stops{{0, "#f3e9d2"}, {0.6, "#d6c8a6"}, {1, "#b6a683"}}));
    EXPECT_EQ(stopsOf(KRModel::get("selectric").colors.with("gold").bodyGradient()),
              (Stops{{0, "#f7e08f"}, {0.55, "#cc9e31"}, {1, "#8a6514"}}));
    const KRGradient vertical = galaxie.bodyGradient();
    // Points are fractions of the painted box, not pixels; this one runs from the middle of the
    // top straight down.
    EXPECT_EQ(vertical.start, QPointF(0.5, 0));
    EXPECT_EQ(vertical.end, QPointF(0.5, 1));
    EXPECT_EQ(stopsOf(galaxie.plateGradient()), (Stops{{0, "#d7d9dc"}, {1, "#9ea3a9"}}));
}

TEST(KRCatalogTest, FinishesRecolourOnlyTheirFields)
{
    const KRColors factory = KRModel::get("royalqdl").colors;
    // Finish ids are matched by exact case. An unknown one such as "Gold" gives the factory
    // colours back unchanged, just as "classic" does.
    EXPECT_EQ(factory.with("Gold"), factory);
    EXPECT_EQ(factory.with("classic"), factory);

    const KRColors rainbow = factory.with("rainbow");
    EXPECT_EQ(rainbow.face, factory.face);
    EXPECT_EQ(rainbow.label, factory.label);
    EXPECT_EQ(rainbow.plate, factory.plate);
    const KRGradient diagonal = rainbow.bodyGradient();
    EXPECT_EQ(diagonal.stops.size(), 7);
    // Seven stops leave six equal gaps, so the second stop is at 1/6. The line slants through the
    // centre: 0.32 and 0.68 are both 0.18 from the middle.
    EXPECT_DOUBLE_EQ(diagonal.stops[1].first, 1.0 / 6);
    EXPECT_EQ(diagonal.start, QPointF(0, 0.32));
    EXPECT_EQ(diagonal.end, QPointF(1, 0.68));

    const KRColors mint = factory.with("mint");
    EXPECT_EQ(mint.text, "#21332d");
    EXPECT_EQ(mint.plateInk, factory.plateInk);
}

TEST(KRCatalogTest, OwnedAndLockNames)
{
    Settings settings;
    const struct {
        const char *kind, *id;
        // Settings are fresh, so the owned items are those that need no unlocking. A known id
        // under an unknown kind is not owned.
        bool owned;
    } cases[] = {{"machine", "cream", true}, {"paper", "graph", true}, {"paper", "kraft", false},
                 {"machine", "white", false}, {"machine", "gold", false}, {"sticker", "cream", false}};
    for (const auto &c : cases)
        EXPECT_EQ(KRCatalog::owned(c.kind, c.id, settings), c.owned) << c.kind << ":" << c.id;
    // The key alone unlocks; its value of 0 does not matter.
    settings.stats.unlocked.insert("hatched", 0);
    EXPECT_TRUE(KRCatalog::owned("paper", "kraft", settings));
    EXPECT_EQ(KRCatalog::lockName("paper", "onion"), std::optional<QString>("Polished"));
    EXPECT_EQ(KRCatalog::lockName("machine", "classic"), std::nullopt);
}

TEST(KRCatalogTest, KeyTablesAndLists)
{
    const QList<QChar> &chars = KRCatalog::typeChars();
    // The order is a contract, as other code finds keys by index: eleven in the digit row at 0 to
    // 10, then three rows of ten from "Q" at 11 to "/" at 40. Letters are held in capitals.
    ASSERT_EQ(chars.size(), 41);
    EXPECT_EQ(chars[0], '1');
    EXPECT_EQ(chars[10], '-');
    EXPECT_EQ(chars[11], 'Q');
    EXPECT_EQ(chars[40], '/');
    EXPECT_FALSE(chars.contains('q'));
    EXPECT_EQ(KRCatalog::shiftMap().size(), 16);
    // Maps a shifted character back to the one its key types without shift. Letters and unshifted
    // characters have no entry.
    EXPECT_EQ(KRCatalog::shiftMap().value('"'), '\'');
    EXPECT_FALSE(KRCatalog::shiftMap().contains('a'));
    EXPECT_FALSE(KRCatalog::shiftMap().contains('1'));
    // The index is the number itself, from 0 to 20, which makes 21 words.
    ASSERT_EQ(KRCatalog::numWords().size(), 21);
    EXPECT_EQ(KRCatalog::numWords()[20], "Twenty");
    EXPECT_EQ(KRCatalog::paperColor("kraft").name(), "#d6b88b");
    EXPECT_EQ(KRCatalog::paperColor("nope").name(), "#fbfaf4");
    EXPECT_EQ(KRCatalog::machines().size(), 7);
    EXPECT_EQ(KRCatalog::papers().at(2).name, "Onionskin");
}
