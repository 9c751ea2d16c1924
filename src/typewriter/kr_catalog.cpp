/*
 * Holds the lookup tables as function-local statics and answers ownership questions from them. An
 * item is owned if its kind lists it as free, or if the achievement it is tied to is among the
 * unlocked ones in the settings. The free and prize tables and the option lists are linked only by
 * their id texts, so an id must be spelled alike in all of them.
 */
#include "typewriter/kr_catalog.h"

#include "model/settings.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

// The kind is part of the key because ids are unique only within a kind: "cream" is both a machine
// finish and a paper.
QString prizeKey(const QString &kind, const QString &id)
{
    return kind + QLatin1Char(':') + id;
}

}  // namespace

const QHash<QString, QSet<QString>> &KRCatalog::free()
{
    // Each id in machines() and papers() stands either here or in prizeAch(). One found in neither
    // would count as not owned and have no lock name to show.
    static const QHash<QString, QSet<QString>> table{
        {"machine", {"classic", "cream"}},
        {"paper", {"white", "cream", "graph"}},
    };
    return table;
}

const QHash<QString, KRCatalog::Item> &KRCatalog::prizeAch()
{
    // The keys must have the form prizeKey builds. In each value the id is the one looked up among
    // the unlocked achievements, and the name is the achievement's, not the item's.
    static const QHash<QString, Item> table{
        {"machine:cherry", {"thousand", "Thousand-Word Day"}},
        {"machine:mint", {"streak7", "Week of Words"}},
        {"machine:gold", {"streak30", "Iron Quill"}},
        {"machine:rainbow", {"k100", "Novelist"}},
        {"machine:ocean", {"clack", "Clackety-Clack"}},
        {"paper:kraft", {"hatched", "It's Alive!"}},
        {"paper:parchment", {"marathon", "Marathon"}},
        {"paper:onion", {"theEnd", "Polished"}},
    };
    return table;
}

const QList<KRCatalog::Item> &KRCatalog::machines()
{
    static const QList<Item> list{
        {"classic", "Factory finish"}, {"cream", "Cream"},       {"cherry", "Cherry red"}, {"mint", "Seafoam mint"},
        {"ocean", "Ocean blue"},       {"gold", "Gilded gold"}, {"rainbow", "Rainbow"},
    };
    return list;
}

const QList<KRCatalog::Item> &KRCatalog::papers()
{
    static const QList<Item> list{
        {"white", "Bond white"}, {"cream", "Cream laid"}, {"onion", "Onionskin"},
        {"parchment", "Parchment"}, {"kraft", "Kraft"},    {"graph", "Graph paper"},
    };
    return list;
}

const QList<KRCatalog::Item> &KRCatalog::ribbons()
{
    static const QList<Item> list{{"black", "Black"}, {"red", "Red"}, {"blue", "Blue"}};
    return list;
}

const QStringList &KRCatalog::typefaces()
{
    static const QStringList list{"Courier Prime", "Special Elite", "IBM Plex Mono", "Cutive Mono"};
    return list;
}

const QStringList &KRCatalog::skins()
{
    static const QStringList list{"#f9d9c6", "#f1c4a5", "#e2ab83", "#c98a60", "#a0663f", "#7b4a2b", "#5b3622"};
    return list;
}

const QStringList &KRCatalog::numWords()
{
    // The position is the number, from 0 to 20, so the order is fixed and a larger number has no
    // entry.
    static const QStringList list{"Zero",     "One",      "Two",      "Three",     "Four",     "Five",     "Six",
                                  "Seven",    "Eight",    "Nine",     "Ten",       "Eleven",   "Twelve",   "Thirteen",
                                  "Fourteen", "Fifteen",  "Sixteen",  "Seventeen", "Eighteen", "Nineteen", "Twenty"};
    return list;
}

const QStringList &KRCatalog::rows()
{
    // The order of rows and of characters sets the indexes in typeChars(). The first row has 11
    // keys and the others 10, so Q is 11, A is 21 and Z is 31.
    static const QStringList list{"1234567890-", "QWERTYUIOP", "ASDFGHJKL;", "ZXCVBNM,./"};
    return list;
}

const QList<QChar> &KRCatalog::typeChars()
{
    // Joined from rows() on first use, so the two cannot drift apart.
    static const QList<QChar> chars = [] {
        QList<QChar> joined;
        for (const QString &row : rows())
            for (QChar c : row)
                joined.append(c);
        return joined;
    }();
    return chars;
}

const QHash<QChar, QChar> &KRCatalog::shiftMap()
{
    // Only shifted symbols are keys here. Letters, digits and other unshifted characters are
    // absent, so a caller has to handle a lookup that finds nothing.
    static const QHash<QChar, QChar> map = [] {
        const char pairs[][2] = {{'!', '1'}, {'@', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'},
                                 {'&', '7'}, {'*', '8'}, {'(', '9'}, {')', '0'}, {'_', '-'}, {':', ';'},
                                 {'<', ','}, {'>', '.'}, {'?', '/'}, {'"', '\''}};
        QHash<QChar, QChar> m;
        for (const auto &p : pairs)
            m.insert(QLatin1Char(p[0]), QLatin1Char(p[1]));
        return m;
    }();
    return map;
}

bool KRCatalog::owned(const QString &kind, const QString &id, const Settings &settings)
{
    // Free items are settled before the achievements are consulted. A kind missing from this table
    // simply falls through to the prizes.
    const auto freeIds = free().constFind(kind);
    if (freeIds != free().constEnd() && freeIds->contains(id))
        return true;
    const auto prize = prizeAch().constFind(prizeKey(kind, id));
    // For the paper "kraft" the key is "paper:kraft", which asks for "hatched" among the unlocked.
    // An unknown item has no prize and is not owned.
    return prize != prizeAch().constEnd() && settings.stats.unlocked.contains(prize->id);
}

std::optional<QString> KRCatalog::lockName(const QString &kind, const QString &id)
{
    // A free item and an unknown one both give no name. The result does not say whether the prize
    // has been won; that is for owned() to tell.
    const auto prize = prizeAch().constFind(prizeKey(kind, id));
    if (prize == prizeAch().constEnd())
        return std::nullopt;
    return prize->name;
}

QColor KRCatalog::paperColor(const QString &paperId)
{
    // Bond white has no entry and takes the default colour below, as does any unknown id.
    static const QHash<QString, QString> colors{
        {"cream", "#f5ecd6"}, {"onion", "#eef1e8"}, {"parchment", "#f1e2bb"}, {"kraft", "#d6b88b"}, {"graph", "#fbfcfd"}};
    return colorFromHex(colors.value(paperId, QStringLiteral("#fbfaf4")));
}

}  // namespace ink
