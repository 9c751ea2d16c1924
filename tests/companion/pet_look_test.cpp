/*
 * Checks how PetLook::build turns settings, a request and a time into what is to be drawn, and how
 * PetFrame::build sets the motion of one frame. An empty request shows the user's own pet as it
 * is; a request with a kind or a stage shows something else, and that overrides or hides parts of
 * the stored state. The time is passed in, so no clock has to be replaced.
 */
#include "companion/pet_look.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

constexpr qint64 nowMs = 1'800'000'000'000;

// The event's time is its end, here one second after nowMs.
Settings catSettings()
{
    Settings settings;
    settings.pet.kind = QStringLiteral("cat");
    CatState cat;
    cat.event = CatEvent{QStringLiteral("yarn"), nowMs + 1000};
    settings.pet.cat = cat;
    return settings;
}

TEST(PetLook, CatEventsShowOnlyOnTheOwnCat)
{
    const Settings settings = catSettings();
    const PetLook own = PetLook::build(settings, {}, nowMs);
    EXPECT_EQ(own.event, QStringLiteral("yarn"));
    // The start is worked out backwards from the end: with 1 s left and 6 s gone, the yarn event
    // lasts 7 s.
    EXPECT_DOUBLE_EQ(own.eventStart, petClock(nowMs) - 6);

    // Asking for a particular stage hides the event, even on the user's own cat.
    EXPECT_TRUE(PetLook::build(settings, {std::nullopt, 2, std::nullopt, {}}, nowMs).event.isEmpty());
    // The end itself no longer belongs to the event.
    EXPECT_TRUE(PetLook::build(settings, {}, nowMs + 1000).event.isEmpty());

    PetLook::Request author;
    author.kind = QStringLiteral("author");
    EXPECT_FALSE(PetLook::isOwn(settings, author.kind));
    EXPECT_TRUE(PetLook::build(settings, author, nowMs).event.isEmpty());
}

TEST(PetLook, AuthorTierFollowsTheBooks)
{
    Settings settings;
    settings.pet.kind = QStringLiteral("author");
    EXPECT_EQ(PetLook::build(settings, {}, nowMs).authorTier, 0);
    AuthorState author;
    // Tiers stop at 6: 20 books reach it and 99 bring no more.
    for (auto [books, tier] : {std::pair{4, 2}, {20, 6}, {99, 6}}) {
        author.books = books;
        settings.pet.author = author;
        const PetLook look = PetLook::build(settings, {}, nowMs);
        EXPECT_EQ(look.authorTier, tier) << books;
        EXPECT_EQ(look.stage, tier);
    }
    // The stage asked for wins over the 99 books still in the settings.
    const PetLook shown = PetLook::build(settings, {std::nullopt, 3, std::nullopt, {}}, nowMs);
    EXPECT_EQ(shown.stage, 3);
    EXPECT_EQ(shown.authorTier, 3);
}

TEST(PetLook, LegacyStageAndProgress)
{
    Settings settings;
    settings.pet.kind = QStringLiteral("monster");
    struct Case {
        qint64 xp;
        std::optional<qint64> viewStage;
        qint64 stage;
        double prog;
    };
    // Stages 1, 2 and 3 begin at 300, 2,000 and 8,000 words, so 2,500 is 500 into 6,000. When
    // stage 1 is asked for, the same total gives (2500 - 300) / 1700, above 1. A negative stage
    // becomes 0, but 9 is kept, with progress 1.
    const Case cases[] = {
        {2500, std::nullopt, 2, 500.0 / 6000}, {60000, std::nullopt, 5, 1}, {99999, std::nullopt, 5, 1},
        {0, 5, 5, 1},                          {0, 9, 9, 1},                {2500, 1, 1, 2200.0 / 1700},
        {100, -4, 0, 100.0 / 300},             {0, std::nullopt, 0, 0},
    };
    for (const Case &c : cases) {
        settings.pet.xpBy[QStringLiteral("monster")] = c.xp;
        const PetLook look = PetLook::build(settings, {std::nullopt, c.viewStage, std::nullopt, {}}, nowMs);
        EXPECT_EQ(look.stage, c.stage) << c.xp;
        EXPECT_NEAR(look.prog, c.prog, 1e-9) << c.xp;
    }
}

TEST(PetFrame, PurrOnlyWhileMovingAndRecent)
{
    // A purr 1.3 s old is over; one 0.5 s old is handed on as its age.
    EXPECT_EQ(PetFrame::build(100, true, false, false, 98.7).purr, std::nullopt);
    EXPECT_EQ(PetFrame::build(100, true, false, false, 99.5).purr, 0.5);
    // The third argument stills the frame, which drops even a recent purr; chewing and the time
    // are kept, as the next frame shows.
    EXPECT_EQ(PetFrame::build(100, true, true, false, 99.5).purr, std::nullopt);
    const PetFrame still = PetFrame::build(100, true, true, true, 0);
    EXPECT_FALSE(still.motion);
    EXPECT_TRUE(still.chomp);
    EXPECT_EQ(still.now, 100);
}

} // namespace
} // namespace ink
