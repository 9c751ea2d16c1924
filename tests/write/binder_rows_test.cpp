/*
 * Checks the binder's logic as plain functions on a Project, without a widget: the flat list of
 * rows, the texts made from it, the menu of each kind, and the drag state. Parts and chapters
 * stand in one list, so a part holds the chapters that follow it up to the next part, and chapter
 * numbers run on across parts. Projects are written as short strings, in which "|P" is a part and
 * "A(a1 a2)" a chapter with its scenes. A drag goes through start, update over a row, then perform
 * or end.
 */
#include "write/binder_drag.h"
#include "write/binder_menu.h"
#include "write/binder_rows.h"
#include "store/manuscript_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;
using ink::test::novel;
using K = BinderRow::Kind;

namespace {

// "id:depth:label" per row, the collapse map as "id id …".
QString layout(const Project &p, const QString &collapsedIds = {})
{
    // Ids in the list map to true and others are absent. Skipping empty pieces makes an empty
    // string an empty map rather than one with an empty id.
    QMap<QString, bool> collapsed;
    for (const QString &id : collapsedIds.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        collapsed.insert(id, true);
    QStringList out;
    for (const BinderRow &row : binderRows(p, collapsed))
        out << QStringLiteral("%1:%2:%3").arg(row.id).arg(row.depth).arg(binderRowText(row));
    return out.join(QStringLiteral(" | "));
}

BinderRow rowOf(const Project &p, const QString &id)
{
    for (const BinderRow &row : binderRows(p, {}))
        if (row.id == id)
            return row;
    ADD_FAILURE() << "no row " << id.toStdString();
    return {};
}

} // namespace

TEST(BinderRows, DepthsLabelsAndCollapsing)
{
    // In the chapter list P is at index 1 and Q at 4, so B, C and D at 2, 3 and 5 are chapters 2,
    // 3 and 4. Scenes are one deeper than their chapter, which is at depth 0 when loose and 1
    // inside a part.
    Project p = novel(QStringLiteral("A(a1 a2) |P B() C(c1) |Q D(d1)"));
    p.title = QStringLiteral("Ink");
    p.chapters[0].title = QStringLiteral("Dawn");
    p.chapters[2].title = QString(); // B untitled
    p.chapters[1].title = QStringLiteral("The Road");
    p.chapters[3].title = QStringLiteral("Cove");
    for (Chapter &c : p.chapters)
        for (Scene &s : c.scenes)
            if (s.id == QLatin1String("c1"))
                s.title.clear();

    // The expected text is the whole layout, so a row too many, a wrong order or a wrong depth
    // fails the case.
    const struct {
        const char *collapsed;
        const char *expected;
    } cases[] = {
        {"",
         "__book:0:Ink | A:0:1. Dawn | a1:1:a1 | a2:1:a2 | P:0:PART ONE \u00B7 The Road | B:1:Chapter 2 | "
         "C:1:3. Cove | c1:2:Untitled scene | Q:0:PART TWO | D:1:Chapter 4 | d1:2:d1"},
        // A collapsed part hides its chapters and their scenes, never itself or loose chapters.
        {"P", "__book:0:Ink | A:0:1. Dawn | a1:1:a1 | a2:1:a2 | P:0:PART ONE \u00B7 The Road | Q:0:PART TWO | "
              "D:1:Chapter 4 | d1:2:d1"},
        // A chapter collapsed inside a collapsed part stays collapsed once the part opens.
        {"C A", "__book:0:Ink | A:0:1. Dawn | P:0:PART ONE \u00B7 The Road | B:1:Chapter 2 | C:1:3. Cove | "
                "Q:0:PART TWO | D:1:Chapter 4 | d1:2:d1"},
        // Collapsing an empty chapter or a part with nothing after it changes nothing; stale ids are ignored.
        {"B gone", "__book:0:Ink | A:0:1. Dawn | a1:1:a1 | a2:1:a2 | P:0:PART ONE \u00B7 The Road | "
                   "B:1:Chapter 2 | C:1:3. Cove | c1:2:Untitled scene | Q:0:PART TWO | D:1:Chapter 4 | d1:2:d1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout(p, QString::fromUtf8(c.collapsed)), QString::fromUtf8(c.expected)) << c.collapsed;
}

TEST(BinderRows, NumbersAndTitlesAtTheEdges)
{
    // [chapter, part, untitled chapter without scenes, chapter]
    Project p = novel(QStringLiteral("A(a1) |P B() C(c1)"));
    // chapters[1] is the part, while the rows also count the book and the scenes: book, A, a1, P,
    // B, C, c1. So rows[3] is the part and rows[4] is B.
    p.chapters[1].title = QStringLiteral("Start");
    p.chapters[2].title.clear();
    const QList<BinderRow> rows = binderRows(p, {});
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[4].label, QStringLiteral("Chapter 2"));
    EXPECT_FALSE(rows[4].hasChildren);
    EXPECT_EQ(binderRowText(rows[3]), QStringLiteral("PART ONE \u00B7 Start"));
    EXPECT_TRUE(rows[3].hasChildren);

    Project empty;
    // An empty title gives way to "Manuscript"; a single blank counts as a title and is kept.
    empty.title.clear();
    EXPECT_EQ(layout(empty), QStringLiteral("__book:0:Manuscript"));
    empty.title = QStringLiteral(" ");
    EXPECT_EQ(layout(empty), QStringLiteral("__book:0: "));

    // A kind of another case is a chapter; a part at the very end still has children.
    Project odd = novel(QStringLiteral("A(a1) |Z"));
    odd.chapters[0].kind = QStringLiteral("Part");
    odd.chapters[0].scenes[0].status = QStringLiteral("someday");
    const QList<BinderRow> oddRows = binderRows(odd, {});
    EXPECT_EQ(oddRows[1].kind, K::chapter);
    EXPECT_EQ(oddRows[2].status, QStringLiteral("someday"));
    EXPECT_TRUE(oddRows[3].hasChildren);

    // 21 parts: the last reads in digits.
    Project many;
    // Each round appends one part without chapters, so the last row is the 21st part.
    for (int i = 0; i < 21; ++i)
        many.chapters.append(novel(QStringLiteral("|P%1").arg(i)).chapters);
    EXPECT_EQ(binderRowText(binderRows(many, {}).last()), QStringLiteral("PART 21"));
}

TEST(BinderRows, KindsTooltipsAndDeleteTitles)
{
    // Names are matched with their case, and a name that does not match gives no kind rather than
    // a default one.
    EXPECT_EQ(BinderRow::kindNamed(QStringLiteral("chapter")), K::chapter);
    EXPECT_EQ(BinderRow::kindNamed(QStringLiteral("Chapter")), std::nullopt);
    EXPECT_EQ(binderTooltip({QStringLiteral("__book"), K::book}), QStringLiteral("The whole manuscript as one page"));
    EXPECT_EQ(binderTooltip({QStringLiteral("P"), K::part}),
              QStringLiteral("Click to write the whole part as one page. Double-click to rename."));
    EXPECT_EQ(binderTooltip({QStringLiteral("s"), K::scene}),
              QStringLiteral("Click to write this scene. Double-click to rename."));

    // A holds 3 + 1234 = 1237 words, which the title shows grouped. For a scene or chapter without
    // words the count is left out, and with no id there is no title.
    Project p = novel(QStringLiteral("A(a1 a2) B(b1) C()"));
    p.chapters[0].scenes[1].words = 1234;
    p.chapters[0].scenes[0].words = 3;
    const struct {
        std::optional<QString> id;
        const char *title;
    } cases[] = {
        {std::nullopt, ""},
        {QStringLiteral("b1"), "Delete this scene?"},
        {QStringLiteral("a2"), "Delete 1,234 words?"},
        {QStringLiteral("B"), "Delete this chapter?"},
        {QStringLiteral("A"), "Delete chapter and 1,237 words?"},
        {QStringLiteral("C"), "Delete this chapter?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(binderDeleteTitle(p, c.id), QString::fromUtf8(c.title)) << c.id.value_or(QString()).toStdString();

    // Only a chapter with neither words nor scenes goes without asking.
    EXPECT_TRUE(binderChapterNeedsConfirmation(p, QStringLiteral("A")));
    // B has no words but does have a scene, which is enough to ask. An unknown id does not ask.
    EXPECT_TRUE(binderChapterNeedsConfirmation(p, QStringLiteral("B")));
    EXPECT_FALSE(binderChapterNeedsConfirmation(p, QStringLiteral("C")));
    EXPECT_FALSE(binderChapterNeedsConfirmation(p, QStringLiteral("gone")));
}

TEST(BinderMenu, EveryKindHasItsItemsInOrder)
{
    // Writes a whole menu as one string, so the order, the dividers and the "!" for destructive
    // items are compared together.
    const auto texts = [](K kind) {
        QStringList out;
        for (const BinderMenuItem &item : binderMenuItems(kind))
            out << (item.action == BinderMenuItem::Action::divider ? QStringLiteral("—")
                                                                   : item.text + (item.destructive ? "!" : ""));
        return out.join(QLatin1Char('/'));
    };
    EXPECT_EQ(texts(K::book), QString());
    EXPECT_EQ(texts(K::part), QStringLiteral("Rename part/New chapter in this part/—/Move part up/Move part down/—/"
                                             "Remove part, keep its chapters!"));
    EXPECT_EQ(texts(K::chapter), QStringLiteral("Rename chapter/New scene in this chapter/New chapter below/"
                                                "Start a new part here/—/Move up/Move down/—/Delete chapter!"));
    EXPECT_EQ(texts(K::scene), QStringLiteral("Rename/New scene below/Duplicate/Merge with next scene/"
                                              "Open scene card/—/Move up/Move down/—/Delete scene!"));
}

TEST(BinderDrag, DropRulesByKind)
{
    const Project p = novel(QStringLiteral("A(a1 a2) |P B(b1)"));
    // The rows carry only an id and a kind, which is all the drop rules need from them beside the
    // project.
    const BinderRow book{QStringLiteral("__book"), K::book};
    const BinderRow part{QStringLiteral("P"), K::part};
    const BinderRow chapterA{QStringLiteral("A"), K::chapter};
    const BinderRow chapterB{QStringLiteral("B"), K::chapter};
    const BinderRow sceneA2{QStringLiteral("a2"), K::scene};
    const BinderRow sceneB1{QStringLiteral("b1"), K::scene};
    const struct {
        const char *dragged;
        BinderRow row;
        qreal y;
        std::optional<WDrop> expected; // none: refused
    } cases[] = {
        {"a1", sceneA2, 3, WDrop::Above},
        {"a1", sceneB1, 13.5, WDrop::Below}, // exactly on the line counts as below
        {"a1", sceneB1, 13.4, WDrop::Above},
        {"a1", chapterB, 2, WDrop::Into},    // a scene over a chapter is always into
        {"a1", chapterB, 25, WDrop::Into},
        {"a1", part, 2, std::nullopt},
        {"a1", book, 2, std::nullopt},
        {"a1", {QStringLiteral("a1"), K::scene}, 2, std::nullopt},
        {"A", chapterB, 20, WDrop::Below},
        {"A", part, 2, WDrop::Above},
        {"A", sceneB1, 2, std::nullopt},
        {"A", book, 2, std::nullopt},
        {"P", chapterA, 2, std::nullopt},    // parts are not dragged
        {"gone", chapterA, 2, std::nullopt},
    };
    for (const auto &c : cases) {
        // A new drag for each case keeps one case's state out of the next. update() settles the
        // target and the position from y, and perform() then gives a drop only if that row took
        // the dragged item.
        BinderDrag drag;
        drag.start(QString::fromUtf8(c.dragged));
        drag.update(p, c.row, c.y);
        const auto drop = drag.perform(p, c.row);
        EXPECT_EQ(drop.has_value(), c.expected.has_value()) << c.dragged << " on " << c.row.id.toStdString();
        // A wrong refusal is reported by the check above; without this guard it would also read an
        // empty optional.
        if (drop && c.expected) {
            EXPECT_EQ(drop->position, *c.expected) << c.dragged << " on " << c.row.id.toStdString();
            EXPECT_EQ(drop->target, c.row.id);
        }
        // The drag ends with perform() whether the drop was taken or refused.
        EXPECT_EQ(drag.dragging(), std::nullopt);
        EXPECT_EQ(drag.dropTarget(), std::nullopt);
    }
}

TEST(BinderDrag, StateFollowsThePointerAndEndsEverywhere)
{
    const Project p = novel(QStringLiteral("A(a1 a2) B(b1)"));
    const BinderRow a2{QStringLiteral("a2"), K::scene};
    const BinderRow b1{QStringLiteral("b1"), K::scene};
    EXPECT_EQ(BinderDrag::payload(QStringLiteral("a1")), QStringLiteral("kr-binder:a1"));

    BinderDrag drag;
    // Nothing dragged from the binder: a drop from elsewhere is refused.
    drag.update(p, a2, 2);
    EXPECT_EQ(drag.dropTarget(), std::nullopt);
    EXPECT_FALSE(drag.perform(p, a2));

    drag.start(QStringLiteral("a1"));
    drag.update(p, a2, 2);
    drag.update(p, b1, 20); // the next row takes over before the first one is left
    // exit() for a row that is no longer the target changes nothing. If it cleared the target, b1
    // would lose it while the pointer is still there.
    drag.exit(a2);
    EXPECT_EQ(drag.dropTarget(), QStringLiteral("b1"));
    drag.exit(b1);
    EXPECT_EQ(drag.dropTarget(), std::nullopt);
    // Below comes from the last y, 20, which is past the line at 13.5.
    EXPECT_EQ(drag.dropPos(), WDrop::Below); // kept after the pointer left
    // A drop on a row that is not the current target is refused.
    EXPECT_FALSE(drag.perform(p, b1));

    // The refused drop has ended the drag already, so a new one is needed to show that end()
    // clears it.
    drag.start(QStringLiteral("a1"));
    drag.end();
    EXPECT_EQ(drag.dragging(), std::nullopt);
}
