// Progress and labels of every kind of companion.
#include "companion/companion.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// Builds a pet with an adopted cat. The start is the word count at adoption, and only words beyond
// it belong to the cat.
Pet catAt(qint64 xp, qint64 start = 0)
{
    Pet pet;
    pet.kind = QStringLiteral("cat");
    pet.xpBy = {{"cat", xp}};
    pet.cat = CatState{};
    pet.cat->start = start;
    return pet;
}

TEST(CompanionProgress, Cat)
{
    struct Case {
        qint64 xp, start, words, stage, left, tricks;
        double frac;
    };
    // Stages begin at 0, 400, 1500 and 4000 words. At 3999 the cat is 2499 words into a stage of
    // 2500, with 1 left. From 4000 on, each further 1000 words earns a trick: 6999 is 2999 past
    // it, so 2 tricks and 0.999 of the next. With 1500 words and a start of 100, 1400 count, which
    // is 1000 into a stage of 1100.
    const Case cases[] = {
        {3999, 0, 3999, 2, 1, 0, 2499.0 / 2500},
        {4000, 0, 4000, 3, 1000, 0, 0},
        {6999, 0, 6999, 3, 1, 2, 0.999},
        {100, 500, 0, 0, 400, 0, 0}, // a start above the words counts nothing
        {1500, 100, 1400, 1, 100, 0, 1000.0 / 1100},
    };
    for (const Case &c : cases) {
        const auto p = Companion::catProgress(catAt(c.xp, c.start));
        EXPECT_EQ(p.words, c.words) << c.xp;
        EXPECT_EQ(p.stage, c.stage) << c.xp;
        EXPECT_EQ(p.left, c.left) << c.xp;
        EXPECT_EQ(p.tricks, c.tricks) << c.xp;
        EXPECT_DOUBLE_EQ(p.frac, c.frac) << c.xp;
    }
    // Without a cat the words all belong to a cat not adopted yet.
    Pet none;
    none.xpBy = {{"cat", 9000}};
    EXPECT_EQ(Companion::catProgress(none).words, 0);
}

TEST(CompanionProgress, AuthorAndHuman)
{
    Pet pet;
    pet.xpBy = {{"author", 5000}, {"human", 27250}};
    // Words alone don't make progress: until the state exists the count stays 0, however many
    // words are recorded for the kind.
    EXPECT_EQ(Companion::authorProgress(pet).g, 0); // no author yet
    pet.author = AuthorState{};
    const auto a = Companion::authorProgress(pet);
    // At exactly 5000 words the book shows as full rather than wrapping round to an empty one.
    EXPECT_EQ(a.st, 5);
    EXPECT_DOUBLE_EQ(a.frac, 1.0);

    EXPECT_EQ(Companion::humanStage(pet).g, 0); // no human yet
    pet.human = HumanState{};
    pet.human->me.name = QStringLiteral("Rose");
    const auto h = Companion::humanStage(pet);
    EXPECT_EQ(h.g, 27250);
    EXPECT_EQ(h.st, 10);
    const auto info = Companion::info(QStringLiteral("human"), pet);
    EXPECT_EQ(info.stage, "Rose, 3rd trimester");
    EXPECT_DOUBLE_EQ(info.frac, 0.5);
    EXPECT_EQ(info.note, "Generation 1");
}

TEST(CompanionProgress, CardInfo)
{
    // One row per card: the kind asked for, the pet behind it, and the three values the card
    // shows.
    struct Case {
        const char *kind;
        Pet pet;
        const char *stage;
        double frac;
        const char *note;
    };
    Pet monster;
    // One word short of a Chomper. Blob runs from 300 to 2000 words, so the fraction is (1999 -
    // 300) / 1700.
    monster.xpBy = {{"monster", 1999}};
    Pet plant;
    plant.xpBy = {{"plant", 60000}};
    Pet author;
    author.xpBy = {{"author", 6250}};
    author.author = AuthorState{};
    author.author->books = 2;
    // Leaves 6250 - 5000 = 1250 words in the current book, a quarter of 5000. With 2 books
    // finished, the card speaks of book 3.
    author.author->start = 5000;
    Pet cat = catAt(4500);
    cat.cat->name = QStringLiteral("Pip");
    // An unknown kind is treated as a monster with no words. A cat without a name is shown as
    // Mittens, and the author, cat and human each have a card for the time before they exist.
    const Case cases[] = {
        {"monster", monster, "Blob", 1699.0 / 1700, "1 words to Chomper"},
        {"plant", plant, "Ancient Tree", 1.0, "Fully grown"},
        {"unknown", Pet{}, "Egg", 0, "300 words to Blob"},
        {"author", author, "Debut author", 0.25, "Book 3: 1,250 of 5,000 words"},
        {"author", Pet{}, "Not hired yet", 0, "Starts at a card table"},
        {"cat", cat, "Pip, grown cat", 0.5, "500 words to the next trick"},
        {"cat", catAt(0), "Mittens, newborn kitten", 0, "400 words to kitten"},
        {"cat", Pet{}, "Not adopted yet", 0, "Starts as a newborn kitten"},
        {"human", Pet{}, "Not born yet", 0, "Starts as a baby"},
    };
    for (const Case &c : cases) {
        const auto info = Companion::info(c.kind, c.pet);
        EXPECT_EQ(info.stage, c.stage) << c.kind;
        EXPECT_DOUBLE_EQ(info.frac, c.frac) << c.kind;
        EXPECT_EQ(info.note, c.note) << c.kind;
    }
}

TEST(CompanionProgress, NamesAndStageNames)
{
    Settings s;
    s.pet.name = QStringLiteral("Inky");
    // Each count sits exactly on a stage's first word, so the names below also check that a
    // threshold belongs to the later stage.
    s.pet.xpBy = {{"monster", 2000}, {"plant", 300}, {"cat", 1500}};
    EXPECT_EQ(Companion::displayName(s), "Inky");
    EXPECT_EQ(Companion::stageName(s), "Chomper");
    s.pet.kind = QStringLiteral("plant");
    EXPECT_EQ(Companion::stageName(s), "Sprout");
    s.pet.kind = QStringLiteral("ghost");
    EXPECT_EQ(Companion::stageName(s), "Egg");

    s.pet.kind = QStringLiteral("cat");
    // A cat that isn't adopted yet already answers to the default cat name, not to the pet's
    // general name.
    EXPECT_EQ(Companion::displayName(s), "Mittens");
    s.pet.cat = CatState{};
    EXPECT_EQ(Companion::stageName(s), "Young cat");
    s.pet.cat->name = QStringLiteral("Pip");
    EXPECT_EQ(Companion::displayName(s), "Pip");

    s.pet.kind = QStringLiteral("human");
    // Unlike the cat, a human that isn't born yet borrows the pet's general name, and takes its
    // own once the state exists.
    EXPECT_EQ(Companion::displayName(s), "Inky");
    EXPECT_EQ(Companion::stageName(s), "Baby");
    s.pet.human = HumanState{};
    s.pet.human->me.name = QStringLiteral("Rose");
    EXPECT_EQ(Companion::displayName(s), "Rose");

    s.pet.kind = QStringLiteral("author");
    // The author's stage name carries the book count, so it must handle none, the singular for 1
    // and the thousands separator.
    EXPECT_EQ(Companion::stageName(s), QStringLiteral("Aspiring writer \u00b7 0 books"));
    s.pet.author = AuthorState{};
    s.pet.author->books = 1;
    EXPECT_EQ(Companion::stageName(s), QStringLiteral("Debut author \u00b7 1 book"));
    s.pet.author->books = 1000;
    EXPECT_EQ(Companion::stageName(s), QStringLiteral("Literary legend \u00b7 1,000 books"));
}

TEST(CompanionProgress, HumanTitles)
{
    HumanState state;
    state.me.name = QStringLiteral("Rose");
    // No partner is set, so the partner's place in the title is filled with nothing.
    EXPECT_EQ(Companion::humanTitle(state, 5), "Rose met someone special: !");
    EXPECT_EQ(Companion::humanTitle(state, 1), "Rose took her first wobbly steps!");
    // Stages without a title of their own, at 0 and at 11, give an empty string.
    EXPECT_EQ(Companion::humanTitle(state, 0), "");
    EXPECT_EQ(Companion::humanTitle(state, 11), "");
    state.me.sex = QStringLiteral("boy");
    EXPECT_EQ(Companion::humanTitle(state, 1), "Rose took his first wobbly steps!");
    state.me.sex = QStringLiteral("nb");
    EXPECT_EQ(Companion::humanTitle(state, 1), "Rose took their first wobbly steps!");
    // A name that looks like a placeholder: filling {a} first gives "{b} and {b} got married!",
    // and the partner's name then replaces only the first {b}. Replacing all of them would lose
    // the person's name.
    state.me.name = QStringLiteral("{b}");
    state.partner = Person{};
    state.partner->name = QStringLiteral("Ivy");
    // Only the first placeholder of each kind is filled, in order {a}, {b}.
    EXPECT_EQ(Companion::humanTitle(state, 6), "Ivy and {b} got married!");
    state.me.name = QStringLiteral("Ash");
    EXPECT_EQ(Companion::humanTitle(state, 8), "Ash and Ivy are dreaming of a baby!");
}

TEST(CompanionProgress, TrickLabels)
{
    struct Case {
        const char *line, *label;
    };
    // The label is the first sentence that isn't empty, without its end mark and its leading verb.
    // Leading dots are skipped, so "..is napping" gives "napping". Only one verb is dropped, which
    // is why "is is here" keeps its second "is", and a line with no words gives an empty label.
    for (const Case &c : {Case{"knocked your coffee mug off the desk. On purpose.", "your coffee mug off the desk"},
                          Case{"got the zoomies!", "the zoomies"},
                          Case{"walked across your keyboard. asdfghjkl;", "across your keyboard"},
                          Case{"..is napping", "napping"}, Case{"...", ""}, Case{"", ""},
                          Case{"is is here", "is here"}}) {
        EXPECT_EQ(Companion::trickLabel(c.line), c.label) << c.line;
    }
}

TEST(CompanionProgress, Tiers)
{
    // Pairs of a book count and its tier, with both sides of some edges: 2 books are still tier 1
    // and 3 reach tier 2, 19 are tier 5 and 20 reach tier 6. A negative count is tier 0, and 6 is
    // still the tier at 1000 books.
    const std::pair<qint64, qint64> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 3},
                                               {8, 4},  {12, 5}, {19, 5}, {20, 6}, {1000, 6}};
    for (const auto &[books, tier] : cases)
        EXPECT_EQ(Companion::tierOf(books), tier) << books;
}

} // namespace
} // namespace ink
