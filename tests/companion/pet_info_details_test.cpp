/*
 * Checks the figures and sentences that PetInfoDetails::of derives from the settings for each sort
 * of pet. A test sets the words fed and the pet's own state, calls of(), then changes the same
 * settings and calls it again, so later steps build on earlier ones. The words fed are a running
 * total for the kind, while a cat or a human grows from its own start within that total. Stage
 * thresholds are given in the total, with the start already added.
 */
#include "companion/companion.h"
#include "companion/pet_info_details.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// Words are booked under the kind's name, so a test that raises them later has to use the same
// key.
Settings withKind(const QString &kind, qint64 xp)
{
    Settings settings;
    settings.pet.kind = kind;
    settings.pet.xpBy[kind] = xp;
    return settings;
}

Person person(const QString &sex, const QString &name)
{
    Person p;
    p.sex = sex;
    p.name = name;
    return p;
}

TEST(PetInfoDetailsTest, CatWordsItsNextStageAndLaterItsTricks)
{
    Settings settings = withKind(QStringLiteral("cat"), 1700);
    settings.pet.cat = CatState{};
    settings.pet.cat->start = 500;
    PetInfoDetails d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 1);
    // With a start of 500, stage 1 runs from 900 to 2,000. At 1,700 words the cat is 800 into
    // those 1,100, which leaves the 300 named in the text.
    EXPECT_DOUBLE_EQ(d.prog, 800.0 / 1100.0);
    EXPECT_EQ(d.at, (QList<qint64>{500, 900, 2000, 4500}));
    // The flag marks the run that names the stage; the plain text around it has it off.
    EXPECT_EQ(d.life, (QList<LifeRun>{{"300 more words until Mittens becomes a ", false},
                                      {"young cat", true},
                                      {".", false}}));

    // Full growth comes 4,000 words after the start, so 5,250 is 1,250 beyond it: one whole trick
    // of 1,000 and 250 towards the next, hence 0.25 and 750 to go.
    settings.pet.xpBy[QStringLiteral("cat")] = 500 + 5250;
    settings.pet.cat->tricks = 1;
    settings.pet.cat->name = QStringLiteral("Tom");
    d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 3);
    EXPECT_DOUBLE_EQ(d.prog, 0.25);
    EXPECT_EQ(d.lifeText(), QStringLiteral("Tom is grown and will stay this age forever. Every 1,000 words brings a "
                                           "new trick: 750 to go. 1 trick so far."));

    // Without a cat state the recorded 5,750 words do not count: the thresholds begin at 0, the
    // full 400 words are still to go and the name falls back to Mittens.
    settings.pet.cat.reset();
    d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.at.first(), 0);
    EXPECT_TRUE(d.lifeText().startsWith(QStringLiteral("400 more words until Mittens")));
}

TEST(PetInfoDetailsTest, HumanNamesTheNextStageOrTheBaby)
{
    Settings settings = withKind(QStringLiteral("human"), 1000);
    PetInfoDetails d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 0);
    // Words alone make no life story; until there is a human state the stage is 0 and the text
    // empty.
    EXPECT_TRUE(d.life.isEmpty());
    EXPECT_EQ(d.names, Companion::hNames());

    HumanState h;
    h.me = person(QStringLiteral("girl"), QStringLiteral("Ada"));
    h.gen = 2;
    h.start = 1000;
    settings.pet.human = h;
    d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.lifeText(), QStringLiteral("Generation 2. Next: Toddler at 1,400 words."));
    EXPECT_EQ(d.at.size(), 11);
    // The first step takes 400 words from the start of 1,000, and the text gives the same total.
    EXPECT_EQ(d.at[1], 1400);

    settings.pet.xpBy[QStringLiteral("human")] = 1000 + 29000;
    d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 10);
    // The last stage begins at 27,500 and the baby is due at 29,000. At 30,000 words that is 2,500
    // of 1,500, so whoever uses prog must expect values above 1.
    EXPECT_DOUBLE_EQ(d.prog, 2500.0 / 1500.0); // overdue: handed on unclamped
    EXPECT_TRUE(d.lifeText().endsWith(QStringLiteral("A baby arrives at 29,000 words.")));

    settings.pet.human->partner = person(QStringLiteral("girl"), QStringLiteral("Bea"));
    settings.pet.xpBy[QStringLiteral("human")] = 1000 + 22500;
    d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 8);
    // The names from index 8 on are worded for this couple, so the list depends on the human's
    // state and not on the kind alone.
    EXPECT_EQ(d.names.mid(8), (QStringList{"Dreaming of a baby", "Growing love", "Hearts full"}));
    // At stage 8 the marked run is the name at index 9, the stage to come.
    EXPECT_EQ(d.life.at(1), (LifeRun{QStringLiteral("Growing love"), true}));
}

TEST(PetInfoDetailsTest, AuthorCountsTheBookInProgressAndTheShelf)
{
    Settings settings = withKind(QStringLiteral("author"), 250);
    settings.pet.author = AuthorState{};
    PetInfoDetails d = PetInfoDetails::of(settings);
    EXPECT_EQ(d.stage, 0);
    EXPECT_EQ(d.lifeText(), QStringLiteral("Book 1: 250 of 5,000 words. Pages pile up on the desk every 500 words. "
                                           "No finished books on the shelf yet."));
    // Covers the singular, the plural and the thousands separator.
    for (const auto &[books, ending] : {std::pair{1, "1 finished book on the shelf."},
                                        std::pair{2, "2 finished books on the shelf."},
                                        std::pair{1200, "1,200 finished books on the shelf."}}) {
        settings.pet.author->books = books;
        EXPECT_TRUE(PetInfoDetails::of(settings).lifeText().endsWith(QString::fromUtf8(ending))) << books;
    }
}

TEST(PetInfoDetailsTest, LegacyKindsGrowOnTheSharedThresholds)
{
    // Stage 2 ends at 8,000 words, and the text counts the whole total against that, not just the
    // part since the stage began.
    PetInfoDetails d = PetInfoDetails::of(withKind(QStringLiteral("plant"), 2500));
    EXPECT_EQ(d.stage, 2);
    EXPECT_EQ(d.life, (QList<LifeRun>{{"2,500 of 8,000 words to become a ", false}, {"Bloom", true}, {".", false}}));

    d = PetInfoDetails::of(withKind(QStringLiteral("plant"), 61000));
    EXPECT_EQ(d.stage, 5);
    EXPECT_EQ(d.prog, 1);
    EXPECT_EQ(d.lifeText(), QStringLiteral("61,000 words eaten. Fully grown and legendary."));

    // An unknown kind still gets names and thresholds, starting from an egg.
    d = PetInfoDetails::of(withKind(QStringLiteral("dragon"), 0));
    EXPECT_EQ(d.names.first(), QStringLiteral("Egg"));
    EXPECT_EQ(d.at.last(), 60000);
    // The stage is used as an index into the names, so it must stay below their number.
    EXPECT_GT(d.names.size(), d.stage);
}

} // namespace
} // namespace ink
