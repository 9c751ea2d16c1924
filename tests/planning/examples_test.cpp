/*
 * Checks the novels that Examples::newProject() makes from a title, a template id and an author.
 * The tests compare the outline of each template with a table, then cover unknown ids, titles and
 * authors with spaces, and the state of everything a new novel leaves empty. The clock is pinned
 * by the fixture so that the creation time can be compared exactly.
 */
#include "model/examples.h"
#include "platform/clock.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ink;

namespace {

class Templates : public ::testing::Test
{
protected:
    static constexpr qint64 now = 1741300000000;
    void SetUp() override { Clock::setForTesting([] { return now; }); }
    // Gives the real clock back, since the override applies to the whole process.
    void TearDown() override { Clock::setForTesting({}); }
};

// With sceneCounts() below, flattens the outline into a plain list, so one comparison covers
// number, order and content and prints both sides when it fails.
QStringList chapterTitles(const Project &p)
{
    QStringList titles;
    for (const Chapter &c : p.chapters)
        titles.append(c.title);
    return titles;
}

QList<qsizetype> sceneCounts(const Project &p)
{
    QList<qsizetype> counts;
    for (const Chapter &c : p.chapters)
        counts.append(c.scenes.size());
    return counts;
}

} // namespace

TEST_F(Templates, ThreeActNovelWithoutATitle)
{
    // An empty title gets a default name, whereas an empty author is left empty.
    const Project p = Examples::newProject("", "three", "");
    EXPECT_EQ(p.title, "Untitled Novel");
    EXPECT_EQ(p.author, "");
    EXPECT_EQ(chapterTitles(p),
              QStringList({"Act One: Setup", "Act Two: Confrontation", "Act Three: Resolution"}));
    EXPECT_EQ(sceneCounts(p), QList<qsizetype>({4, 4, 3}));
    const Scene first = p.chapters[0].scenes[0];
    EXPECT_EQ(first.title, "Opening image");
    EXPECT_EQ(first.synopsis, "Show the hero's ordinary world and what's missing from it.");
    EXPECT_EQ(p.chapters[2].scenes[2].title, "Final image");
}

TEST_F(Templates, EachTemplateHasItsOutline)
{
    // Rows stand in the order of Examples::templates(), because both are read with the same index.
    // withSynopsis counts the scenes that come with a synopsis: all 11 of the three-act outline,
    // but 4 of the mystery's 10.
    const struct {
        const char *id;
        const char *name;
        QList<qsizetype> scenes;
        int withSynopsis;
        const char *lastScene;
    } cases[] = {
        {"blank", "Blank novel", {1}, 0, "Opening"},
        {"three", "Three-act outline", {4, 4, 3}, 11, "Final image"},
        {"journey", "Hero's journey", {5, 4, 3}, 0, "Return with the elixir"},
        {"mystery", "Mystery", {3, 4, 3}, 4, "Aftermath"},
    };
    // Fatal, as the loop below would otherwise read past the end of a shorter list.
    ASSERT_EQ(Examples::templates().size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.id);
        const Examples::Template &t = Examples::templates()[i];
        EXPECT_EQ(t.id, c.id);
        EXPECT_EQ(t.name, c.name);
        const Project p = Examples::newProject("Book", c.id, "Ann");
        EXPECT_EQ(sceneCounts(p), c.scenes);
        // The count the template states must agree with the scenes really built from it.
        EXPECT_EQ(t.sceneCount(), p.allScenes().size());
        int synopses = 0;
        for (const Scene &s : p.allScenes())
            synopses += s.synopsis.isEmpty() ? 0 : 1;
        EXPECT_EQ(synopses, c.withSynopsis);
        EXPECT_EQ(p.allScenes().last().title, c.lastScene);
        // Every part of these outlines is an ordinary chapter, so filtering for chapters drops
        // none.
        EXPECT_EQ(p.chaptersOnly().size(), p.chapters.size());
    }
}

TEST_F(Templates, UnknownIdsFallBackToTheBlankOutline)
{
    // Ids are matched exactly: "Three" differs from a real id only in case, yet it gets the single
    // opening scene and not the three acts.
    for (const char *id : {"Three", "", " blank", "nonsense"}) {
        SCOPED_TRACE(id);
        const Project p = Examples::newProject("Book", id, "");
        ASSERT_EQ(p.chapters.size(), 1);
        EXPECT_EQ(p.chapters[0].title, "Chapter One");
        ASSERT_EQ(p.chapters[0].scenes.size(), 1);
        EXPECT_EQ(p.chapters[0].scenes[0].title, "Opening");
        EXPECT_EQ(p.chapters[0].scenes[0].synopsis, "");
    }
}

TEST_F(Templates, TitleAndAuthorAreKeptAsGiven)
{
    // A space is not an empty title, so the default name does not step in, and nothing is trimmed.
    EXPECT_EQ(Examples::newProject(" ", "blank", "").title, " ");
    const Project p = Examples::newProject("  The Moor ", "blank", " Ann Ray ");
    EXPECT_EQ(p.title, "  The Moor ");
    EXPECT_EQ(p.author, " Ann Ray ");
}

TEST_F(Templates, NewNovelIsEmptyWithFreshIdentifiers)
{
    const Project p = Examples::newProject("Book", "mystery", "Ann");
    EXPECT_EQ(p.target, 80000);
    EXPECT_EQ(p.deadline, "");
    EXPECT_EQ(p.created, now);
    EXPECT_EQ(p.updated, now);
    EXPECT_TRUE(p.ideas.isEmpty());
    EXPECT_TRUE(p.characters.isEmpty());
    EXPECT_TRUE(p.relations.isEmpty());
    EXPECT_TRUE(p.log.isEmpty());
    EXPECT_TRUE(p.mapPos.isEmpty());
    EXPECT_FALSE(p.example.has_value());
    EXPECT_FALSE(p.uuid.has_value());
    EXPECT_EQ(p.totalWords(), 0);
    // Export options start out equal to a default-constructed set.
    EXPECT_EQ(p.compile, CompileOptions());
    for (const Chapter &c : p.chapters) {
        EXPECT_FALSE(c.kind.has_value());
        for (const Scene &s : c.scenes) {
            EXPECT_EQ(s.status, "idea");
            EXPECT_EQ(s.words, 0);
            EXPECT_EQ(s.text, "");
            EXPECT_EQ(s.notes, "");
            // No point of view is an unset value here, not an empty identifier.
            EXPECT_FALSE(s.povId.has_value());
            EXPECT_FALSE(s.html.has_value());
        }
    }

    // Made with the same arguments at the same pinned time, so neither of these can be what tells
    // the identifiers apart.
    const Project q = Examples::newProject("Book", "mystery", "Ann");
    QSet<QString> ids;
    for (const Project &novel : {p, q}) {
        ids.insert(novel.id);
        for (const Chapter &c : novel.chapters) {
            ids.insert(c.id);
            for (const Scene &s : c.scenes)
                ids.insert(s.id);
        }
    }
    // Each novel brings 1 identifier of its own, 3 for chapters and 3 + 4 + 3 = 10 for scenes, so
    // two novels need 28 different ones.
    EXPECT_EQ(ids.size(), 2 * (1 + 3 + 10));
}
