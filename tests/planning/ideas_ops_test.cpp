/*
 * Checks the functions behind the ideas page without showing a widget: filtering and ordering
 * ideas, counting tags, editing a project's ideas and turning an idea into a scene card. The tests
 * build their data in memory with short fixed ids and times, call the functions, and compare
 * results that small helpers flatten into one comma-separated string, so a failed list check
 * prints the whole order. Tables hold the cases, and the row's own text is streamed into a failure
 * to tell which row broke.
 */
#include <gtest/gtest.h>

#include "planning/idea_ops.h"
#include "planning/idea_tag_memo.h"
#include "planning/ideas_filter.h"
#include "planning/plan_shape.h"
#include "support/qt_print.h"

using namespace ink;

namespace {

// The id and time are overwritten with fixed values so that expected orders can be written down.
// Leaving out the last argument gives an idea whose pin was never set, which is a different state
// from false.
Idea idea(const QString &id, const QString &text, qint64 created, std::optional<bool> pinned = std::nullopt)
{
    Idea out(text);
    out.id = id;
    out.created = created;
    out.pinned = pinned;
    return out;
}

QString ids(const QList<Idea> &ideas)
{
    QStringList out;
    for (const Idea &i : ideas)
        out.append(i.id);
    return out.join(QLatin1Char(','));
}

// Keeps the order it is given, so one comparison checks both the counts and the sorting.
QString chips(const QList<IdeasFilter::TagCount> &tags)
{
    QStringList out;
    for (const IdeasFilter::TagCount &t : tags)
        out.append(QStringLiteral("%1=%2").arg(t.tag).arg(t.count));
    return out.join(QLatin1Char(','));
}

} // namespace

TEST(IdeasFilter, VisibleListFollowsTagSearchAndOrder)
{
    // c holds PLOT without a number sign: the search for PLOT finds it, the tag plot does not. e
    // and f share the time 50, one unpinned and one never pinned, to show that those two states
    // sort alike.
    const QList<Idea> ideas{
        idea("a", "The #Plot thickens", 10),
        idea("b", "more #plot here", 30),
        idea("c", "a #Twist in PLOT", 20, true),
        idea("d", "no tags, no number sign", 40),
        idea("e", "same time as f #x", 50, false),
        idea("f", "same time as e #x", 50),
    };
    const struct {
        const char *tag;
        const char *query;
        const char *shown;
    } cases[] = {
        {"", "", "c,e,f,d,b,a"},       // pinned, then newest; equal times keep stored order
        {"plot", "", "b,a"},           // #Plot and #plot are one tag
        {"", "PLOT", "c,b,a"},         // any case, tags included
        {"", "#", "c,e,f,b,a"},        // the number sign alone: every idea holding one
        {"", " ", "c,e,f,d,b,a"},      // a space: every text with a space
        {"twist", "plot", "c"},
        {"gone", "", ""},              // a tag no idea carries lists nothing
        {"x", "", "e,f"},
    };
    // Read afresh, and through one memo kept from case to case as the page keeps it.
    IdeaTagMemo memo;
    for (const auto &c : cases) {
        EXPECT_EQ(ids(IdeasFilter::visible(ideas, QString::fromLatin1(c.tag), QString::fromLatin1(c.query))),
                  QString::fromLatin1(c.shown))
            << c.tag << " / " << c.query;
        // The memo has already seen the same ideas in earlier rows, so this also checks that
        // remembered tags do not change an answer.
        EXPECT_EQ(ids(IdeasFilter::visible(ideas, QString::fromLatin1(c.tag), QString::fromLatin1(c.query), &memo)),
                  QString::fromLatin1(c.shown))
            << c.tag << " / " << c.query << " (memo)";
    }
    // An idea edited since it was read is searched and sorted by its new text.
    QList<Idea> edited = ideas;
    // The id and time stay as they were. An answer remembered for the id alone would still use the
    // old text and leave d out.
    edited[3].text = QStringLiteral("now a #Plot too");
    EXPECT_EQ(ids(IdeasFilter::visible(edited, QString(), QStringLiteral("PLOT"), &memo)), QStringLiteral("c,d,b,a"));
    EXPECT_EQ(ids(IdeasFilter::visible(edited, QStringLiteral("plot"), QString(), &memo)), QStringLiteral("d,b,a"));

    // The full list goes in here, not the filtered one: ideas that exist but are hidden get
    // another message than no ideas at all.
    EXPECT_EQ(IdeasFilter::emptyText(ideas), QStringLiteral("No ideas match that filter."));
    EXPECT_EQ(IdeasFilter::emptyText({}), QStringLiteral("Your notebook is empty. Type your first idea above."));
}

TEST(IdeasFilter, ChipsCountIdeasByTagThenFirstAppearance)
{
    const QList<Idea> ideas{
        idea("a", "#beta #alpha", 1),
        idea("b", "#Alpha and #alpha again, #gamma", 2),
        idea("c", "#gamma #delta", 3),
    };
    // The second idea names alpha twice, in two spellings, and still adds one: ideas a and b make
    // 2. Gamma also reaches 2 but is met later, so it follows alpha.
    EXPECT_EQ(chips(IdeasFilter::tags(ideas)), QStringLiteral("alpha=2,gamma=2,beta=1,delta=1"));
    EXPECT_TRUE(IdeasFilter::tags({}).isEmpty());
}

TEST(IdeaOps, CaptureTrimsAndRefusesBlankText)
{
    EXPECT_FALSE(IdeaOps::captured(QStringLiteral("  \n\t \n")));
    // Only the outer white space goes; the line break inside the text stays.
    EXPECT_EQ(IdeaOps::captured(QStringLiteral("  What if\nshe stays?\n\n")), QStringLiteral("What if\nshe stays?"));
    Project project;
    IdeaOps::add(project, QStringLiteral("one"));
    ASSERT_EQ(project.ideas.size(), 1);
    EXPECT_EQ(project.ideas[0].text, QStringLiteral("one"));
    // This asks whether a value is present, so a new idea must have no pin state; a stored false
    // would fail.
    EXPECT_FALSE(project.ideas[0].pinned);
}

TEST(IdeaOps, PinTextAndRemoveFindTheIdeaById)
{
    Project project;
    project.ideas = {idea("a", "first", 1), idea("b", "second", 2)};
    IdeaOps::togglePin(project, QStringLiteral("a"));
    EXPECT_EQ(project.ideas[0].pinned, std::optional<bool>(true));
    IdeaOps::togglePin(project, QStringLiteral("a"));
    // The second toggle leaves false behind, not the unset state the idea began with.
    EXPECT_EQ(project.ideas[0].pinned, std::optional<bool>(false));
    IdeaOps::setText(project, QStringLiteral("b"), QStringLiteral("changed"));
    // An unknown id must change nothing and must not fail.
    IdeaOps::setText(project, QStringLiteral("zz"), QStringLiteral("nothing"));
    EXPECT_EQ(project.ideas[1].text, QStringLiteral("changed"));
    IdeaOps::remove(project, QStringLiteral("a"));
    IdeaOps::remove(project, QStringLiteral("zz"));
    EXPECT_EQ(ids(project.ideas), QStringLiteral("b"));
}

// A title ends before the first full stop, question mark or exclamation mark, so a text that
// starts with one gives an empty title. Without a mark the cut comes at 60 characters as a reader
// sees them: 70 accented letters of two code units each keep 60 whole pairs, 120 units, and no
// accent loses its letter.
TEST(IdeaOps, SceneTitles)
{
    const QString eighty = QStringLiteral("x").repeated(80);
    const struct {
        QString clean;
        QString title;
    } cases[] = {
        {QStringLiteral("First one. Second one."), QStringLiteral("First one")},
        {QStringLiteral("Why? Because."), QStringLiteral("Why")},
        {QStringLiteral("Stop! Now"), QStringLiteral("Stop")},
        {QStringLiteral(".starts with a stop"), QString()},
        {eighty, QStringLiteral("x").repeated(60)},
        {QStringLiteral("e\u0301").repeated(70), QStringLiteral("e\u0301").repeated(60)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IdeaOps::sceneTitle(c.clean), c.title) << c.clean.toStdString();
}

// The last C entry takes the scene even when a P entry follows it: in "P1,C1,C2,P2" that is index
// 2, and the returned number 2 counts the C entries alone. With no C entry a new one is added at
// the end, so "P1" grows to two entries.
TEST(IdeaOps, ToSceneFindsTheLastChapterOrMakesOne)
{
    const struct {
        const char *shape;
        int number;
        const char *after;
        int targetIndex;
    } cases[] = {
        {"P1", 1, "P1,new", 1},
        {"", 1, "new", 0},
        {"P1,C1,C2,P2", 2, "P1,C1,C2,P2", 2},
        {"C1,P1", 1, "C1,P1", 0},
    };
    for (const auto &c : cases) {
        Project project;
        project.chapters = test::planChapters(QString::fromLatin1(c.shape));
        const qsizetype before = project.chapters.size();
        EXPECT_EQ(IdeaOps::toScene(project, QStringLiteral("#x First one. Second one.")), c.number) << c.shape;
        const Chapter &target = project.chapters[c.targetIndex];
        ASSERT_EQ(target.scenes.size(), 1) << c.shape;
        // Only the length is compared, so "P1,new" stands for two entries whatever they are
        // called.
        EXPECT_EQ(project.chapters.size(), QString::fromLatin1(c.after).split(QLatin1Char(',')).size());
        EXPECT_GE(project.chapters.size(), before);
        const Scene &scene = target.scenes[0];
        // The tag goes before the title is cut: "#x First one. Second one." becomes "First one.
        // Second one." and then "First one".
        EXPECT_EQ(scene.title, QStringLiteral("First one"));
        EXPECT_EQ(scene.synopsis, QStringLiteral("First one. Second one."));
        EXPECT_EQ(scene.status, QStringLiteral("idea"));
        EXPECT_TRUE(scene.text.isEmpty() && scene.words == 0 && !scene.povId && !scene.html);
    }
    Project tagsOnly;
    tagsOnly.chapters = test::planChapters(QStringLiteral("C1"));
    IdeaOps::toScene(tagsOnly, QStringLiteral("#only #tags"));
    // Tags alone leave no words, yet the scene is still made, with both fields empty.
    EXPECT_TRUE(tagsOnly.chapters[0].scenes[0].title.isEmpty());
    EXPECT_TRUE(tagsOnly.chapters[0].scenes[0].synopsis.isEmpty());
    EXPECT_EQ(IdeaOps::toSceneToast(2), QStringLiteral("Added a scene card to Chapter 2 in Plan"));
}
