// The achievements' table and the prize catalogue.
#include "companion/achievements.h"
#include "companion/prizes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace ink {
namespace {

TEST(Prizes, Names)
{
    struct Case {
        const char *kind, *id, *name;
    };
    // An empty id has a name for hats but not for papers. An id that the kind's table lacks comes
    // back unchanged, as machine/kraft shows, while the same id under the kind sticker still finds
    // the proper name.
    for (const Case &c : {Case{"hat", "", "No accessory"}, Case{"paper", "", ""}, Case{"hat", "nightcap", "Nightcap"},
                          Case{"machine", "gold", "Gilded gold"}, Case{"sticker", "kraft", "Kraft"},
                          Case{"machine", "kraft", "kraft"}, Case{"paper", "graph", "Graph paper"}}) {
        EXPECT_EQ(Prizes::name(c.kind, c.id), c.name) << c.kind << "/" << c.id;
    }
}

TEST(Prizes, Ownership)
{
    // Nothing is unlocked in fresh settings, so the first prizes owned here are the free ones.
    Settings settings;
    EXPECT_TRUE(Prizes::owned(QStringLiteral("hat"), QString(), settings));
    EXPECT_TRUE(Prizes::owned(QStringLiteral("machine"), QStringLiteral("cream"), settings));
    EXPECT_TRUE(Prizes::owned(QStringLiteral("paper"), QStringLiteral("cream"), settings));
    EXPECT_FALSE(Prizes::owned(QStringLiteral("hat"), QStringLiteral("halo"), settings));
    EXPECT_FALSE(Prizes::owned(QStringLiteral("hat"), QStringLiteral("unknown"), settings));
    // The map goes from achievement id to unlock time. Owning the halo follows from "elder" being
    // in it, and an id that matches no achievement is ignored.
    settings.stats.unlocked = {{"elder", 1}, {"notAnAchievement", 2}};
    EXPECT_TRUE(Prizes::owned(QStringLiteral("hat"), QStringLiteral("halo"), settings));
    EXPECT_FALSE(Prizes::owned(QStringLiteral("hat"), QStringLiteral("crown"), settings));
    EXPECT_EQ(Prizes::achievement(QStringLiteral("paper"), QStringLiteral("kraft"))->id, "hatched");
    EXPECT_FALSE(Prizes::achievement(QStringLiteral("hat"), QStringLiteral("kraft")));
}

TEST(Prizes, EveryPrizeIsFreeOrAwardedByExactlyOneAchievement)
{
    const auto &all = Achievements::all();
    ASSERT_EQ(all.size(), 19);
    QSet<QString> ids;
    for (const Achievement &a : all)
        ids.insert(a.id);
    EXPECT_EQ(ids.size(), 19);

    const std::pair<const char *, const QList<Prizes::Row> *> tables[] = {
        {"hat", &Prizes::hats()}, {"machine", &Prizes::machines()}, {"paper", &Prizes::papers()}};
    qsizetype awarded = 0;
    for (const auto &[kind, rows] : tables) {
        for (const Prizes::Row &row : *rows) {
            int awarders = 0;
            for (const Achievement &a : all)
                awarders += a.prize.kind == kind && a.prize.id == row.id;
            const bool free = Prizes::free().value(kind).contains(row.id);
            // The sum is 1 either for a free prize that no achievement awards or for one that is
            // not free and has a single awarder. A prize that is both free and awarded gives 2,
            // and one that nobody can get gives 0.
            EXPECT_EQ(awarders + (free ? 1 : 0), 1) << kind << "/" << row.id.toStdString();
            awarded += awarders;
        }
    }
    // As many awards as achievements: one naming a prize absent from the three tables would leave
    // the total short.
    EXPECT_EQ(awarded, 19);
}

TEST(Achievements, ValuesMeasureTheirStatistic)
{
    GStats stats;
    stats.stage = 5;
    stats.best = 2500;
    stats.night = 249;
    auto find = [](const char *id) {
        for (const Achievement &a : Achievements::all()) {
            if (a.id == QLatin1String(id))
                return a;
        }
        // An unknown id falls through to an empty achievement.
        return Achievement{};
    };
    // Stage 5 still measures 1 here, as this value only tells whether the stage has left 0, while
    // "elder" below returns the stage itself.
    EXPECT_EQ(find("hatched").value(stats), 1);
    EXPECT_EQ(find("elder").value(stats), 5);
    EXPECT_EQ(find("marathon").value(stats), 2500);
    EXPECT_LT(find("owl").value(stats), find("owl").goal);
    stats.stage = 0;
    EXPECT_EQ(find("hatched").value(stats), 0);
}

} // namespace
} // namespace ink
