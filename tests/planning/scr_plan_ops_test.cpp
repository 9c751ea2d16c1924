/*
 * These tests run the plan operations on bare Project values, with no store or window. A shape
 * string becomes a list of chapters, one operation changes it, and the result is turned back into
 * a shape string, so a case reads as before and after. The PlanText tests check the wording built
 * from the same data: labels, counts, drag payloads and messages about moves.
 */
#include <gtest/gtest.h>

#include "planning/plan_text.h"
#include "planning/scr_plan_ops.h"
#include "planning/plan_shape.h"
#include "support/qt_print.h"

using namespace ink;

namespace {

// In a shape, commas separate the entries, names such as P1 stand for part dividers, and the
// scenes of an entry follow its colon, separated by spaces. The names serve as ids, so "A:s1 s2"
// can be addressed as "A", "s1" or "s2".
Project novel(const QString &shape)
{
    Project project;
    project.chapters = test::planChapters(shape);
    return project;
}

// A negative step moves towards the start of the book. The id may name a part, a chapter or a
// scene, and a refused move must leave the end shape equal to the start.
struct MoveCase
{
    const char *start;
    const char *id;
    int by;
    bool moved;
    const char *end;
};

} // namespace

TEST(ScrPlanOps, MovesFollowTheTable)
{
    // For parts the step gives a direction and not a distance: 5 ends like 1, with P2 and its
    // chapters b and c past P3 alone. P1 in "x,P1,a" cannot go up, because x stands before the
    // first divider and belongs to no part that could be passed. A scene leaving a chapter upwards
    // becomes the last scene of the previous chapter, and downwards the first of the next,
    // skipping dividers.
    const MoveCase cases[] = {
        // Parts carry their chapters past the neighbouring part.
        {"P1,a,P2,b,c,P3", "P2", -1, true, "P2,b,c,P1,a,P3"},
        {"P1,a,P2,b,c,P3", "P2", 1, true, "P1,a,P3,P2,b,c"},
        {"P1,a,P2,b,c,P3", "P3", 1, false, "P1,a,P2,b,c,P3"},
        {"x,P1,a", "P1", -1, false, "x,P1,a"},
        {"P1,a,P2,b,c,P3", "P2", 5, true, "P1,a,P3,P2,b,c"},
        // A chapter swaps with its neighbour, a divider included.
        {"P1,A,B", "A", -1, true, "A,P1,B"},
        {"A,B", "A", -1, false, "A,B"},
        {"A,B", "B", 1, false, "A,B"},
        // Scenes swap inside a chapter and cross dividers at its edges.
        {"A:s1 s2 s3", "s2", -1, true, "A:s2 s1 s3"},
        {"A:a1,P2,B:b1 b2", "b1", -1, true, "A:a1 b1,P2,B:b2"},
        {"A:a1 a2,P2,B:b1", "a2", 1, true, "A:a1,P2,B:a2 b1"},
        {"A:s1,B", "s1", -1, false, "A:s1,B"},
        // A scene stranded in a divider never leaves it for a chapter.
        {"A,P1:s1,B", "s1", 1, false, "A,P1:s1,B"},
        {"A,P1:s1 s2,B", "s1", 1, true, "A,P1:s2 s1,B"},
        {"A,B", "nothing", 1, false, "A,B"},
    };
    for (const MoveCase &c : cases) {
        Project project = novel(QString::fromLatin1(c.start));
        EXPECT_EQ(ScrPlanOps::move(project, QString::fromLatin1(c.id), c.by), c.moved) << c.start << " " << c.id;
        EXPECT_EQ(test::planShape(project), QString::fromLatin1(c.end)) << c.start << " " << c.id << " " << c.by;
    }
}

TEST(ScrPlanOps, MoveSceneLandsBeforeItsTargetOrAtTheEnd)
{
    // The target position counts after the scene has been taken out: s1 before s3 in "s1 s2 s3"
    // leaves "s2 s3", then gives "s2 s1 s3". An index computed earlier would land one place too
    // far. A scene placed before itself stays put, and an unknown "before" id means the end. The
    // destination has to be checked before the scene is removed, or a bad one would lose it.
    const struct {
        const char *start;
        const char *id;
        const char *to;
        const char *before; // empty for none
        const char *end;
    } cases[] = {
        {"A:s1 s2 s3", "s1", "A", "s3", "A:s2 s1 s3"},
        {"A:s1 s2 s3", "s3", "A", "s1", "A:s3 s1 s2"},
        {"A:s1 s2 s3", "s1", "A", "s2", "A:s1 s2 s3"},
        {"A:s1 s2 s3", "s2", "A", "s2", "A:s1 s2 s3"},
        {"A:a1 a2,B:b1 b2", "a1", "B", "b2", "A:a2,B:b1 a1 b2"},
        {"A:a1 a2,B:b1", "a1", "B", "", "A:a2,B:b1 a1"},
        {"A:a1 a2,B:b1", "a1", "B", "gone", "A:a2,B:b1 a1"},
        // A divider or an unknown chapter leaves the scene where it was.
        {"A:a1 a2,P1,B", "a1", "P1", "", "A:a1 a2,P1,B"},
        {"A:a1 a2,B", "a1", "nowhere", "", "A:a1 a2,B"},
        {"A:a1,B", "missing", "B", "", "A:a1,B"},
    };
    for (const auto &c : cases) {
        Project project = novel(QString::fromLatin1(c.start));
        // The table holds plain C strings, so "" stands for no target and is turned into nullopt
        // here.
        const QString before = QString::fromLatin1(c.before);
        ScrPlanOps::moveScene(project, QString::fromLatin1(c.id), QString::fromLatin1(c.to),
                              before.isEmpty() ? std::nullopt : std::optional<QString>(before));
        EXPECT_EQ(test::planShape(project), QString::fromLatin1(c.end)) << c.start << " " << c.id << " to " << c.to;
    }
}

TEST(ScrPlanOps, NewPartTakesTheChaptersOrComesWithOne)
{
    // With chapters but no divider yet, the new part goes to the front and takes all of them in,
    // so three entries become four and no chapter is added.
    Project chapters = novel(QStringLiteral("A,B,C"));
    EXPECT_EQ(ScrPlanOps::newPart(chapters),
              QStringLiteral("Your chapters are now in Part One. Add another part, or use \u201CStart a new part "
                             "here\u201D on a chapter, to divide the book."));
    ASSERT_EQ(chapters.chapters.size(), 4);
    EXPECT_TRUE(chapters.chapters[0].isPart());
    EXPECT_TRUE(chapters.chapters[0].title.isEmpty());
    // Drops the first field, the new divider, whose id the test does not choose, and compares the
    // rest.
    EXPECT_EQ(test::planShape(chapters).section(QLatin1Char(','), 1), QStringLiteral("A,B,C"));

    // With nothing to take in, the part brings a chapter holding one blank scene, so the new part
    // can be written in at once.
    Project empty;
    EXPECT_EQ(ScrPlanOps::newPart(empty), QStringLiteral("Added Part One with a new chapter"));
    ASSERT_EQ(empty.chapters.size(), 2);
    EXPECT_TRUE(empty.chapters[0].isPart());
    ASSERT_EQ(empty.chapters[1].scenes.size(), 1);
    // An ordinary chapter is one whose kind is absent.
    EXPECT_FALSE(empty.chapters[1].kind.has_value());
    const Scene &card = empty.chapters[1].scenes[0];
    EXPECT_EQ(card.status, QStringLiteral("idea"));
    // The point of view and the html must be absent here, not present and empty.
    EXPECT_TRUE(card.title.isEmpty() && card.text.isEmpty() && card.words == 0 && !card.povId && !card.html);

    // Once a divider exists, the new part and its chapter go to the end: two entries become four,
    // with the divider at index 2.
    Project second = novel(QStringLiteral("P1,A"));
    EXPECT_EQ(ScrPlanOps::newPart(second), QStringLiteral("Added Part Two with a new chapter"));
    EXPECT_EQ(second.chapters.size(), 4);
    EXPECT_TRUE(second.chapters[2].isPart());

    // Twenty dividers make the new part the 21st, which is beyond the numbers written as words, so
    // digits are used.
    Project many = novel(QStringLiteral("P01,P02,P03,P04,P05,P06,P07,P08,P09,P10,P11,P12,P13,P14,P15,P16,P17,P18,P19,P20"));
    EXPECT_EQ(ScrPlanOps::newPart(many), QStringLiteral("Added Part 21 with a new chapter"));
}

TEST(ScrPlanOps, RemovalTitlesAndNewCards)
{
    Project project = novel(QStringLiteral("P1,a,P2,b"));
    // Removing a divider keeps its chapters: b now follows a and so falls under P1.
    ScrPlanOps::removeEntry(project, QStringLiteral("P2"));
    EXPECT_EQ(test::planShape(project), QStringLiteral("P1,a,b"));
    ScrPlanOps::removeEntry(project, QStringLiteral("missing"));
    EXPECT_EQ(test::planShape(project), QStringLiteral("P1,a,b"));

    ScrPlanOps::setTitle(project, QStringLiteral("a"), QStringLiteral("Arrival"));
    ScrPlanOps::setTitle(project, QStringLiteral("missing"), QStringLiteral("Nothing"));
    EXPECT_EQ(project.chapters[1].title, QStringLiteral("Arrival"));

    // A divider and an unknown id are both refused with an empty result. Otherwise the result is
    // the id of the card appended at the end of the chapter.
    EXPECT_FALSE(ScrPlanOps::addSceneCard(project, QStringLiteral("P1")));
    EXPECT_FALSE(ScrPlanOps::addSceneCard(project, QStringLiteral("missing")));
    const std::optional<QString> added = ScrPlanOps::addSceneCard(project, QStringLiteral("b"));
    ASSERT_TRUE(added);
    EXPECT_EQ(project.chapters[2].scenes.last().id, *added);

    // The second call finds nothing with that id and reports false, so the result tells whether a
    // scene was really removed.
    EXPECT_TRUE(ScrPlanOps::deleteScene(project, *added));
    EXPECT_FALSE(ScrPlanOps::deleteScene(project, *added));
    EXPECT_TRUE(project.chapters[2].scenes.isEmpty());
}

TEST(PlanText, Labels)
{
    EXPECT_EQ(PlanText::partLabel(1), QStringLiteral("PART ONE"));
    EXPECT_EQ(PlanText::partLabel(12), QStringLiteral("PART TWELVE"));
    EXPECT_EQ(PlanText::partLabel(21), QStringLiteral("PART 21"));
    EXPECT_EQ(PlanText::chapterLabel(3), QStringLiteral("CHAPTER 3"));
    // With no words to lose, a chapter asks "Delete?" while a scene asks for another click. Other
    // counts share one wording, which has no singular for words.
    EXPECT_EQ(PlanText::chapterDeleteLabel(0), QStringLiteral("Delete?"));
    EXPECT_EQ(PlanText::chapterDeleteLabel(12345), QStringLiteral("Delete 12,345 words?"));
    EXPECT_EQ(PlanText::sceneDeleteLabel(0), QStringLiteral("Click again to delete"));
    EXPECT_EQ(PlanText::sceneDeleteLabel(1), QStringLiteral("Delete 1 words?"));
    EXPECT_EQ(PlanText::wordsWritten(1), QStringLiteral("1 words written"));
    EXPECT_EQ(PlanText::wordsWritten(12345), QStringLiteral("12,345 words written"));
    // Only the exact lower-case names are recognised; other case, empty text and unknown names
    // show as "Idea".
    const struct {
        const char *stored;
        const char *shown;
    } statuses[] = {{"idea", "Idea"},       {"outlined", "Outlined"}, {"drafted", "Drafted"}, {"revised", "Revised"},
                    {"final", "Final"},     {"Drafted", "Idea"},      {"", "Idea"},           {"done", "Idea"}};
    for (const auto &s : statuses)
        EXPECT_EQ(PlanText::statusLabel(QString::fromLatin1(s.stored)), QString::fromLatin1(s.shown)) << s.stored;
}

TEST(PlanText, CountsOfPartsAndChapters)
{
    // By index: P1 0, A 1, P2 2, B 3, C 4, P3 5. The words go to B, 1200 + 34 = 1,234, and P2
    // reports the same sum because a part counts from its divider to the next one, here B and C.
    Project project = novel(QStringLiteral("P1,A:s1,P2,B:s2 s3,C,P3"));
    project.chapters[3].scenes[0].words = 1200;
    project.chapters[3].scenes[1].words = 34;
    EXPECT_EQ(PlanText::partCounts(project, QStringLiteral("P1")), QStringLiteral("1 chapter · 0 words"));
    EXPECT_EQ(PlanText::partCounts(project, QStringLiteral("P2")), QStringLiteral("2 chapters · 1,234 words"));
    EXPECT_EQ(PlanText::partCounts(project, QStringLiteral("P3")), QStringLiteral("0 chapters · 0 words"));
    EXPECT_EQ(PlanText::chapterCounts(project.chapters[1]), QStringLiteral("1 scene · 0 words"));
    EXPECT_EQ(PlanText::chapterCounts(project.chapters[3]), QStringLiteral("2 scenes · 1,234 words"));
    EXPECT_EQ(PlanText::chapterCounts(project.chapters[4]), QStringLiteral("0 scenes · 0 words"));
}

TEST(PlanText, ScenePayloadNeedsTheExactPrefix)
{
    EXPECT_EQ(PlanText::scenePayload(QStringLiteral("s3")), QStringLiteral("kr-scene:s3"));
    EXPECT_EQ(PlanText::sceneFromPayload(QStringLiteral("kr-scene:s3")), QStringLiteral("s3"));
    // A bare prefix gives a present but empty id, which differs from the absent result for text
    // that is no payload at all.
    EXPECT_EQ(PlanText::sceneFromPayload(QStringLiteral("kr-scene:")), QString());
    // The rest after the prefix is kept as it is, spaces included, while the prefix itself must
    // match in case and stand at the very start.
    EXPECT_EQ(PlanText::sceneFromPayload(QStringLiteral("kr-scene: s3 ")), QStringLiteral(" s3 "));
    EXPECT_FALSE(PlanText::sceneFromPayload(QStringLiteral("KR-SCENE:s3")));
    EXPECT_FALSE(PlanText::sceneFromPayload(QStringLiteral("s3")));
    EXPECT_FALSE(PlanText::sceneFromPayload(QStringLiteral(" kr-scene:s3")));
}

TEST(PlanText, MovedToNamesTheChapterOrItsPlaceCountingDividers)
{
    // A has no title and is the second entry counting the divider P1, hence "chapter 2". B has a
    // title, so its place is not mentioned.
    Project project = novel(QStringLiteral("P1,A,B"));
    project.chapters[2].title = QStringLiteral("The Harbour");
    EXPECT_EQ(PlanText::movedTo(project, QStringLiteral("A")), QStringLiteral("Moved to chapter 2"));
    EXPECT_EQ(PlanText::movedTo(project, QStringLiteral("B")), QStringLiteral("Moved to The Harbour"));
}
