// The growth of the cat, the author and the human family through the check,
// and the writer's own changes to them.
#include "rewards_fixture.h"

#include "companion/companion.h"
#include "companion/pet_bus.h"
#include "companion/rewards.h"

#include <limits>

namespace ink::test {
namespace {

using Growth = RewardsTest;

// Every achievement already won, so that only the companion speaks up.
const QMap<QString, qint64> allUnlocked = [] {
    QMap<QString, qint64> all;
    // Several tests expect exactly one celebration after a check. An achievement missing from this
    // list could be won by the same words and add a second one.
    for (const char *id : {"firstInk", "hatched", "thousand", "marathon", "k10", "k50", "k100", "owl", "lark"})
        all.insert(id, 1);
    return all;
}();

// Starts the store with one kind of companion that already has the given words to its credit. The
// state of the cat, author or human is not set here; starting the store creates it, which is why
// the tests can dereference it right away.
Store &startAs(RewardsTest &test, const char *kind, qint64 words = 0)
{
    return test.startWith([&](Settings &s) {
        s.pet.kind = kind;
        s.pet.xpBy = {{kind, words}};
        s.stats.unlocked = allUnlocked;
    });
}

// One check takes the cat from 0 to 5500 words, past every stage and the first trick at 5000. Only
// the last stage reached is celebrated, while the trick goes to the bubble and a toast, so the two
// kinds of news do not compete for the same place.
TEST_F(Growth, ACatGrowsUpAndDoesOneTrickInOneCheck)
{
    Store &store = startAs(*this, "cat");
    ASSERT_TRUE(store.settings().pet.cat);
    EXPECT_EQ(store.settings().pet.cat->start, 0);
    script({0.0}); // the first unseen trick: the mug
    // The time is taken before writing because the trick's end is counted from the check, and the
    // test clock moves on only through wait.
    const qint64 t0 = now();

    write(5500);

    const CatState &cat = *store.settings().pet.cat;
    EXPECT_EQ(cat.stage, 3);
    EXPECT_EQ(cat.tricks, 1);
    ASSERT_EQ(store.celebrations().size(), 1);
    const Celebration &c = store.celebrations().first();
    EXPECT_EQ(c.kind, "cat");
    EXPECT_EQ(c.title, "Mittens is all grown up! Cats don't age after this, but they do learn tricks.");
    EXPECT_EQ(c.eyebrow, "Grown cat");
    EXPECT_EQ(c.message, "");
    EXPECT_EQ(c.confetti, 140);
    EXPECT_FALSE(c.stage);

    const QString said = QStringLiteral("Mittens knocked your coffee mug off the desk. On purpose.");
    EXPECT_EQ(PetBus::shared().bubble(), said);
    EXPECT_EQ(newToasts(), QStringList{said});
    ASSERT_TRUE(cat.event);
    EXPECT_EQ(cat.event->id, "mug");
    EXPECT_EQ(cat.event->until, t0 + 7000);
    EXPECT_EQ(cat.seen.value(QStringLiteral("mug")), 1);

    // The bubble stands for 6500 ms: still there at 6499, gone one millisecond later.
    wait(6499);
    EXPECT_EQ(PetBus::shared().bubble(), said);
    wait(1);
    EXPECT_FALSE(PetBus::shared().bubble());
    // 599 ms more brings the clock to 7099. The trick nominally ends at 7000 but is cleared at
    // 7100, so the clearing comes after the stored end and never finds the trick still running.
    wait(7099 - 6500);
    EXPECT_TRUE(store.settings().pet.cat->event);
    wait(1);
    EXPECT_FALSE(store.settings().pet.cat->event);
}

// Walks over the thresholds from both sides. Being grown at 4000 words brings no trick by itself;
// each further 1000 does, so 4999 still gives none and 5000 gives the first.
TEST_F(Growth, CatStagesAndTricksFollowTheWords)
{
    Store &store = startAs(*this, "cat");
    write(400);
    ASSERT_EQ(store.celebrations().size(), 1);
    EXPECT_EQ(store.celebrations().last().title, "Mittens opened their eyes for the first time!");
    EXPECT_EQ(store.celebrations().last().eyebrow, "Kitten");

    write(3600); // 4000: grown, no trick yet
    EXPECT_EQ(store.settings().pet.cat->stage, 3);
    EXPECT_EQ(store.settings().pet.cat->tricks, 0);
    EXPECT_FALSE(store.settings().pet.cat->event);
    write(999);
    EXPECT_EQ(store.settings().pet.cat->tricks, 0);
    write(1);
    EXPECT_EQ(store.settings().pet.cat->tricks, 1);
    EXPECT_TRUE(store.settings().pet.cat->event);
}

// Silent growth must still be stored: 6999 words are 2999 past grown, which makes two whole
// tricks. Because stage and tricks are already up to date, the loud check that follows finds
// nothing new to announce.
TEST_F(Growth, ASilentCheckGrowsTheCatWithoutAWord)
{
    Store &store = startAs(*this, "cat");
    write(6999, true);
    EXPECT_EQ(store.settings().pet.cat->stage, 3);
    EXPECT_EQ(store.settings().pet.cat->tricks, 2);
    EXPECT_FALSE(store.settings().pet.cat->event);
    Rewards::check(store, false);
    // An empty queue here shows that the silent check did not merely postpone its news.
    EXPECT_TRUE(store.celebrations().isEmpty());
    EXPECT_FALSE(PetBus::shared().bubble());
}

// A trick is drawn from those shown least often. With a draw of 0.0 every time the first candidate
// wins, and it still has to be a different trick in each of the twelve rounds.
TEST_F(Growth, TricksAreAllShownOnceBeforeAnyRepeats)
{
    // A bare CatState without a store is enough, since doTrick changes only the state it is given
    // and returns the sentence to say.
    CatState cat;
    QStringList shown;
    for (int i = 0; i < 12; ++i) {
        script({0.0});
        Rewards::doTrick(cat);
        shown.append(cat.event->id);
    }
    // Both lists are sorted because only the set of tricks matters here, not the order in which
    // they came up.
    shown.sort();
    QStringList all;
    for (const auto &trick : Companion::catTricks())
        all.append(trick.id);
    all.sort();
    EXPECT_EQ(shown, all);

    // Every trick has now been seen once, so all of them are candidates again and a high draw
    // lands on the keyboard walk, raising its count to 2.
    script({0.99});
    EXPECT_EQ(Rewards::doTrick(cat), "Mittens walked across your keyboard. asdfghjkl;");
    EXPECT_EQ(cat.seen.value(QStringLiteral("keys")), 2);

    cat.name = QStringLiteral("Pip");
    // A trick asked for by id is done whatever its count, and no draw needs to be scripted for it.
    EXPECT_EQ(Rewards::doTrick(cat, QStringLiteral("zoomies")), "Pip got the zoomies!");
    // The count is pushed to the largest value so that one more showing would overflow; it has to
    // stay there instead of wrapping to a negative number, which would make this trick look like
    // the least seen.
    cat.seen[QStringLiteral("zoomies")] = std::numeric_limits<qint64>::max();
    Rewards::doTrick(cat, QStringLiteral("zoomies"));
    EXPECT_EQ(cat.seen.value(QStringLiteral("zoomies")), std::numeric_limits<qint64>::max());
}

// A trick counts as over when at most 50 ms are left, so a timer that fires slightly early still
// clears it. At 60 ms left it stays, and one that ended a second ago is cleared as well.
TEST_F(Growth, ATrickEndsOnlyWhenItsTimeIsAlmostOver)
{
    struct Case {
        qint64 untilFromNow;
        bool cleared;
    };
    for (const Case &c : {Case{40, true}, Case{50, true}, Case{60, false}, Case{-1000, true}}) {
        SCOPED_TRACE(c.untilFromNow);
        // Each case needs its own folder, or it would start from the settings saved by the one
        // before.
        useNewFolder();
        Store &store = startWith([&](Settings &s) {
            s.pet.kind = QStringLiteral("cat");
            s.pet.cat = CatState{};
            s.pet.cat->event = CatEvent{QStringLiteral("nap"), now() + c.untilFromNow};
        });
        // Saving first makes the dirty flag tell only about endTrickIfDone: it must ask for a save
        // when it clears the trick and leave the store untouched otherwise.
        store.flush();
        Rewards::endTrickIfDone(store);
        EXPECT_EQ(!store.settings().pet.cat->event, c.cleared);
        EXPECT_EQ(store.isDirty(), c.cleared);
    }
}

// Words are credited to the current kind alone. The cat keeps both its state and its 100 words
// while the monster gets 9000, and no author or human is created on the way.
TEST_F(Growth, OtherKindsLeaveTheCatAlone)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("monster");
        s.pet.xpBy = {{"monster", 0}, {"cat", 100}};
        s.pet.cat = CatState{};
        s.stats.unlocked = allUnlocked;
    });
    // This is a copy, not a reference, since it has to keep the state from before the writing for
    // the comparison.
    const CatState before = *store.settings().pet.cat;
    write(9000);
    EXPECT_EQ(*store.settings().pet.cat, before);
    EXPECT_EQ(store.settings().pet.xpBy.value(QStringLiteral("cat")), 100);
    EXPECT_FALSE(store.settings().pet.author);
    EXPECT_FALSE(store.settings().pet.human);
}

// A book takes 5000 words. Publishing moves start up by that amount and puts the page level back
// to 0, so the next book is measured from 5000 and not from the beginning.
TEST_F(Growth, TheFirstBookIsADebut)
{
    Store &store = startAs(*this, "author");
    write(5000);
    const AuthorState &author = *store.settings().pet.author;
    EXPECT_EQ(author.books, 1);
    EXPECT_EQ(author.readers, 40);
    EXPECT_EQ(author.start, 5000);
    EXPECT_EQ(author.level, 0);
    ASSERT_EQ(store.celebrations().size(), 1);
    const Celebration &c = store.celebrations().first();
    EXPECT_EQ(c.kind, "book");
    EXPECT_EQ(c.title, "Your debut novel is out!");
    EXPECT_EQ(c.message,
              "A reader just picked up book number 1. Your first book is on the shelf. A fresh stack of pages starts now.");
    EXPECT_EQ(c.eyebrow, "Book number 1");
    EXPECT_EQ(c.tier, 1);
    EXPECT_EQ(c.books, 1);
    EXPECT_EQ(c.button, "Write the next one");
    EXPECT_EQ(c.confetti, 220);
    EXPECT_EQ(c.people.size(), 1);

    // The second book brings 300 readers where the first brought 40, hence 340, and the debut
    // wording gives way to the usual one.
    write(5000);
    EXPECT_EQ(store.settings().pet.author->readers, 340);
    EXPECT_EQ(store.celebrations().last().title, "The pages became a book!");
    EXPECT_EQ(store.celebrations().last().message,
              "A reader just picked up book number 2. There are 2 books on the shelf now. A fresh stack of pages "
              "starts now.");
}

// 12300 words hold two whole books, so start moves to 10000 and 2300 words stay behind as pages of
// the third. Both books earn the 40 readers of a first book, 80 together; written in two separate
// checks they reach 340, as in the test before.
TEST_F(Growth, SeveralBooksInOneCheckAreCelebratedOnce)
{
    Store &store = startAs(*this, "author");
    write(12300);
    const AuthorState &author = *store.settings().pet.author;
    EXPECT_EQ(author.books, 2);
    EXPECT_EQ(author.start, 10000);
    EXPECT_EQ(author.readers, 80);
    EXPECT_EQ(author.level, 0);
    EXPECT_EQ(store.celebrations().size(), 1);

    script({0.5}); // "{n} words until it's a book!"
    // The publishing check left the level at 0 in spite of the 2300 spare words. The next loud
    // check raises it to 4 and speaks, with 5000 - 2300 = 2700 words to go.
    Rewards::check(store, false);
    EXPECT_EQ(store.settings().pet.author->level, 4);
    EXPECT_EQ(PetBus::shared().bubble(), "2,700 words until it's a book!");
}

// The silent check stores level 4 without a bubble. The 200 words after it make 2600 and lift the
// level to 5, which is a rise in a loud check, so the bubble names the remaining 2400. Pages never
// open a celebration.
TEST_F(Growth, PageLevelsSpeakOnlyWhenTheyRiseInALoudCheck)
{
    Store &store = startAs(*this, "author");
    write(2400, true);
    EXPECT_EQ(store.settings().pet.author->level, 4);
    EXPECT_FALSE(PetBus::shared().bubble());
    script({0.5});
    write(200);
    EXPECT_EQ(store.settings().pet.author->level, 5);
    EXPECT_EQ(PetBus::shared().bubble(), "2,400 words until it's a book!");
    EXPECT_TRUE(store.celebrations().isEmpty());
}

// Each row holds the state just before one more book, so the milestones fall on books 3, 5, 8, 12
// and 20. The readers gained grow with the career: 300, 2500, 12000, 60000 and 400000. Book 3 has
// its own title but is still celebrated as an ordinary book.
TEST_F(Growth, CareerMilestones)
{
    struct Case {
        qint64 books, readers;
        const char *kind, *title, *message;
        qint64 readersAfter;
        int people;
    };
    const Case cases[] = {
        {2, 340, "book", "You're a published novelist!", nullptr, 640, 1},
        {4, 5000, "career", "You signed a book deal!",
         "Book number 5 landed you a contract. A publisher believes in you, and your office got an upgrade.", 7500,
         1},
        {7, 10000, "career", "You're on a book tour!",
         "Readers are lining up for signed copies of your books. 22,000 readers so far.", 22000, 4},
        {11, 0, "career", "You're a bestselling author!",
         "Number one. 60,000 readers have picked up your books, and the office has a trophy now.", 60000, 4},
        {19, 1, "career", "You're a literary legend!",
         "Twenty books and 400,001 readers. A standing ovation, a medal, and the grandest study in town.", 400001,
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        useNewFolder();
        Store &store = startWith([&](Settings &s) {
            s.pet.kind = QStringLiteral("author");
            s.pet.xpBy = {{"author", 0}};
            // Only books and readers are set. The author starts with no words, so the 5000 written
            // below publish exactly one book in every row.
            AuthorState author;
            author.books = c.books;
            author.readers = c.readers;
            s.pet.author = author;
            s.stats.unlocked = allUnlocked;
        });
        write(5000);
        EXPECT_EQ(store.settings().pet.author->readers, c.readersAfter);
        ASSERT_EQ(store.celebrations().size(), 1);
        const Celebration &got = store.celebrations().first();
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.title, c.title);
        // The first row carries no message, as its text is not compared.
        if (c.message) {
            EXPECT_EQ(got.message, c.message);
        }
        EXPECT_EQ(got.people.size(), c.people);
        EXPECT_EQ(got.books, c.books + 1);
        // The tier belongs to the number of books after publishing, not to the one the row starts
        // with.
        EXPECT_EQ(got.tier, Companion::tierOf(c.books + 1));
        if (QLatin1String(c.kind) == QLatin1String("career")) {
            EXPECT_EQ(got.eyebrow, "Career milestone");
            EXPECT_EQ(got.button, "Back to writing");
            EXPECT_EQ(got.confetti, 260);
        }
        if (c.books == 4) {
            EXPECT_EQ(got.people.first().sex, "boy");
        }
    }
}

// Stored numbers can be anything a qint64 holds, and signed overflow is undefined in C++, so every
// sum and difference has to stop at the limit.
TEST_F(Growth, StoredExtremesSaturateInsteadOfWrapping)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    Store &store = startAs(*this, "author");
    Settings settings = store.settings();
    // The words since start would be max - min, about twice what fits, so the difference is held
    // at max.
    settings.pet.xpBy = {{"author", max}};
    settings.pet.author->start = min;
    // One below the limit: a single book would still fit, but the check finds max / 5000 of them.
    settings.pet.author->books = max - 1;
    settings.pet.author->readers = max - 10;
    store.setSettings(settings);

    Rewards::check(store, true);
    const AuthorState &author = *store.settings().pet.author;
    EXPECT_EQ(author.books, max);
    EXPECT_EQ(author.readers, max);
    // start moves by whole books only, max / 5000 of them at 5000 words each. Beginning at min,
    // this sum still fits.
    EXPECT_EQ(author.start, min + max / 5000 * 5000);

    write(1);
    EXPECT_EQ(store.settings().pet.xpBy.value(QStringLiteral("author")), max);

    settings = store.settings();
    settings.pet.kind = QStringLiteral("human");
    settings.pet.xpBy = {{"human", max}};
    settings.pet.human = HumanState{};
    settings.pet.human->start = min;
    settings.pet.human->gen = max;
    store.setSettings(settings);
    Rewards::check(store, true);
    EXPECT_EQ(store.settings().pet.human->gen, max);
    // However many words are waiting, one check passes one generation, so start moves by 28000
    // once. gen is already at its limit and stays.
    EXPECT_EQ(store.settings().pet.human->start, min + 28000);
}

// A generation lasts 28000 words. Of the 30000 written, 2000 go to the child, yet this check
// leaves the stage at 0, so that the birth is announced before anything from the child's own life.
TEST_F(Growth, TheHumanFamilyPassesOneGenerationPerCheck)
{
    Store &store = startAs(*this, "human");
    // Copied before writing, because the check puts the baby in the place of me.
    const Person firstMe = store.settings().pet.human->me;

    write(30000);

    const HumanState &human = *store.settings().pet.human;
    EXPECT_EQ(human.gen, 2);
    EXPECT_EQ(human.start, 28000);
    EXPECT_EQ(human.stage, 0);
    // The new generation starts single, and the sex chosen for the last partner does not carry
    // over. The parents live on only in the family record.
    EXPECT_FALSE(human.partner);
    EXPECT_FALSE(human.partnerSex);
    ASSERT_EQ(human.family.size(), 1);
    const FamilyRecord &record = human.family.first();
    EXPECT_EQ(record.gen, 1);
    EXPECT_EQ(record.me, firstMe);
    // The check ran past the whole dating time in one go, so it has to provide a partner itself
    // for the baby to have two parents.
    ASSERT_TRUE(record.partner);
    EXPECT_EQ(record.child, human.me.name);
    EXPECT_EQ(record.born, now());
    EXPECT_EQ(Companion::humanStage(store.settings().pet).g, 2000);

    ASSERT_EQ(store.celebrations().size(), 1);
    const Celebration &baby = store.celebrations().first();
    EXPECT_EQ(baby.kind, "baby");
    EXPECT_EQ(baby.title, QStringLiteral("It's a %1! %2 and %3 have a baby.")
                              .arg(human.me.sex, firstMe.name, record.partner->name));
    EXPECT_EQ(baby.eyebrow, "A new generation");
    EXPECT_EQ(baby.button, "Welcome to the family");
    EXPECT_EQ(baby.confetti, 260);
    EXPECT_EQ(human.me.skin, Companion::mixHex(firstMe.skin, record.partner->skin));

    // The 2000 words left over are noticed only now and lead straight to stage 2. The next step is
    // given in total words: 28000 for the first generation plus 3500 makes 31,500.
    Rewards::check(store, false);
    ASSERT_EQ(store.celebrations().size(), 2);
    const Celebration &kid = store.celebrations().last();
    EXPECT_EQ(kid.kind, "human");
    EXPECT_EQ(kid.stage, 2);
    EXPECT_EQ(kid.title, human.me.name + " started school and already has a favorite book.");
    EXPECT_EQ(kid.message, "Next chapter of their life at 31,500 words.");
    EXPECT_EQ(kid.eyebrow, "Generation 2");
    EXPECT_EQ(kid.confetti, 120);
}

// The parents get different hair colors, so that the message has one right answer. The draws are
// used in a fixed order, hair, eyes and then sex; changing that order in the code would change who
// the baby takes after.
TEST_F(Growth, TheBabyMessageNamesTheParentWhoseHairItGot)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("human");
        s.pet.xpBy = {{"human", 0}};
        HumanState human;
        human.me = Person{};
        human.me.name = QStringLiteral("Rose");
        human.me.hair = QStringLiteral("#111111");
        human.partner = Person{};
        human.partner->sex = QStringLiteral("boy");
        human.partner->name = QStringLiteral("Leo");
        human.partner->hair = QStringLiteral("#222222");
        human.stage = 10;
        s.pet.human = human;
        s.stats.unlocked = allUnlocked;
    });
    // Hair from the partner, eyes from me, then a girl.
    script({0.9, 0.1, 0.2});
    write(28000);
    ASSERT_EQ(store.celebrations().size(), 1);
    EXPECT_EQ(store.celebrations().first().message,
              "The baby has her Leo's hair and a little of both parents in her face. What should we call her?");
    EXPECT_EQ(store.celebrations().first().title, "It's a girl! Rose and Leo have a baby.");
}

// No check is called here: starting the store with 10000 words already brings the stage to 5 and
// creates the partner, without a celebration.
TEST_F(Growth, APartnerArrivesAtDatingEvenInASilentCheck)
{
    struct Case {
        const char *sex, *name;
        std::optional<QString> chosen;
        const char *partner;
    };
    // Without a choice a girl gets a boy, while for a non-binary person the name decides, so Ab
    // and Ac always get the same answer. A chosen sex goes before either rule.
    const Case cases[] = {{"girl", "Rose", std::nullopt, "boy"},
                          {"nb", "Ab", std::nullopt, "boy"},
                          {"nb", "Ac", std::nullopt, "girl"},
                          {"girl", "Rose", QStringLiteral("girl"), "girl"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useNewFolder();
        Store &store = startWith([&](Settings &s) {
            s.pet.kind = QStringLiteral("human");
            s.pet.xpBy = {{"human", 10000}};
            HumanState human;
            human.me.sex = c.sex;
            human.me.name = c.name;
            human.partnerSex = c.chosen;
            s.pet.human = human;
            s.stats.unlocked = allUnlocked;
        });
        const HumanState &human = *store.settings().pet.human;
        ASSERT_TRUE(human.partner);
        EXPECT_EQ(human.partner->sex, c.partner);
        EXPECT_EQ(human.stage, 5);
        EXPECT_TRUE(store.celebrations().isEmpty());
    }
}

// Neither person is given a sex, so both keep the default of Person, and that makes them a
// same-sex couple. The step from 22000 to 22500 words takes them out of stage 7.
TEST_F(Growth, ASameSexCoupleDreamsOfABaby)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("human");
        s.pet.xpBy = {{"human", 22000}};
        HumanState human;
        human.me.name = QStringLiteral("Rose");
        human.partner = Person{};
        human.partner->name = QStringLiteral("Ivy");
        human.stage = 7;
        s.pet.human = human;
        s.stats.unlocked = allUnlocked;
    });
    write(500);
    ASSERT_EQ(store.celebrations().size(), 1);
    EXPECT_EQ(store.celebrations().first().title, "Rose and Ivy are dreaming of a baby!");
    EXPECT_EQ(store.celebrations().first().confetti, 200);
    EXPECT_EQ(Companion::stageName(store.settings()), "Dreaming of a baby");
}

// The choice itself is always stored, but the partner is replaced only if the sex differs.
// Choosing boy for a boy must keep the same person, name and looks included.
TEST_F(Growth, ChoosingThePartnersSexSavesWithoutACheck)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("human");
        s.pet.xpBy = {{"human", 12000}};
        HumanState human;
        human.me.sex = QStringLiteral("girl");
        s.pet.human = human;
    });
    // Starting has already created the partner, so this save makes the dirty flag below speak for
    // the choice alone.
    store.flush();
    const Person partner = *store.settings().pet.human->partner;
    ASSERT_EQ(partner.sex, "boy");

    Rewards::setPartnerSex(store, QStringLiteral("boy"));
    EXPECT_EQ(*store.settings().pet.human->partner, partner);
    EXPECT_EQ(store.settings().pet.human->partnerSex, "boy");
    EXPECT_TRUE(store.isDirty());

    Rewards::setPartnerSex(store, QStringLiteral("nb"));
    EXPECT_EQ(store.settings().pet.human->partner->sex, "nb");
    EXPECT_EQ(store.settings().pet.human->partnerSex, "nb");
    EXPECT_TRUE(store.celebrations().isEmpty());
}

// The setter must not create a human for a writer who has another companion, nor cause a save.
TEST_F(Growth, ChoosingThePartnersSexWithoutAHumanDoesNothing)
{
    Store &store = startOnSample();
    store.flush();
    Rewards::setPartnerSex(store, QStringLiteral("girl"));
    EXPECT_FALSE(store.settings().pet.human);
    EXPECT_FALSE(store.isDirty());
}

} // namespace
} // namespace ink::test
