/*
 * Checks the decisions behind the writing page as plain values, with no widget opened: word
 * counts, labels and breadcrumb, the columns a window width allows, and what the writing bar
 * shows. Most tests start from counted(), a small novel built from a shape string, or from a shape
 * of their own, and run a table of inputs through one function. The width tables place values on
 * both sides of a limit, so moving a limit slightly breaks a row. Expected totals follow from the
 * fixture's word counts, so a change in counted() shifts several tables at once.
 */
#include "store/manuscript_fixture.h"
#include "model/w_scope.h"
#include "write/write_bar_model.h"
#include "write/write_layout.h"

#include <gtest/gtest.h>

using namespace ink;
using ink::test::novel;

namespace {

// A novel whose scenes carry word counts and whose entries carry titles.
Project counted()
{
    // Parts and chapters share one list: index 0 is A, 1 the divider P1, 2 B, 3 C, 4 the divider
    // P2 and 5 D. A stands before the first divider and so belongs to no part. The indices below
    // and in the tests rely on this order.
    Project p = novel(QStringLiteral("A(a1 a2) |P1 B(b1) C(c1) |P2 D()"));
    p.title = QStringLiteral("The Novel");
    const QMap<QString, qint64> words = {{"a1", 10}, {"a2", 20}, {"b1", 300}, {"c1", 4000}};
    for (Chapter &c : p.chapters) {
        for (Scene &s : c.scenes) {
            // A scene id missing from the map gets 0 words. Titles are cleared here to give
            // untitled scenes, so Dawn has to be set after the loop.
            s.words = words.value(s.id);
            s.title.clear();
        }
    }
    p.chapters[0].title = QStringLiteral("Arrival");
    p.chapters[1].title = QStringLiteral("The Return");
    p.chapters[3].scenes[0].title = QStringLiteral("Dawn");
    return p;
}

} // namespace

TEST(WritePageLogic, WordsOfEveryKindOfTarget)
{
    const Project p = counted();
    // The book is 10 + 20 + 300 + 4000 = 4330 and P1 is 300 + 4000 = 4300. P2 holds only the empty
    // D, and an unknown id also gives 0, so a caller cannot tell the two apart by the count.
    const std::pair<const char *, qint64> cases[] = {
        {"__book", 4330}, {"P1", 4300}, {"P2", 0}, {"A", 30}, {"C", 4000}, {"b1", 300}, {"nothing", 0}};
    for (const auto &[target, words] : cases)
        EXPECT_EQ(wWords(p, QString::fromLatin1(target)), words) << target;
}

TEST(WritePageLogic, LabelsOfPartsAndChapters)
{
    Project p = counted();
    // A part spells out its number and hands its title back beside the label; a chapter carries
    // the title inside the label and leaves the second field unset.
    EXPECT_EQ(wLabel(p, p.chapters[1]), (WLabel{"Part One", QStringLiteral("The Return")}));
    EXPECT_EQ(wLabel(p, p.chapters[4]), (WLabel{"Part Two", std::nullopt}));
    EXPECT_EQ(wLabel(p, p.chapters[0]), (WLabel{"1. Arrival", std::nullopt}));
    // C sits at index 3 yet is chapter 3 by number, because A, B and C are counted and the divider
    // P1 is not.
    EXPECT_EQ(wLabel(p, p.chapters[3]), (WLabel{"Chapter 3", std::nullopt}));
    // A title is never read as a format pattern.
    p.chapters[0].title = QStringLiteral("%1 and %2");
    EXPECT_EQ(wLabel(p, p.chapters[0]).label, QStringLiteral("1. %1 and %2"));
    // Chapter twelve, untitled; an entry the novel does not hold counts as 0.
    Project twelve = novel(QStringLiteral("A() B() C() D() E() F() G() H() I() J() K() L()"));
    EXPECT_EQ(wLabel(twelve, twelve.chapters[11]).label, QStringLiteral("Chapter 12"));
    Chapter stranger;
    EXPECT_EQ(wLabel(twelve, stranger).label, QStringLiteral("Chapter 0"));
}

TEST(WritePageLogic, BreadcrumbNamesPartChapterAndScene)
{
    const Project p = counted();
    // Chapter numbers run on across parts, so b1 is in Chapter 2 although B opens Part One. The
    // part appears without its own title, and a chapter without a title drops the colon. A missing
    // or unknown scene falls back to the novel's title.
    const std::pair<std::optional<QString>, const char *> cases[] = {
        {QStringLiteral("a1"), "Chapter 1: Arrival \u203A Untitled scene"},
        {QStringLiteral("b1"), "Part One \u203A Chapter 2 \u203A Untitled scene"},
        {QStringLiteral("c1"), "Part One \u203A Chapter 3 \u203A Dawn"},
        {QStringLiteral("gone"), "The Novel"},
        {std::nullopt, "The Novel"},
    };
    for (const auto &[sid, crumb] : cases)
        EXPECT_EQ(wCrumb(p, sid), QString::fromUtf8(crumb)) << sid.value_or("-").toStdString();
}

TEST(WritePageLogic, LayoutByWidth)
{
    using I = WriteLayout::Inspector;
    struct Case
    {
        qreal width;
        bool zen, binder, inspector;
        bool binderColumn;
        I shown;
        qreal page;
    };
    // The binder column takes 257 and a docked inspector 291, and docking needs 440 left for the
    // page: 988 - 257 - 291 = 440 docks, while 987 would leave 439, so the inspector floats and
    // the page keeps 987 - 257 = 730. A floating inspector takes nothing from the page width.
    const Case cases[] = {
        {721, false, true, true, true, I::floating, 464},
        {987, false, true, true, true, I::floating, 730},
        {988, false, true, true, true, I::docked, 440},
        {1400, false, true, true, true, I::docked, 852},
        {730.5, false, false, true, false, I::floating, 730.5},
        {731, false, false, true, false, I::docked, 440},
        {1000, false, true, false, true, I::none, 743},
        {1000, false, false, false, false, I::none, 1000},
        {1400, true, true, true, false, I::none, 1400},
        {720, false, true, true, false, I::none, 720},
    };
    for (const Case &c : cases) {
        // The last two flags ask for the compact panels; they stay off here so that only the
        // columns are tested.
        const WriteLayout l = WriteLayout::decide({c.width, c.zen, c.binder, c.inspector, false, false});
        EXPECT_EQ(l.binderColumn, c.binderColumn) << c.width;
        EXPECT_EQ(l.inspector, c.shown) << c.width;
        EXPECT_DOUBLE_EQ(l.pageWidth, c.page) << c.width;
    }
    EXPECT_TRUE(WriteLayout::isCompact(720));
    EXPECT_FALSE(WriteLayout::isCompact(721));
}

TEST(WritePageLogic, PanelsOnlyInANarrowWindowOutsideFocusMode)
{
    using P = WriteLayout::Panel;
    // Both column settings stay on, so the result depends on width, focus mode and the two panel
    // requests alone.
    const auto panel = [](qreal width, bool zen, bool binder, bool inspector) {
        return WriteLayout::decide({width, zen, true, true, binder, inspector}).panel;
    };
    // With both panels requested the binder wins, so two panels never show together.
    EXPECT_EQ(panel(700, false, true, true), P::binder);
    EXPECT_EQ(panel(700, false, false, true), P::inspector);
    EXPECT_EQ(panel(700, false, false, false), P::none);
    EXPECT_EQ(panel(700, true, true, false), P::none);
    // At 900 the window is not compact, and the requests are ignored even though both are set.
    EXPECT_EQ(panel(900, false, true, true), P::none);
}

TEST(WritePageLogic, StructureKeyFollowsTheShapeOnly)
{
    Project p = novel(QStringLiteral("c1(s1 s2) c2()"));
    p.id = QStringLiteral("p1");
    // The key is the project id followed directly by each entry as id, colon and comma-joined
    // scene ids, with a bar between entries.
    EXPECT_EQ(writeStructureKey(&p), QStringLiteral("p1c1:s1,s2|c2:"));
    EXPECT_EQ(writeStructureKey(nullptr), QString());
    Project renamed = p;
    renamed.chapters[0].title = QStringLiteral("New title");
    renamed.chapters[0].scenes[0].text = QStringLiteral("typing");
    EXPECT_EQ(writeStructureKey(&renamed), writeStructureKey(&p));
    Project moved = p;
    // Moving s2 leaves the same ids in the same order and shifts only the boundary: the key
    // becomes p1c1:s1|c2:s2.
    moved.chapters[1].scenes.append(moved.chapters[0].scenes.takeLast());
    EXPECT_NE(writeStructureKey(&moved), writeStructureKey(&p));
}

TEST(WriteBarModel, ControlsByWidth)
{
    const Project p = counted();
    Settings settings;
    settings.ui.sid = QStringLiteral("a1");
    const std::optional<WScope> scope = wScope(p, QStringLiteral("A"));
    struct Case
    {
        qreal width;
        bool compact;
        bool narrow, crumb, menu, labelled, count, textSize;
    };
    // Below 640 the bar is narrow and loses the breadcrumb; below 760 the scope is a menu, and
    // from 760 the labels appear. The count line and text size need 900 and a window that is not
    // compact, which the last two rows separate at the same width.
    const Case cases[] = {
        {639.9, true, true, false, true, false, false, false},
        {640, true, false, true, true, false, false, false},
        {759, false, false, true, true, false, false, false},
        {760, false, false, true, false, true, false, false},
        {899, false, false, true, false, true, false, false},
        {900, false, false, true, false, true, true, true},
        {900, true, false, true, false, true, false, false},
    };
    for (const Case &c : cases) {
        const WriteBarModel m = WriteBarModel::make({p, scope, c.compact, c.width, settings, std::nullopt});
        EXPECT_EQ(m.narrow, c.narrow) << c.width;
        EXPECT_EQ(m.breadcrumb, c.crumb) << c.width;
        EXPECT_EQ(m.scopeAsMenu, c.menu) << c.width;
        EXPECT_EQ(m.labelled, c.labelled) << c.width;
        EXPECT_EQ(m.countLine, c.count) << c.width;
        EXPECT_EQ(m.textSize, c.textSize) << c.width;
        // The picker depends on compact and not on width, so scopeAsMenu can be true while no
        // picker is offered.
        EXPECT_EQ(m.scopePicker, !c.compact) << c.width;
    }
    // At 1000 and not compact the editor would offer both the picker and the text size, so their
    // absence comes from the mode.
    settings.editorMode = QStringLiteral("typewriter");
    const WriteBarModel typing = WriteBarModel::make({p, scope, false, 1000, settings, std::nullopt});
    EXPECT_TRUE(typing.typewriter);
    EXPECT_FALSE(typing.scopePicker);
    EXPECT_FALSE(typing.textSize);
    settings.editorMode = QStringLiteral("something else");
    EXPECT_FALSE(WriteBarModel::make({p, scope, false, 1000, settings, std::nullopt}).typewriter);
}

TEST(WriteBarModel, ScopeItemsAndFace)
{
    const Project p = counted();
    const auto labels = [](const QList<WSegItem> &items) {
        QStringList out;
        for (const WSegItem &item : items)
            out << item.label + (item.enabled ? QString() : QStringLiteral("(off)"));
        return out.join(QLatin1Char(' '));
    };
    // With no scene selected, Scene and Chapter stay in the list but are disabled, while Part is
    // left out altogether. Part appears only for a scene that lies under one.
    EXPECT_EQ(labels(WriteBarModel::scopeItemsFor(p, std::nullopt)), QStringLiteral("Scene(off) Chapter(off) Book"));
    EXPECT_EQ(labels(WriteBarModel::scopeItemsFor(p, QStringLiteral("a1"))), QStringLiteral("Scene Chapter Book"));
    EXPECT_EQ(labels(WriteBarModel::scopeItemsFor(p, QStringLiteral("b1"))),
              QStringLiteral("Scene Chapter Part Book"));
    EXPECT_EQ(WriteBarModel::scopeItemsFor(p, QStringLiteral("a1"))[1].help,
              QStringLiteral("The whole chapter as one continuous page"));

    Settings settings;
    struct Case
    {
        const char *sid;
        const char *target;
        std::optional<QString> id;
        const char *face;
    };
    const Case cases[] = {
        {"a1", "a1", QStringLiteral("scene"), "Scene"},
        {"a1", "A", QStringLiteral("chapter"), "Chapter"},
        {"b1", "P1", QStringLiteral("part"), "Part"},
        {"a1", "P1", QStringLiteral("part"), "Book"}, // no Part item beside a scene under no part
        {"a1", nullptr, std::nullopt, "Book"},
    };
    for (const Case &c : cases) {
        settings.ui.sid = QString::fromLatin1(c.sid);
        // A null target stands for no scope: the id is then unset, yet the face still reads Book.
        const std::optional<WScope> scope =
            c.target ? wScope(p, QString::fromLatin1(c.target)) : std::optional<WScope>();
        const WriteBarModel m = WriteBarModel::make({p, scope, false, 700, settings, std::nullopt});
        EXPECT_EQ(m.scopeId, c.id) << c.target;
        EXPECT_EQ(m.scopeFace, QString::fromLatin1(c.face)) << (c.target ? c.target : "-");
    }
    // Ids are matched by exact case, so the visible label Chapter is not accepted as an id.
    EXPECT_EQ(WriteBarModel::modeOf(QStringLiteral("chapter")), WScope::Mode::Chapter);
    EXPECT_EQ(WriteBarModel::modeOf(QStringLiteral("Chapter")), std::nullopt);
}

TEST(WriteBarModel, CountLine)
{
    Project p = counted();
    p.chapters[3].scenes[0].words = 1204;
    // The copy becomes c2, which makes C 1204 + 4106 = 5310, P1 300 + 5310 = 5610 and the book 30
    // + 5610 = 5640.
    p.chapters[3].scenes.append(p.chapters[3].scenes[0]);
    p.chapters[3].scenes[1].id = QStringLiteral("c2");
    p.chapters[3].scenes[1].words = 4106;
    const qint64 total = p.totalWords();
    struct Case
    {
        std::optional<QString> sid;
        const char *target;
        // The novel's total when the session began. The session figure is the current total minus
        // this, so it can go negative, and an unset start counts as +0.
        std::optional<qint64> start;
        const char *line;
    };
    // A scene scope adds no second figure, as it would repeat the first.
    const Case cases[] = {
        {QStringLiteral("c1"), "C", total - 250, "1,204 scene \u00B7 5,310 chapter \u00B7 session +250"},
        {QStringLiteral("c1"), "c1", total, "1,204 scene \u00B7 session +0"},
        {QStringLiteral("c1"), "P1", total + 12, "1,204 scene \u00B7 5,610 part \u00B7 session -12"},
        {std::nullopt, nullptr, std::nullopt, "0 scene \u00B7 session +0"},
        {std::nullopt, "__book", std::nullopt, "0 scene \u00B7 5,640 book \u00B7 session +0"},
    };
    for (const Case &c : cases) {
        const std::optional<WScope> scope = c.target ? wScope(p, QString::fromLatin1(c.target)) : std::nullopt;
        const auto runs = WriteBarModel::countRuns(p, scope, c.sid, c.start);
        EXPECT_EQ(WriteBarModel::plain(runs), QString::fromUtf8(c.line));
        EXPECT_TRUE(runs.first().strong);
        EXPECT_FALSE(runs.last().strong);
    }
}
