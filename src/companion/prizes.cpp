/*
 * Holds the fixed catalogue of prizes and answers who owns what. A prize is identified by kind and
 * id together, since the same id may occur in two kinds. Ownership comes either from the free list
 * or from an unlocked achievement that awards the prize. The tables are built on first use and
 * live on, so references to them stay valid.
 */
#include "companion/prizes.h"

namespace ink {

const QList<Prizes::Row> &Prizes::papers()
{
    // Rows are id, then display name, in the order the tiles appear.
    static const QList<Row> rows{{"white", "Bond white"}, {"cream", "Cream laid"}, {"onion", "Onionskin"},
                                 {"parchment", "Parchment"}, {"kraft", "Kraft"},    {"graph", "Graph paper"}};
    return rows;
}

const QList<Prizes::Row> &Prizes::machines()
{
    static const QList<Row> rows{{"classic", "Factory finish"}, {"cream", "Cream"},     {"cherry", "Cherry red"},
                                 {"mint", "Seafoam mint"},      {"ocean", "Ocean blue"}, {"gold", "Gilded gold"},
                                 {"rainbow", "Rainbow"}};
    return rows;
}

const QList<Prizes::Row> &Prizes::hats()
{
    static const QList<Row> rows{{"party", "Party hat"},   {"beanie", "Beanie"},      {"crown", "Crown"},
                                 {"wizard", "Wizard hat"}, {"glasses", "Round glasses"}, {"bowtie", "Bow tie"},
                                 {"flowers", "Flower crown"}, {"nightcap", "Nightcap"}, {"shades", "Sunglasses"},
                                 {"halo", "Halo"},         {"tophat", "Top hat"}};
    return rows;
}

const QMap<QString, QStringList> &Prizes::free()
{
    static const QMap<QString, QStringList> owned{
        {QStringLiteral("machine"), {"classic", "cream"}},
        {QStringLiteral("paper"), {"white", "cream", "graph"}},
        {QStringLiteral("hat"), {QString()}},
    };
    return owned;
}

QString Prizes::name(const QString &kind, const QString &id)
{
    if (kind == QLatin1String("hat") && id.isEmpty())
        return QStringLiteral("No accessory");
    // The kind picks the table: "cream" is "Cream" as a machine but "Cream laid" as a paper. Any
    // other kind is looked up among the papers.
    const QList<Row> &rows = kind == QLatin1String("hat")       ? hats()
                             : kind == QLatin1String("machine") ? machines()
                                                                : papers();
    for (const Row &row : rows) {
        if (row.id == id)
            return row.name;
    }
    return id;
}

// Returns a copy of the first achievement awarding this prize, or nothing if none does.
std::optional<Achievement> Prizes::achievement(const QString &kind, const QString &id)
{
    for (const Achievement &a : Achievements::all()) {
        if (a.prize.kind == kind && a.prize.id == id)
            return a;
    }
    return std::nullopt;
}

bool Prizes::owned(const QString &kind, const QString &id, const Settings &settings)
{
    // An unknown kind gives an empty list here and falls through to the achievements.
    if (free().value(kind).contains(id))
        return true;
    const auto awarding = achievement(kind, id);
    // A prize that is neither free nor awarded by an achievement counts as not owned.
    return awarding && settings.stats.unlocked.contains(awarding->id);
}

} // namespace ink
