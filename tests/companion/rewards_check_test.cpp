// The rewards check: achievements and their toasts, the legacy companions'
// evolution, chatter, saving, and what a silent check keeps to itself.
#include "rewards_fixture.h"

#include "companion/pet_bus.h"
#include "companion/rewards.h"
#include "model/library.h"
#include "store/library_file.h"

#include <QSignalSpy>

namespace ink::test {
namespace {

using RewardsCheck = RewardsTest;

TEST_F(RewardsCheck, MonsterHatchesAtThreeHundredWords)
{
    Store &store = startWith([](Settings &s) { s.pet.xpBy[QStringLiteral("monster")] = 299; });
    // Starting the store already runs a check, and that one is silent. An empty queue here ties
    // the later celebration to the written word alone.
    EXPECT_TRUE(store.celebrations().isEmpty());
    QSignalSpy queued(&store, &Store::celebrationsChanged);

    // 299 + 1 = 300, the first word count that reaches stage 1.
    write(1);

    const Pet &pet = store.settings().pet;
    // The stage is kept twice, for the current companion and in the map by kind, and both must
    // move together.
    EXPECT_EQ(pet.stage, 1);
    EXPECT_EQ(pet.stageBy.value(QStringLiteral("monster")), 1);
    ASSERT_EQ(store.celebrations().size(), 1);
    EXPECT_EQ(queued.count(), 1);
    const Celebration &c = store.celebrations().first();
    EXPECT_EQ(c.kind, "stage");
    EXPECT_EQ(c.title, "Inky hatched into a Blob!");
    EXPECT_EQ(c.message, "Next form: Chomper at 2,000 words.");
    EXPECT_EQ(c.eyebrow, "Evolution!");
    EXPECT_EQ(c.stage, 1);
    EXPECT_EQ(c.button, "Keep writing");
    EXPECT_EQ(c.confetti, 180);
}

TEST_F(RewardsCheck, EvolutionTitles)
{
    // Each row crosses one threshold by a single word, such as 1999 to 2000. storedStage is the
    // stage that fits the words before the crossing, so the launch has nothing to correct.
    struct Case {
        const char *kind;
        qint64 from, to;
        qint64 storedStage;
        const char *title, *message;
    };
    const Case cases[] = {
        {"plant", 299, 300, 0, "Inky sprouted into a Sprout!", "Next form: Sapling at 2,000 words."},
        {"plant", 1999, 2000, 1, "Inky evolved into a Sapling!", "Next form: Bloom at 8,000 words."},
        {"monster", 59999, 60000, 4, "Inky evolved into a Elder!",
         "This is its final, legendary form. Look at it go."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The check remembers things between calls, so each row needs its own folder and a cleared
        // session, or the row before would influence it.
        useNewFolder();
        Rewards::resetForTesting();
        Store &store = startWith([&](Settings &s) {
            s.pet.kind = c.kind;
            s.pet.xpBy = {{c.kind, c.from}};
            s.pet.stageBy = {{c.kind, c.storedStage}};
            // Achievements already in the map are not unlocked again, which keeps these out of the
            // write below.
            s.stats.unlocked = {{"hatched", 1}, {"firstInk", 1}, {"k10", 1}, {"k50", 1}};
        });
        write(c.to - c.from);
        ASSERT_EQ(store.celebrations().size(), 1);
        EXPECT_EQ(store.celebrations().first().title, c.title);
        EXPECT_EQ(store.celebrations().first().message, c.message);
    }
}

TEST_F(RewardsCheck, AStoredStageBelowTheWordsIsCelebratedOnceAtTheStageReached)
{
    Store &store = startWith([](Settings &s) { s.pet.xpBy = {{"monster", 0}}; });
    // Changing the settings directly stands for words that arrived without a check. 9000 words lie
    // past both 300 and 2,000 and reach stage 3, while the missing map entry counts as a stage
    // below that.
    Settings settings = store.settings();
    settings.pet.xpBy[QStringLiteral("monster")] = 9000;
    settings.pet.stageBy.remove(QStringLiteral("monster"));
    store.setSettings(settings);

    // The first call celebrates the final stage once, not each stage passed, and stores it. The
    // second finds the stored stage equal to the words and adds nothing.
    Rewards::check(store, false);
    Rewards::check(store, false);

    ASSERT_EQ(store.celebrations().size(), 1);
    EXPECT_EQ(store.celebrations().first().title, "Inky evolved into a Beastie!");
    EXPECT_EQ(store.celebrations().first().stage, 3);
}

TEST_F(RewardsCheck, TheStoredStageFollowsTheWordsDownWithoutCelebrating)
{
    // 100 words are below the 300 of stage 1, so the stored 4 is too high. The check made at
    // launch lowers both copies to 0, which is why no explicit check follows.
    Store &store = startWith([](Settings &s) {
        s.pet.xpBy = {{"monster", 100}};
        s.pet.stageBy = {{"monster", 4}};
        s.pet.stage = 4;
    });
    EXPECT_EQ(store.settings().pet.stage, 0);
    EXPECT_EQ(store.settings().pet.stageBy.value(QStringLiteral("monster")), 0);
    EXPECT_TRUE(store.celebrations().isEmpty());
}

TEST_F(RewardsCheck, UnlockToastsFollowEachOtherAfterAnyEvolution)
{
    // times holds the milliseconds from the write to each toast, in the same order as texts.
    // Toasts follow each other 2900 ms apart: 0 and 2900, or 2600 and 5500 when an evolution holds
    // back the first.
    struct Case {
        qint64 startWords, words;
        int hour;
        QList<qint64> times;
        QStringList texts;
    };
    const Case cases[] = {
        // 250 words at night: "First Ink" and "Night Owl", no evolution.
        {0, 250, 23, {0, 2900},
         {QStringLiteral("Unlocked \u201cFirst Ink\u201d. You won the Party hat pet accessory!"),
          QStringLiteral("Unlocked \u201cNight Owl\u201d. You won the Nightcap pet accessory!")}},
        // Hatching at 300 words: the sheet comes first, the toasts 2.6 s later.
        {200, 100, 14, {2600, 5500},
         {QStringLiteral("Unlocked \u201cFirst Ink\u201d. You won the Party hat pet accessory!"),
          QStringLiteral("Unlocked \u201cIt's Alive!\u201d. You won the Kraft typewriter paper!")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hour);
        useNewFolder();
        Rewards::resetForTesting();
        setNow(QDateTime(QDate(2026, 3, 10), QTime(c.hour, 30)));
        // The starting words go into the companion's count only, so "First Ink" is still locked
        // after the launch, even with 200 of them.
        startWith([&](Settings &s) { s.pet.xpBy = {{"monster", c.startWords}}; });
        // Takes away whatever the launch left, so the loop collects only toasts caused by the
        // write.
        newToasts();
        const qint64 t0 = now();

        write(c.words);
        QList<qint64> times;
        QStringList texts;
        for (qint64 t = 0; t <= 8000; t += 100) {
            // Waits for the rest of the way to t0 + t, not a fixed 100 ms, so time that has
            // already passed does not add up. Going on to 8000 would also reveal a third toast.
            wait(t0 + t - now());
            for (const QString &text : newToasts()) {
                times.append(t);
                texts.append(text);
            }
        }
        EXPECT_EQ(times, c.times);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(RewardsCheck, TheMachineAndPaperPrizesNameTheirKind)
{
    Store &store = startWith([](Settings &s) { s.pet.kind = QStringLiteral("cat"); });
    // Empties the list first, because the comparison below expects exactly one toast.
    newToasts();
    Settings settings = store.settings();
    settings.stats.krWords = 500;
    store.setSettings(settings);
    Rewards::check(store, false);
    // No evolution comes first, so the toast is there at once and needs no wait.
    EXPECT_EQ(newToasts(),
              QStringList{QStringLiteral("Unlocked \u201cClackety-Clack\u201d. You won the Ocean blue typewriter!")});
}

TEST_F(RewardsCheck, ASilentCheckSavesWhatItUnlocksButNeverAnnouncesIt)
{
    Store &store = startWith([](Settings &s) {
        s.stats.xp = 150;
        s.pet.xpBy = {{"monster", 150}};
    });
    EXPECT_TRUE(store.settings().stats.unlocked.contains(QStringLiteral("firstInk")));
    // The stored value is the moment of the unlock, read from the test's clock.
    EXPECT_EQ(store.settings().stats.unlocked.value(QStringLiteral("firstInk")), now());
    EXPECT_TRUE(store.isDirty());

    Rewards::check(store, false);
    // Longer than the delays used between toasts, so an announcement that was only postponed would
    // have appeared by now.
    wait(20000);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_TRUE(store.celebrations().isEmpty());
}

TEST_F(RewardsCheck, ACheckWithNothingNewWritesAndSchedulesNothing)
{
    Store &store = startOnSample();
    // The launch itself may leave changes to save. They must be written first, or the dirty flag
    // below could not be blamed on the check.
    store.flush();
    ASSERT_FALSE(store.isDirty());
    QSignalSpy changes(&store, &Store::libraryChanged);

    Rewards::check(store, false);
    // Gives work posted to the event loop a chance to run, so a late change would be seen as well.
    QCoreApplication::processEvents();

    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.saveState(), SaveState::saved());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(store.celebrations().isEmpty());
}

TEST_F(RewardsCheck, LaunchSavesTheStageAndTheUnlockedAchievements)
{
    Store &store = startWith([](Settings &s) {
        // The totals differ on purpose: 2500 + 9500 = 12000 words overall, but the stage must come
        // from the monster's 2500 alone, which is stage 2.
        s.stats.xp = 12000;
        s.pet.xpBy = {{"monster", 2500}, {"cat", 9500}};
        s.pet.stageBy.clear();
    });
    store.flush();

    // Reads the file back from disk, as the store in memory could hold values that were never
    // saved.
    const auto saved = Library::parse(readFile(QStringLiteral("library.json")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.pet.stage, 2);
    EXPECT_EQ(saved->settings.pet.stageBy.value(QStringLiteral("monster")), 2);
    EXPECT_EQ(saved->settings.stats.unlocked.keys(), (QStringList{"firstInk", "hatched", "k10"}));
    EXPECT_TRUE(store.celebrations().isEmpty());
}

TEST_F(RewardsCheck, ChatterCountsDownOnlyAfterTheFirstCheckAndWhenWordsGrew)
{
    // Launch is the first check of the session: it only remembers the words.
    Store &store = startWith([](Settings &s) {
        s.pet.xpBy = {{"monster", 200}};
        s.stats.unlocked = {{"firstInk", 1}};
    });
    PetBus &bus = PetBus::shared();
    EXPECT_FALSE(bus.bubble());

    write(50); // 250 words: 50 to go
    EXPECT_EQ(bus.bubble(), "50 more words and I hatch!");
    EXPECT_EQ(bus.lastSpoke(), now());

    // Within 45 s (exactly 45 s included) the companion keeps quiet.
    wait(45000);
    write(1);
    // The word count did grow, to 251, so only the quiet time holds the companion back. The old
    // bubble may still be up, and the time of the last words is what proves the silence.
    EXPECT_EQ(bus.lastSpoke(), now() - 45000);

    // At 45001 ms the quiet time is over, so what keeps the companion silent now is the lack of
    // new words.
    wait(1);
    Rewards::check(store, false); // no new words
    EXPECT_EQ(bus.lastSpoke(), now() - 45001);

    // 200 + 50 + 1 + 1 = 252 words, and 300 - 252 leaves 48.
    write(1);
    EXPECT_EQ(bus.bubble(), "48 more words and I hatch!");
}

TEST_F(RewardsCheck, NoChatterOnTheFirstCheckOfTheSession)
{
    startWith([](Settings &s) { s.pet.xpBy = {{"monster", 200}}; });
    // Forgets the words remembered at launch, so the check in write(50) counts as the first one.
    // Without this, the same 250 words would bring the countdown bubble.
    Rewards::resetForTesting();
    write(50);
    EXPECT_FALSE(PetBus::shared().bubble());
}

TEST_F(RewardsCheck, RandomChatterAboutOnceInTwentyFiveChecks)
{
    // draws are the random numbers handed out in order: the first decides whether to speak, the
    // second picks the line. Speaking needs a value below 1/25 = 0.04, so 0.039 speaks and 0.04
    // itself does not. No second draw is listed for silent rows.
    struct Case {
        const char *kind;
        qint64 words;
        QList<double> draws;
        std::optional<QString> said;
    };
    const Case cases[] = {
        {"monster", 1000, {0.039, 0.25}, QStringLiteral("More plot, please!")},
        {"monster", 1000, {0.04}, std::nullopt},
        {"monster", 70000, {0.0, 0.99}, QStringLiteral("Feed me another chapter!")},
        // A cat never counts down, even 10 words before a stage.
        {"cat", 390, {0.5}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        useNewFolder();
        // The bus is shared by the whole process, so a bubble from the row before would otherwise
        // still be there.
        PetBus::shared().reset();
        Rewards::resetForTesting();
        startWith([&](Settings &s) {
            s.pet.kind = c.kind;
            s.pet.xpBy = {{c.kind, 0}};
            s.stats.unlocked = {{"firstInk", 1}, {"hatched", 1}, {"k10", 1}, {"k50", 1}, {"thousand", 1}};
        });
        write(c.words, true);
        // More than the 45 s of quiet time, so silence after the next word can only come from the
        // draw or the kind.
        wait(60000);
        // Set after the large write, so that the check for the single word below is the one that
        // uses these draws.
        script(c.draws);
        write(1);
        EXPECT_EQ(PetBus::shared().bubble(), c.said);
    }
}

TEST_F(RewardsCheck, ABatchJoinsTheQueueBehindEarlierCelebrations)
{
    Store &store = startWith([](Settings &s) { s.pet.xpBy = {{"monster", 0}}; });
    // 300 and then 300 + 1700 = 2000 words reach stages 1 and 2 in separate checks. Nothing
    // dismisses the first celebration, so the second must line up behind it.
    write(300);
    write(1700);
    ASSERT_EQ(store.celebrations().size(), 2);
    EXPECT_EQ(store.celebrations()[0].title, "Inky hatched into a Blob!");
    EXPECT_EQ(store.celebrations()[1].title, "Inky evolved into a Chomper!");
    EXPECT_NE(store.celebrations()[0], store.celebrations()[1]);
}

} // namespace
} // namespace ink::test
