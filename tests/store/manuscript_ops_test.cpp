/*
 * Checks the operations that add, delete, duplicate, move and drop scenes, chapters and parts in a
 * Project. Novels are written as short texts through novel() and read back through shapeOf(), so
 * one comparison covers ids, order and nesting, but not titles or texts. Part dividers sit in the
 * same list as chapters, which is why positions count them and why moving a chapter past one
 * changes its part.
 */
#include "store/manuscript_ops.h"
#include "store/manuscript_fixture.h"

#include <gtest/gtest.h>

using namespace ink;
using ink::test::novel;
using ink::test::shapeOf;

namespace {

// A null pointer means no id at all, whereas an empty text would give an optional that holds an
// empty id.
std::optional<QString> opt(const char *s)
{
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

// The id is enough here, since shapeOf() prints nothing else of a scene.
Scene sceneNamed(const QString &id)
{
    Scene s;
    s.id = id;
    return s;
}

} // namespace

TEST(ManuscriptOps, NewSceneGoesAfterTheCurrentSceneOrToTheFocusedChapter)
{
    // sid is the current scene and focus the focused row; either may be missing.
    struct Case { const char *shape; const char *sid; const char *focus; const char *after; };
    // A current scene that exists outranks the focus: with b1 current and A focused, the new scene
    // goes to B. An unknown one such as gone counts as none, and the focused chapter takes the
    // scene at its end. With P or __book focused it goes to B, the last chapter, even when a
    // divider ends the list.
    const Case cases[] = {
        {"A(a1 a2 a3 a4 a5)", "a2", "A", "A(a1 a2 n a3 a4 a5)"},
        {"A(a1) B(b1)", nullptr, "B", "A(a1) B(b1 n)"},
        {"A(a1) B(b1) |P", nullptr, "__book", "A(a1) B(b1 n) |P"},
        {"A(a1) |P B(b1) |Q", nullptr, "P", "A(a1) |P B(b1 n) |Q"},
        {"A(a1) B(b1)", "gone", "A", "A(a1 n) B(b1)"},
        {"A(a1) B(b1)", "b1", "A", "A(a1) B(b1 n)"},
    };
    for (const Case &c : cases) {
        Project p = novel(QString::fromUtf8(c.shape));
        placeNewScene(p, sceneNamed(QStringLiteral("n")), opt(c.sid), opt(c.focus));
        EXPECT_EQ(shapeOf(p), QString::fromUtf8(c.after)) << c.shape;
    }
}

TEST(ManuscriptOps, NewSceneInANovelWithoutChaptersGetsAnUntitledChapter)
{
    // Neither novel has a chapter to take the scene. The second does have entries, but dividers
    // hold no scenes, so a chapter is added after them.
    for (const char *shape : {"", "|P1 |P2"}) {
        Project p = novel(QString::fromUtf8(shape));
        const int before = int(p.chapters.size());
        placeNewScene(p, sceneNamed(QStringLiteral("n")), std::nullopt, opt("__book"));
        ASSERT_EQ(p.chapters.size(), before + 1) << shape;
        const Chapter &added = p.chapters.last();
        EXPECT_FALSE(added.isPart());
        EXPECT_TRUE(added.title.isEmpty());
        ASSERT_EQ(added.scenes.size(), 1);
        EXPECT_EQ(added.scenes[0].id, QStringLiteral("n"));
    }
}

TEST(ManuscriptOps, NewChapterPlacement)
{
    // Positions count dividers: P1 is 0, A 1, B 2, P2 3 and C 4. The place after B is therefore 3,
    // and 5 is the end of the list.
    const Project p = novel(QStringLiteral("|P1 A(a1) B(b1) |P2 C(c1)"));
    // After the chapter of the current scene: still inside part 1.
    EXPECT_EQ(newChapterPosition(p, std::nullopt, opt("b1"), opt("P1")), 3);
    // Focus on a divider and no scene: after the last chapter of the novel.
    EXPECT_EQ(newChapterPosition(p, std::nullopt, std::nullopt, opt("P1")), 5);
    // An explicit anchor outranks the current scene: 0 gives 0 + 1, where c1 would have given 5.
    EXPECT_EQ(newChapterPosition(p, 0, opt("c1"), std::nullopt), 1);
    EXPECT_EQ(newChapterPosition(novel(QStringLiteral("|P1")), std::nullopt, std::nullopt,
                                 std::nullopt), 1);

    // Added after a part: at the end of that part, or right after an empty divider.
    const Project q = novel(QStringLiteral("|P1 A() B() |P2 |P3 C()"));
    // The result is the index of the entry to insert after, not the new position. P1 gives 2
    // because B is the last chapter of its part, while the empty P2 gives its own index, 3.
    EXPECT_EQ(addChapterAnchor(q, QStringLiteral("P1")), 2);
    EXPECT_EQ(addChapterAnchor(q, QStringLiteral("P2")), 3);
    EXPECT_EQ(addChapterAnchor(q, QStringLiteral("P3")), 5);
    EXPECT_EQ(addChapterAnchor(q, QStringLiteral("A")), 1);
    EXPECT_EQ(addChapterAnchor(q, QStringLiteral("zz")), std::nullopt);

    Project r = novel(QStringLiteral("A()"));
    Chapter x;
    x.id = QStringLiteral("X");
    // Index 9 lies far beyond the single entry, and the chapter goes to the end.
    insertChapterAt(r, 9, x);
    EXPECT_EQ(shapeOf(r), QStringLiteral("A() X()"));
}

TEST(ManuscriptOps, NewPartWrapsTheFirstTimeThenAppends)
{
    auto divider = [](const char *id) {
        Chapter d;
        d.id = QString::fromUtf8(id);
        d.kind = QStringLiteral("part");
        return d;
    };
    Chapter c;
    c.id = QStringLiteral("N");
    Project p = novel(QStringLiteral("A(a1) B()"));
    // True means that the divider was put in front of the existing chapters and the chapter passed
    // along was not used. False means that divider and chapter were both appended.
    EXPECT_TRUE(placeNewPart(p, divider("P1"), c));
    EXPECT_EQ(shapeOf(p), QStringLiteral("|P1 A(a1) B()"));
    EXPECT_FALSE(placeNewPart(p, divider("P2"), c));
    EXPECT_EQ(shapeOf(p), QStringLiteral("|P1 A(a1) B() |P2 N()"));

    // With no chapters to wrap, even the first part brings its own chapter.
    Project empty;
    EXPECT_FALSE(placeNewPart(empty, divider("P1"), c));
    EXPECT_EQ(shapeOf(empty), QStringLiteral("|P1 N()"));
}

TEST(ManuscriptOps, AddSceneToAChapterOrAfterAScene)
{
    Project p = novel(QStringLiteral("A(a1 a2) |P B()"));
    EXPECT_TRUE(addSceneAfter(p, QStringLiteral("a1"), sceneNamed(QStringLiteral("n1"))));
    EXPECT_TRUE(addSceneToChapter(p, QStringLiteral("B"), sceneNamed(QStringLiteral("n2"))));
    // A divider cannot take scenes, and zz does not exist. The shape at the end shows that the
    // refused n3 left no trace.
    EXPECT_FALSE(addSceneToChapter(p, QStringLiteral("P"), sceneNamed(QStringLiteral("n3"))));
    EXPECT_FALSE(addSceneToChapter(p, QStringLiteral("zz"), sceneNamed(QStringLiteral("n3"))));
    EXPECT_FALSE(addSceneAfter(p, QStringLiteral("zz"), sceneNamed(QStringLiteral("n3"))));
    EXPECT_EQ(shapeOf(p), QStringLiteral("A(a1 n1 a2) |P B(n2)"));
}

TEST(ManuscriptOps, DeleteCountsTheWordsThatGo)
{
    Project p = novel(QStringLiteral("|P1 A(a1 a2 a3) B(b1) |P2 C(c1)"));
    // Each repetition adds one word, so the repeat counts are the word counts expected below. a2
    // stays without text.
    ink::test::setText(p, QStringLiteral("a1"), QString(QStringLiteral("w ")).repeated(100));
    ink::test::setText(p, QStringLiteral("a3"), QString(QStringLiteral("w ")).repeated(50));
    ink::test::setText(p, QStringLiteral("b1"), QString(QStringLiteral("w ")).repeated(120));

    // chapterId names the chapter that held the deleted scene.
    Deletion d = deleteItem(p, QStringLiteral("b1"));
    EXPECT_EQ(d.kind, Deletion::Kind::Scene);
    EXPECT_EQ(d.words, 120);
    EXPECT_EQ(d.chapterId, QStringLiteral("B"));

    // The words of all its scenes are added up: 100 + 0 + 50 = 150.
    d = deleteItem(p, QStringLiteral("A"));
    EXPECT_EQ(d.kind, Deletion::Kind::Chapter);
    EXPECT_EQ(d.words, 150);

    // b1 went earlier with its 120 words, so the chapter has none left to count.
    d = deleteItem(p, QStringLiteral("B"));
    EXPECT_EQ(d.kind, Deletion::Kind::Chapter);
    EXPECT_EQ(d.words, 0);

    d = deleteItem(p, QStringLiteral("zz"));
    EXPECT_EQ(d.kind, Deletion::Kind::Nothing);
    EXPECT_EQ(shapeOf(p), QStringLiteral("|P1 |P2 C(c1)"));

    // A part divider goes alone: its chapters now belong to the part before.
    Project q = novel(QStringLiteral("|P1 A() B() |P2 C(c1)"));
    d = deleteItem(q, QStringLiteral("P2"));
    EXPECT_EQ(d.kind, Deletion::Kind::Part);
    EXPECT_EQ(shapeOf(q), QStringLiteral("|P1 A() B() C(c1)"));
}

TEST(ManuscriptOps, DuplicateInsertsATitledCopyRightAfter)
{
    Project p = novel(QStringLiteral("A(a1 a2)"));
    ink::test::setText(p, QStringLiteral("a1"), QStringLiteral("three small words"));
    p.chapters[0].scenes[0].html = QStringLiteral("<p>x</p>");
    // novel() uses the id as the title, so the title is cleared to reach the wording for untitled
    // scenes.
    p.chapters[0].scenes[1].title.clear();

    const std::optional<QString> id = duplicateScene(p, QStringLiteral("a1"));
    ASSERT_TRUE(id);
    // The reference points into the scene list, which the next duplicateScene() call changes, so
    // everything about this copy is checked before that.
    const Scene &copy = p.chapters[0].scenes[1];
    EXPECT_EQ(copy.id, *id);
    EXPECT_NE(copy.id, QStringLiteral("a1"));
    EXPECT_EQ(copy.title, QStringLiteral("a1 (copy)"));
    EXPECT_EQ(copy.text, QStringLiteral("three small words"));
    EXPECT_EQ(copy.words, 3);
    EXPECT_EQ(copy.html, p.chapters[0].scenes[0].html);

    ASSERT_TRUE(duplicateScene(p, QStringLiteral("a2")));
    // The list is now a1, its copy, a2 and the new copy, which puts the last at index 3.
    EXPECT_EQ(p.chapters[0].scenes[3].title, QStringLiteral("Untitled scene (copy)"));
    // A is the id of a chapter, and those are not duplicated here.
    EXPECT_FALSE(duplicateScene(p, QStringLiteral("A")));
}

TEST(ManuscriptOps, MoveFollowsTheTreeOfPartsChaptersAndScenes)
{
    // after is empty when the move is refused; expand names the chapter that
    // received a scene from another chapter.
    struct Case { const char *shape; const char *id; int step; const char *after; const char *expand; };
    // A scene at the edge of its chapter crosses into the neighbouring one, past any divider:
    // upwards it lands at the end, downwards at the start. A chapter changes places with the entry
    // beside it, so a step over a divider moves it to another part. A part takes its chapters
    // along and changes places with the whole part next to it; loose chapters such as X are not a
    // part, so P1 cannot move above them.
    const Case cases[] = {
        {"A(a1 a2)", "a1", 1, "A(a2 a1)", nullptr},
        {"A(a1 a2) |P B(b1 b2)", "b1", -1, "A(a1 a2 b1) |P B(b2)", "A"},
        {"A(a1) |P B(b1)", "a1", 1, "A() |P B(a1 b1)", "B"},
        {"A(a1) |P B(b1)", "b1", 1, "", nullptr},
        {"A(a1) |P B(b1)", "a1", -1, "", nullptr},
        {"|P1 A() |P2 B()", "B", -1, "|P1 A() B() |P2", nullptr},
        {"|P1 A() B()", "A", -1, "A() |P1 B()", nullptr},
        {"A() B()", "A", -1, "", nullptr},
        {"A() B()", "B", 1, "", nullptr},
        {"X() |P1 A() |P2 B() C()", "P2", -1, "X() |P2 B() C() |P1 A()", nullptr},
        {"X() |P1 A()", "P1", -1, "", nullptr},
        {"|P1 A() B() |P2 C()", "P1", 1, "|P2 C() |P1 A() B()", nullptr},
        {"|P1 A() |P2 B() |P3 C()", "P1", 1, "|P2 B() |P1 A() |P3 C()", nullptr},
        {"|P1 A() B() |P2 C()", "P2", 1, "", nullptr},
        {"A() |P1 B()", "nothing", 1, "", nullptr},
    };
    for (const Case &c : cases) {
        Project p = novel(QString::fromUtf8(c.shape));
        // The shape is kept from before the call, so a refused move can be shown to have changed
        // nothing.
        const QString before = shapeOf(p);
        // A fresh variable for each case, since a leftover value from the previous one could hide
        // a missing or unwanted result.
        std::optional<QString> expand;
        const bool moved = wMoveItem(p, QString::fromUtf8(c.id), c.step, &expand);
        const QString label = QStringLiteral("%1 / %2 %3").arg(QString::fromUtf8(c.shape),
                                                              QString::fromUtf8(c.id)).arg(c.step);
        if (QString::fromUtf8(c.after).isEmpty()) {
            EXPECT_FALSE(moved) << qPrintable(label);
            EXPECT_EQ(shapeOf(p), before) << qPrintable(label);
        } else {
            EXPECT_TRUE(moved) << qPrintable(label);
            EXPECT_EQ(shapeOf(p), QString::fromUtf8(c.after)) << qPrintable(label);
        }
        EXPECT_EQ(expand, opt(c.expand)) << qPrintable(label);
    }
}

TEST(ManuscriptOps, DropOntoEveryKindOfTarget)
{
    struct Case { const char *shape; const char *dragged; const char *target; WDrop at; const char *after; const char *expand; };
    // Into acts like Above on a scene or chapter target, except for a scene dropped on a chapter
    // row. expand follows the row and not the change of chapter: dropping x on y leaves it empty
    // although x moves from A to B, while dropping x on its own chapter A still names A.
    const Case cases[] = {
        // A scene onto a scene: before it, or right after it when below.
        {"A(x) B(y z)", "x", "y", WDrop::Below, "A() B(y x z)", nullptr},
        {"A(x) B(y z)", "x", "y", WDrop::Above, "A() B(x y z)", nullptr},
        {"A(x) B(y z)", "x", "z", WDrop::Into, "A() B(y x z)", nullptr},
        {"A(x y z)", "x", "z", WDrop::Below, "A(y z x)", nullptr},
        // A scene onto a chapter row: at its end whatever the position, opened.
        {"A(x) B(y z)", "x", "B", WDrop::Above, "A() B(y z x)", "B"},
        {"A(x) B(y z)", "x", "B", WDrop::Below, "A() B(y z x)", "B"},
        {"A(x) B(y z)", "x", "B", WDrop::Into, "A() B(y z x)", "B"},
        {"A(x y)", "x", "A", WDrop::Into, "A(y x)", "A"},
        // A scene onto a part divider, the book row or nothing: refused.
        {"A(x) |P B()", "x", "P", WDrop::Into, "", nullptr},
        {"A(x) |P B()", "x", "__book", WDrop::Into, "", nullptr},
        {"A(x)", "x", "x", WDrop::Below, "", nullptr},
        // A chapter onto a divider or a chapter: before it, after it when below.
        {"|P1 A() B() |P2 C()", "A", "P2", WDrop::Below, "|P1 B() |P2 A() C()", nullptr},
        {"|P1 A() B() |P2 C()", "C", "P2", WDrop::Above, "|P1 A() B() C() |P2", nullptr},
        {"|P1 A() B() |P2 C()", "C", "A", WDrop::Into, "|P1 C() A() B() |P2", nullptr},
        {"|P1 A() B() |P2 C()", "A", "C", WDrop::Below, "|P1 B() |P2 C() A()", nullptr},
        // A chapter onto a scene, a part dragged at all, a row onto itself: refused.
        {"A(x) B()", "B", "x", WDrop::Below, "", nullptr},
        {"|P1 A() |P2 B()", "P2", "A", WDrop::Above, "", nullptr},
        {"A() B()", "A", "A", WDrop::Below, "", nullptr},
        {"A() B()", "zz", "A", WDrop::Below, "", nullptr},
    };
    for (const Case &c : cases) {
        // The novel is const because wDropChapters() returns a new chapter list, or nothing when
        // it refuses the drop.
        const Project p = novel(QString::fromUtf8(c.shape));
        std::optional<QString> expand;
        const auto after = wDropChapters(p, QString::fromUtf8(c.dragged),
                                         QString::fromUtf8(c.target), c.at, &expand);
        const QString label = QStringLiteral("%1 / %2 on %3").arg(
            QString::fromUtf8(c.shape), QString::fromUtf8(c.dragged), QString::fromUtf8(c.target));
        if (QString::fromUtf8(c.after).isEmpty()) {
            EXPECT_FALSE(after) << qPrintable(label);
        } else {
            ASSERT_TRUE(after) << qPrintable(label);
            // shapeOf() needs a whole Project, so the returned chapters are put into a copy.
            Project q = p;
            q.chapters = *after;
            EXPECT_EQ(shapeOf(q), QString::fromUtf8(c.after)) << qPrintable(label);
        }
        // Checked for refused drops as well, which must not name a chapter to open.
        EXPECT_EQ(expand, opt(c.expand)) << qPrintable(label);
    }
}
