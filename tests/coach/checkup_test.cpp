/*
 * Runs Checkup::run on projects built in memory and compares the rows, the act and the pct it
 * returns. The helpers build a project from word counts or a cast, then flatten the rows to "ok "
 * or "no " plus the title, so one list comparison covers state, wording and order. Several tests
 * pick rows by position, so adding or moving a row in Checkup::run shifts what they read.
 */
#include "coach/checkup.h"

#include <QSet>
#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;

namespace {

Project blank()
{
    Project project;
    project.logline.clear();
    return project;
}

// Chapters of the given word counts, one scene each; a part divider first.
Project withChapters(const QList<qint64> &words)
{
    Project project = blank();
    Chapter part;
    part.kind = QStringLiteral("part");
    // The divider takes index 0, so the first written chapter is chapters[1]. It must stay out of
    // the counts: eight word counts have to give "8 chapters", and "Chapter 3" means the third
    // word count.
    project.chapters << part;
    for (qint64 w : words) {
        Chapter chapter;
        Scene scene;
        scene.words = w;
        // Filled in so that the synopsis row passes unless a test clears it.
        scene.synopsis = QStringLiteral("s");
        chapter.scenes << scene;
        project.chapters << chapter;
    }
    return project;
}

StoryCharacter person(const QString &name, const QString &role, const QMap<QString, QString> &info = {})
{
    StoryCharacter c;
    c.name = name;
    c.role = role;
    c.info = info;
    return c;
}

QStringList titles(const Checkup::Result &result)
{
    QStringList list;
    for (const auto &item : result.checks)
        list << (item.ok ? "ok " : "no ") + item.title;
    return list;
}

// The pointer points into result.checks, so the result must be a named variable that outlives it,
// not a temporary. It is null when no title matches, which is why callers assert first.
const Checkup::Item *find(const Checkup::Result &result, const QString &start)
{
    for (const auto &item : result.checks)
        if (item.title.startsWith(start))
            return &item;
    return nullptr;
}

} // namespace

TEST(Checkup, EmptyProject)
{
    const Checkup::Result result = Checkup::run(blank());
    EXPECT_EQ(titles(result), QStringList({"no No logline yet", "no No synopsis yet", "no No protagonist yet",
                                           "no No antagonist yet", "no 0 chapters, 0 scenes planned"}));
    EXPECT_EQ(result.act.title, "The opening");
    EXPECT_EQ(result.act.guide, "beginnings");
    EXPECT_EQ(result.pct, 0.0);
    EXPECT_EQ(result.checks[0].action, Checkup::Action::goTo(AppView::desk));
    EXPECT_EQ(result.checks[2].action, Checkup::Action::goTo(AppView::chars));
    EXPECT_EQ(result.checks[4].actionLabel, "Open Plan");
    // Two runs of five rows give ten ids only if ids differ both within a run and between runs, so
    // an id can't be used to match a row with its counterpart from an earlier run.
    QSet<QUuid> ids;
    for (const auto &item : result.checks)
        ids << item.id;
    for (const auto &item : Checkup::run(blank()).checks)
        ids << item.id;
    EXPECT_EQ(ids.size(), 10);
}

TEST(Checkup, PlanCountsAndSynopses)
{
    Project one = withChapters({0});
    one.chapters[1].scenes[0].synopsis.clear();
    // Skips the logline, synopsis, protagonist and antagonist rows, which come first and take one
    // place each here because the cast is empty.
    EXPECT_EQ(titles(Checkup::run(one)).mid(4),
              QStringList({"no 1 chapter, 1 scene planned", "no 1 scene without a synopsis"}));

    Project full = withChapters({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(titles(Checkup::run(full)).mid(4),
              QStringList({"ok 8 chapters, 8 scenes planned", "ok Every scene has a synopsis"}));
    full.chapters[2].scenes[0].synopsis.clear();
    full.chapters[5].scenes[0].synopsis.clear();
    EXPECT_EQ(titles(Checkup::run(full))[5], "no 2 scenes without a synopsis");
}

TEST(Checkup, Characters)
{
    struct Case {
        QList<StoryCharacter> cast;
        QStringList expected; // rows 3 to 5 and the relation row, when shown
    };
    const QMap<QString, QString> whole{{"want", "w"}, {"need", "n"}, {"flaw", "f"}, {"arc", "a"}};
    // Roles match by exact case, so "protagonist" doesn't count. With two protagonists the first
    // one, Ada, is reported. An empty "flaw" is as missing as an absent "need", and "fear" is
    // ignored. A cast of one gets no relation row, and five loners are cut to the first three
    // names.
    const QList<Case> cases{
        {{person("Ada", "protagonist")}, {"no No protagonist yet", "no No antagonist yet"}},
        {{person("", "Protagonist", whole)},
         {"ok Your protagonist is your protagonist", "ok Your protagonist's want, need, flaw and arc are set",
          "no No antagonist yet"}},
        {{person("Ada", "Protagonist", {{"want", "w"}, {"flaw", ""}, {"fear", "x"}}), person("Bo", "Protagonist"),
          person("Cy", "Antagonist")},
         {"ok Ada is your protagonist", "no Ada is missing: need, flaw, arc", "ok There's an antagonist",
          "no Ada, Bo, Cy have no relationships yet"}},
        {{person("A", "x"), person("", "x"), person("C", "x"), person("D", "x"), person("E", "x")},
         {"no No protagonist yet", "no No antagonist yet", "no A, Unnamed, C have no relationships yet"}},
    };
    for (const Case &c : cases) {
        Project project = blank();
        project.characters = c.cast;
        QStringList rows = titles(Checkup::run(project));
        // The plan row appears in these results too but isn't under test; with it gone, mid(2)
        // drops the logline and synopsis rows.
        rows.removeIf([](const QString &row) { return row.endsWith(" planned"); });
        EXPECT_EQ(rows.mid(2), c.expected);
    }
}

TEST(Checkup, RelationsAndActions)
{
    Project project = blank();
    project.characters = {person("Ada", "Protagonist", {{"want", "w"}}), person("Bo", "x"), person("Cy", "x")};
    Relation relation;
    relation.a = project.characters[0].id;
    relation.b = project.characters[1].id;
    project.relations = {relation};
    const Checkup::Result result = Checkup::run(project);
    // One relation has to cover both its ends: if Bo still counted as alone, the title would start
    // with "Bo, Cy have" and nothing would be found.
    const Checkup::Item *lonely = find(result, "Cy has");
    ASSERT_TRUE(lonely);
    EXPECT_EQ(lonely->title, "Cy has no relationships yet");
    EXPECT_EQ(lonely->action, Checkup::Action::map());
    const Checkup::Item *profile = find(result, "Ada is missing");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->action, Checkup::Action::character(project.characters[0].id));
    EXPECT_EQ(profile->actionLabel, "Fill it in");
}

TEST(Checkup, ChapterBalance)
{
    struct Case {
        QList<qint64> words;
        QString row; // empty: no balance row
    };
    // Ratio alone doesn't decide: 6000 beside 1000s is flagged, yet 900 beside 100s, a bigger
    // ratio, passes as balanced. Chapters without words don't count, so {1000, 0, 6000} leaves
    // two, too few for a balance row, just like {1000, 6000}.
    const QList<Case> cases{
        {{1000, 1000, 6000}, "no Chapter 3 is much longer than the rest"},
        {{100, 100, 900}, "ok Chapter lengths look balanced"},
        {{1000, 0, 6000}, ""},
        {{1000, 6000}, ""},
        {{6000, 1000, 1000, 1000}, "no Chapter 1 is much longer than the rest"},
        {{1000, 1000, 1000}, "ok Chapter lengths look balanced"},
    };
    for (const Case &c : cases) {
        const QStringList rows = titles(Checkup::run(withChapters(c.words)));
        // The capital C matters: the plan row says "chapters" in lower case, so a match means the
        // last row is the balance row. Otherwise the empty string stands for no row.
        const bool hasRow = rows.last().contains("Chapter");
        EXPECT_EQ(hasRow ? rows.last() : QString(), c.row);
    }
}

TEST(Checkup, Stages)
{
    struct Case {
        qint64 words;
        qint64 target;
        QString stage;
        QString guide;
        double pct;
    };
    // pct is a fraction and isn't capped, so 200 of 100 gives 2.0. Exactly 25 of 100 already
    // belongs to the middle. A target of zero or less acts as 1, so 3 words against -5 give 3.0.
    const QList<Case> cases{
        {0, 100, "The opening", "beginnings", 0},
        {12, 100, "Late Act One", "beginnings", 0.12},
        {25, 100, "The first half of the middle", "middles", 0.25},
        {74, 100, "The second half of the middle", "middles", 0.74},
        {99, 100, "The ending", "endings", 0.99},
        {200, 100, "Past your word goal", "endings", 2.0},
        {1, 0, "Past your word goal", "endings", 1.0},
        {3, -5, "Past your word goal", "endings", 3.0},
    };
    for (const Case &c : cases) {
        Project project = withChapters({c.words});
        project.target = c.target;
        const Checkup::Result result = Checkup::run(project);
        EXPECT_EQ(result.act.title, c.stage) << c.words;
        EXPECT_EQ(result.act.guide, c.guide);
        EXPECT_DOUBLE_EQ(result.pct, c.pct);
    }
    EXPECT_EQ(Checkup::run(blank()).act.advice,
              QString::fromUtf8("Hook the reader, show the ordinary world, and land the inciting incident by about "
                                "10–12%."));
}
