/*
 * Turns the word counts stored for each companion into what the panels show: a stage, a fraction
 * of the way to the next step and a line of text. The human, the cat and the author are measured
 * from the start mark in their own record, while other kinds use their total in `xpBy` directly.
 * The progress functions do the arithmetic, and `stageName` and `info` pair their results with the
 * name tables, so the order of each table has to match its thresholds. The tables are built on
 * first use and shared from then on; the pet itself is only read.
 */
#include "companion/companion.h"

#include "model/saturating.h"
#include "model/text_helpers.h"

#include <QRegularExpression>
#include <algorithm>

namespace ink {

namespace {

using L = QLatin1String;

// Both the key of a row in `stageNames` and the row that `stageNamesOf` falls back to.
const QString monster = QStringLiteral("monster");

// Gives an empty string for an index outside the list, where `QList::at` alone would assert.
QString at(const QStringList &list, qint64 index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// The first occurrence of a placeholder only: later ones stay as written.
void replaceFirst(QString &text, QLatin1String placeholder, const QString &value)
{
    // A line without the placeholder gives -1 here and is left as it is, so callers can try every
    // placeholder on every line.
    const qsizetype i = text.indexOf(placeholder);
    if (i >= 0)
        text.replace(i, placeholder.size(), value);
}

} // namespace

// Each list needs six names in growth order: `info` reads index 5 as the last stage and looks one
// name ahead for the stages before it.
const QMap<QString, QStringList> &Companion::stageNames()
{
    static const QMap<QString, QStringList> names{
        {monster, {"Egg", "Blob", "Chomper", "Beastie", "Wyrm", "Elder"}},
        {QStringLiteral("plant"), {"Seed", "Sprout", "Sapling", "Bloom", "Tree", "Ancient Tree"}},
    };
    return names;
}

// A kind with no row of its own gets the monster's names. The fallback is dereferenced without a
// check, so the monster row has to stay in the table.
const QStringList &Companion::stageNamesOf(const QString &kind)
{
    const auto &names = stageNames();
    const auto it = names.constFind(kind);
    return it != names.cend() ? *it : *names.constFind(monster);
}

// Indexed by `CatProgress::stage`, 0 to 3. `catProgress` and `info` both have 3 written in as the
// grown cat, so a longer list means changing them too.
const QStringList &Companion::catNames()
{
    static const QStringList names{"Newborn kitten", "Kitten", "Young cat", "Grown cat"};
    return names;
}

const QStringList &Companion::hNames()
{
    static const QStringList names{"Baby",    "Toddler",  "Kid",       "Teen",          "Grown up",     "Dating",
                                   "Married", "In love", "Expecting", "2nd trimester", "3rd trimester"};
    return names;
}

// Shares the first eight names with `hNames` and replaces the last three. A name inserted among
// the first eight there moves this cut, and the one in `hLinesHeart`, which must stay at the same
// place.
const QStringList &Companion::hNamesHeart()
{
    static const QStringList names =
        hNames().mid(0, 8) + QStringList{"Dreaming of a baby", "Growing love", "Hearts full"};
    return names;
}

const QStringList &Companion::aNames()
{
    static const QStringList names{"Blank page",    "First pages",  "A small stack",
                                   "Halfway there", "A tall stack", "Final chapter"};
    return names;
}

// Rows must rise by the number of books, since `tierOf` keeps the last row it finds reached.
const QList<Companion::Tier> &Companion::aTiers()
{
    static const QList<Tier> tiers{
        {0, "Aspiring writer", 40},        {1, "Debut author", 300},        {3, "Published novelist", 2500},
        {5, "Book deal", 12000},           {8, "Touring author", 60000},    {12, "Bestselling author", 400000},
        {20, "Literary legend", 2500000},
    };
    return tiers;
}

// Runs parallel to `hNames`, one line for each stage. The first is empty because a human begins at
// that stage and has nothing to announce.
const QStringList &Companion::hLines()
{
    static const QStringList lines{
        "",
        "{a} took {their} first wobbly steps!",
        "{a} started school and already has a favorite book.",
        "{a} is a teenager now. Eye-rolls included.",
        "{a} is all grown up!",
        "{a} met someone special: {b}!",
        "{a} and {b} got married!",
        QStringLiteral("{a} and {b} are head over heels. Love is in the air\u2026"),
        "{a} and {b} are expecting a baby!",
        "Second trimester: the bump is showing!",
        "Third trimester: the baby is almost here!",
    };
    return lines;
}

const QStringList &Companion::hLinesHeart()
{
    static const QStringList lines =
        hLines().mid(0, 8)
        + QStringList{"{a} and {b} are dreaming of a baby!",
                      "Their love keeps growing, and so does the heart between them.",
                      "Their hearts are full: the baby is almost here!"};
    return lines;
}

// These lines carry no placeholder and start in lower case, so they read on from a name put before
// them. They follow the order of `catNames`, with nothing to say for the first stage.
const QStringList &Companion::catLines()
{
    static const QStringList lines{
        "",
        "opened their eyes for the first time!",
        "is learning to pounce. Everything is prey.",
        "is all grown up! Cats don't age after this, but they do learn tricks.",
    };
    return lines;
}

// `{n}` stays in the text for whoever shows the line; `humanTitle` fills in only `{a}`, `{b}` and
// `{their}`.
const QStringList &Companion::authorLevelLines()
{
    static const QStringList lines{"Another chapter on the pile!", "The stack is growing!",
                                   "{n} words until it's a book!", "Look at all these pages!"};
    return lines;
}

const QStringList &Companion::catPetLines()
{
    static const QStringList lines{QStringLiteral("Prrrrrr\u2026"), "Mrrp!", "*slow blink*", "*headbutts your hand*",
                                   "Meow."};
    return lines;
}

const QStringList &Companion::petLines()
{
    static const QStringList lines{"Nom nom.",
                                   "Delicious adjectives.",
                                   "More plot, please!",
                                   "That sentence was crunchy.",
                                   "Keep going, I'm growing!",
                                   "Mmm, verbs.",
                                   "Is that a cliffhanger? Tasty.",
                                   "Feed me another chapter!"};
    return lines;
}

// An id, then a sentence that reads on from the cat's name. `trickLabel` can shorten such a
// sentence only if its opening verb is among the prefixes there, so a new verb here needs a new
// prefix.
const QList<Companion::Trick> &Companion::catTricks()
{
    static const QList<Trick> tricks{
        {"mug", "knocked your coffee mug off the desk. On purpose."},
        {"butterfly", "is chasing a butterfly around the room."},
        {"yarn", "batted a ball of yarn across the floor."},
        {"box", "found an empty box and is sitting in it. It fits."},
        {"nap", "fell asleep in a sunbeam."},
        {"zoomies", "got the zoomies!"},
        {"flip", "did a backflip!"},
        {"gift", "brought you a present: one sock."},
        {"knead", "is purring and kneading a blanket."},
        {"mouse", "pounced on a toy mouse."},
        {"fish", "caught a fish treat in mid-air."},
        {"keys", "walked across your keyboard. asdfghjkl;"},
    };
    return tricks;
}

const QList<Companion::Quote> &Companion::quotes()
{
    static const QList<Quote> rows{
        {"Fill your paper with the breathings of your heart.", "William Wordsworth"},
        {"The difference between the almost right word and the right word is really a large matter.",
         "Mark Twain"},
        {"Either write something worth reading or do something worth writing.", "Benjamin Franklin"},
        {"How vain it is to sit down to write when you have not stood up to live.", "Henry David Thoreau"},
        {"Words are, of course, the most powerful drug used by mankind.", "Rudyard Kipling"},
        {"The pen is mightier than the sword.", "Edward Bulwer-Lytton"},
        {"No day without a line.", "Pliny the Elder"},
        {"I have made this letter longer than usual, only because I have not had the time to make it "
         "shorter.",
         "Blaise Pascal"},
        {"Reading maketh a full man; conference a ready man; and writing an exact man.", "Francis Bacon"},
        {"A man may write at any time, if he will set himself doggedly to it.", "Samuel Johnson"},
        {"Begin at the beginning, and go on till you come to the end: then stop.", "Lewis Carroll"},
        {"Great is the art of beginning, but greater is the art of ending.", "Henry Wadsworth Longfellow"},
        {"Brevity is the soul of wit.", "William Shakespeare"},
        {"True ease in writing comes from art, not chance.", "Alexander Pope"},
        {"Look in thy heart, and write.", "Philip Sidney"},
        {"Easy reading is damn hard writing.", "Nathaniel Hawthorne"},
        {"A woman must have money and a room of her own if she is to write fiction.", "Virginia Woolf"},
        {"A word is dead when it is said, some say. I say it just begins to live that day.",
         "Emily Dickinson"},
    };
    return rows;
}

// Walks all rows and keeps the last one reached. With 4 books the rows for 0, 1 and 3 pass and the
// one for 5 does not, which gives index 2, "Published novelist". Zero books give index 0, so the
// result is always a valid index into `aTiers`.
qint64 Companion::tierOf(qint64 books)
{
    const auto &tiers = aTiers();
    qint64 tier = 0;
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        if (books >= tiers[i].books)
            tier = i;
    }
    return tier;
}

Companion::HumanStage Companion::humanStage(const Pet &pet)
{
    const qint64 xp = pet.xpBy.value(QStringLiteral("human"));
    // Without a human record the start equals the count, so the growth comes out as 0 instead of
    // the whole total. A kind missing from `xpBy` counts as 0 words.
    const qint64 start = pet.human ? pet.human->start : xp;
    const qint64 g = saturatingSub(xp, start);
    return {g, stageOf(g, hAt)};
}

// Works in two phases: up to the last threshold the words lead from stage to stage, and after it
// every `trickWords` words earn a trick. `frac` and `left` describe the way to whichever comes
// next.
Companion::CatProgress Companion::catProgress(const Pet &pet)
{
    const qint64 xp = pet.xpBy.value(QStringLiteral("cat"));
    const qint64 start = pet.cat ? pet.cat->start : xp;
    CatProgress p;
    // A start mark above the current count would make this negative, so it is held at 0 and the
    // cat stays a newborn.
    p.words = std::max<qint64>(0, saturatingSub(xp, start));
    const qint64 grown = catAt.back();
    // This branch has to return before the code below, which reads the threshold after the current
    // stage; a grown cat has none.
    if (p.words >= grown) {
        const qint64 d = p.words - grown;
        p.stage = 3;
        p.tricks = d / trickWords;
        p.frac = double(d % trickWords) / double(trickWords);
        // Runs from `trickWords` down to 1 and is never 0. At exactly the last threshold no trick
        // is earned yet and a full `trickWords` is left; 5 words after the second trick, `tricks`
        // is 2 and `left` is `trickWords - 5`.
        p.left = trickWords - d % trickWords;
        return p;
    }
    p.stage = stageOf(p.words, catAt);
    const qint64 from = catAt[std::size_t(p.stage)];
    const qint64 to = catAt[std::size_t(p.stage) + 1];
    p.frac = double(p.words - from) / double(to - from);
    p.left = to - p.words;
    return p;
}

Companion::AuthorProgress Companion::authorProgress(const Pet &pet)
{
    const qint64 xp = pet.xpBy.value(QStringLiteral("author"));
    const qint64 g = pet.author ? std::max<qint64>(0, saturatingSub(xp, pet.author->start)) : 0;
    // Only the fraction is capped at 1. The word count and the stage use the full growth, so
    // `info` may show more words than a book needs while the bar stays full.
    return {g, stageOf(g, aAt), std::min(double(g) / double(bookWords), 1.0)};
}

// The human and the cat are named in their own records, and the other kinds, the author among
// them, share `pet.name`. A cat without a record or with an empty name is called Mittens, the same
// default `info` uses.
QString Companion::displayName(const Settings &settings)
{
    const Pet &pet = settings.pet;
    if (pet.kind == L("human"))
        return pet.human ? pet.human->me.name : pet.name;
    if (pet.kind == L("cat"))
        return pet.cat && !pet.cat->name.isEmpty() ? pet.cat->name : QStringLiteral("Mittens");
    return pet.name;
}

QString Companion::stageName(const Settings &settings)
{
    const Pet &pet = settings.pet;
    if (pet.kind == L("author")) {
        const qint64 books = pet.author ? pet.author->books : 0;
        // The author shows a career title from finished books, not the state of the current one: 1
        // book gives "Debut author · 1 book", and 0 gives "Aspiring writer · 0 books".
        return aTiers().at(tierOf(books)).name + QStringLiteral(" \u00b7 ") + fmt(books)
               + (books == 1 ? QStringLiteral(" book") : QStringLiteral(" books"));
    }
    if (pet.kind == L("human")) {
        const bool heart = pet.human && hSame(*pet.human);
        return at(heart ? hNamesHeart() : hNames(), humanStage(pet).st);
    }
    if (pet.kind == L("cat"))
        return at(catNames(), catProgress(pet).stage);
    return at(stageNamesOf(pet.kind), stageOf(pet.xpBy.value(pet.kind), stageAt));
}

// Describes any kind, not just the active one, as a title, a fraction and a detail line. A human,
// author or cat without a record gets a fixed text and a fraction of 0, which also keeps the code
// after each check from reading an absent record.
Companion::Info Companion::info(const QString &kind, const Pet &pet)
{
    if (kind == L("human")) {
        if (!pet.human)
            return {QStringLiteral("Not born yet"), 0, QStringLiteral("Starts as a baby")};
        const auto [g, st] = humanStage(pet);
        const QStringList &names = hSame(*pet.human) ? hNamesHeart() : hNames();
        const qint64 from = hAt[std::size_t(st)];
        // The last stage has no threshold after it, so its progress runs towards `birthAt`, which
        // has to lie above the last entry of `hAt` for the division below.
        const qint64 next = st + 1 < qint64(hAt.size()) ? hAt[std::size_t(st) + 1] : birthAt;
        return {pet.human->me.name + QStringLiteral(", ") + at(names, st).toLower(),
                double(saturatingSub(g, from)) / double(next - from),
                QStringLiteral("Generation ") + QString::number(pet.human->gen)};
    }
    if (kind == L("author")) {
        if (!pet.author)
            return {QStringLiteral("Not hired yet"), 0, QStringLiteral("Starts at a card table")};
        const AuthorProgress p = authorProgress(pet);
        const qint64 books = pet.author->books;
        return {aTiers().at(tierOf(books)).name, p.frac,
                QStringLiteral("Book ") + QString::number(saturatingAdd(books, 1)) + QStringLiteral(": ")
                    + fmt(p.g) + QStringLiteral(" of ") + fmt(bookWords) + QStringLiteral(" words")};
    }
    if (kind == L("cat")) {
        if (!pet.cat)
            return {QStringLiteral("Not adopted yet"), 0, QStringLiteral("Starts as a newborn kitten")};
        const CatProgress p = catProgress(pet);
        const QString name = pet.cat->name.isEmpty() ? QStringLiteral("Mittens") : pet.cat->name;
        // The check on the stage comes first because a grown cat has no next name, and reading one
        // would run past the end of `catNames`.
        const QString to = p.stage < 3 ? catNames().at(p.stage + 1).toLower() : QStringLiteral("the next trick");
        return {name + QStringLiteral(", ") + catNames().at(p.stage).toLower(), p.frac,
                fmt(p.left) + QStringLiteral(" words to ") + to};
    }
    const qint64 xp = pet.xpBy.value(kind);
    const QStringList &names = stageNamesOf(kind);
    // A fully grown companion leaves here, so the lookups of `st + 1` below always find a next
    // threshold and a next name.
    if (xp >= stageAt.back())
        return {names.at(5), 1.0, QStringLiteral("Fully grown")};
    const qint64 st = stageOf(xp, stageAt);
    const qint64 from = stageAt[std::size_t(st)];
    const qint64 to = stageAt[std::size_t(st) + 1];
    return {names.at(st), double(saturatingSub(xp, from)) / double(to - from),
            fmt(to - xp) + QStringLiteral(" words to ") + names.at(st + 1)};
}

// Returns an empty string for the first stage, whose line is empty, and for a stage outside the
// table.
QString Companion::humanTitle(const HumanState &state, qint64 stage)
{
    QString line = at(hSame(state) ? hLinesHeart() : hLines(), stage);
    replaceFirst(line, L("{a}"), state.me.name);
    // Without a partner the placeholder is still removed, so its braces never reach the reader.
    replaceFirst(line, L("{b}"), state.partner ? state.partner->name : QString());
    const QString &sex = state.me.sex;
    replaceFirst(line, L("{their}"),
                 sex == L("girl")  ? QStringLiteral("her")
                 : sex == L("boy") ? QStringLiteral("his")
                                   : QStringLiteral("their"));
    return line;
}

// Cuts a trick's line down to a short label: "knocked your coffee mug off the desk. On purpose."
// keeps its first sentence, then loses the verb and becomes "your coffee mug off the desk". A line
// that is empty or holds only stops gives an empty label.
QString Companion::trickLabel(const QString &line)
{
    static const QRegularExpression stops(QStringLiteral("[.!]"));
    const QStringList pieces = line.split(stops, Qt::SkipEmptyParts);
    QString label = pieces.isEmpty() ? QString() : pieces.first();
    // The space at the end of each prefix keeps a longer word that merely begins with the same
    // letters whole. Only the first match is removed, and a line with none is returned as it is.
    static const QStringList prefixes{"is ",     "got ",      "did ",     "found ",   "fell ",    "brought ",
                                      "caught ", "walked ", "batted ", "knocked ", "pounced "};
    for (const QString &prefix : prefixes) {
        if (label.startsWith(prefix))
            return label.mid(prefix.size());
    }
    return label;
}

} // namespace ink
