// The statistics the achievements are measured by.
#include "rewards_fixture.h"

#include "companion/g_stats.h"

namespace ink::test {
namespace {

using GStatsTest = RewardsTest;

// Two novels are filled in and read back through one GStats, so each expected number shows whether
// a count spans the library or comes straight from the settings.
TEST_F(GStatsTest, CountsOverEveryNovel)
{
    Store &store = startWith([](Settings &s) {
        s.stats.xp = 10;
        s.stats.krWords = 11;
        s.stats.night = 12;
        s.stats.early = 13;
        s.stats.goalHits = 14;
        s.pet.xpBy = {{"monster", 2500}, {"plant", 9000}, {"cat", 90000}};
    });
    // The open novel and p2 are filled apart because the counts add up over both: characters 3 + 1
    // = 4, ideas 2 + 1 = 3, and for the best day 300 + 500 = 800 words on 2026-03-10.
    store.edit([](Project &p) {
        StoryCharacter withPhoto, emptyPhoto, noPhoto;
        withPhoto.photo = QStringLiteral("data:image/jpeg;base64,AA==");
        // A photo that is set but empty has to count like one never set, so only the first
        // character adds to photos.
        emptyPhoto.photo = QString();
        p.characters = {withPhoto, emptyPhoto, noPhoto};
        p.ideas = {Idea{}, Idea{}};
        p.chapters[0].scenes[1].status = QStringLiteral("final");
        p.log = {{"2026-03-09", 400}, {"2026-03-10", 300}};
    });
    store.editProject(QStringLiteral("p2"), [](Project &p) {
        p.characters = {StoryCharacter{}};
        p.ideas = {Idea{}};
        p.log = {{"2026-03-10", 500}};
    });

    const GStats stats(store);
    EXPECT_EQ(stats.xp, 10);
    EXPECT_EQ(stats.kr, 11);
    EXPECT_EQ(stats.night, 12);
    EXPECT_EQ(stats.early, 13);
    EXPECT_EQ(stats.goalHits, 14);
    EXPECT_EQ(stats.stage, 3); // the plant's; the monster is at 2 and the cat plays no part
    EXPECT_EQ(stats.best, 800);
    // March 9 and 10 both have words; the second novel's entry for the 10th adds no further day.
    EXPECT_EQ(stats.streak, 2);
    EXPECT_EQ(stats.chars, 4);
    EXPECT_EQ(stats.photos, 1);
    EXPECT_EQ(stats.ideas, 3);
    EXPECT_EQ(stats.finals, 1);
}

TEST_F(GStatsTest, ALibraryWithoutNovelsCountsNothing)
{
    Store &store = startOnSample(1000, QStringLiteral("library"));
    store.deleteProject(QStringLiteral("p1"));
    store.deleteProject(QStringLiteral("p2"));
    // The best day and the streak come from the novels' logs, so they fall to zero along with the
    // characters and ideas.
    const GStats stats(store);
    EXPECT_EQ(stats.chars + stats.photos + stats.ideas + stats.finals + stats.best + stats.streak, 0);
}

} // namespace
} // namespace ink::test
