#include "write/write_manuscript.h"
#include "editor/editor_feedback.h"
#include "editor/editor_handle.h"
#include "editor/edge_scroll.h"
#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "editor/spell_checker.h"
#include "editor/spell_marks.h"
#include "model/library.h"
#include "store/manuscript_fixture.h"
#include "store/store_fixture.h"
#include "support/column_check.h"
#include "theme/styled_button.h"
#include "theme/view_test_support.h"
#include "write/manuscript_desk.h"
#include "write/manuscript_empty_box.h"
#include "write/manuscript_header.h"
#include "write/manuscript_title_field.h"
#include "write/scene_block.h"
#include "write/scene_title_row.h"
#include "editor/write_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "support/qt_print.h"
#include "support/run_past.h"
#include "support/scroll_bar_parts.h"
#include "write/page_pointer.h"

using namespace ink;
using ink::test::freshHeightForWidth;
using ink::test::novel;
using ink::test::placedAsMeasuredAfresh;
using ink::test::shapeOf;

namespace {

// A book of `chapters` chapters C0, C1, … of `scenes` scenes each, s0x0, s0x1, …
QString bookShape(int chapters, int scenes)
{
    QString shape;
    for (int c = 0; c < chapters; ++c) {
        shape += QStringLiteral("C%1(").arg(c);
        for (int s = 0; s < scenes; ++s)
            shape += QStringLiteral("s%1x%2 ").arg(c).arg(s);
        shape += QStringLiteral(") ");
    }
    return shape;
}

// The text of the `n`-th scene (from 1) of a chapter of tides: each scene's own.
QString tide(int n)
{
    return QStringLiteral("Tide %1 came in over the flats and the gulls rose. ").arg(n).repeated(4);
}

// The scene of the text that has the keyboard, none where no scene's text has it.
QString caretSceneId()
{
    auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
    return view && view->handle() ? view->handle()->sceneID() : QString();
}

class WriteManuscriptTest : public ink::test::StoreTest
{
protected:
    Store &startWith(const QString &shape, const QString &target = QStringLiteral("__book"))
    {
        Store &store = startOnSample(1000, QStringLiteral("write"));
        store.edit([&](Project &p) { p.chapters = novel(shape).chapters; });
        WriteController::shared().wireStore(store);
        open(target);
        return store;
    }
    // A chapter of `scenes` scenes, each with its tide, shown whole.
    Store &startOnTides(int scenes)
    {
        Store &store = startWith(bookShape(1, scenes));
        store.edit([](Project &p) {
            int n = 0;
            for (const Scene &scene : p.chapters.first().scenes)
                ink::test::setText(p, scene.id, tide(++n));
        });
        return store;
    }
    void open(const QString &target)
    {
        page.reset();
        page = std::make_unique<WriteManuscript>(*m_store, *wScope(*m_store->currentProject(), target));
        page->resize(800, 600);
        page->show();
        QApplication::setActiveWindow(page.get());
        QApplication::processEvents();
    }
    const Project &project() const { return *m_store->currentProject(); }
    ManuscriptHeader *header(const QString &id) const
    {
        return qobject_cast<ManuscriptHeader *>(page->piece(QStringLiteral("header:") + id));
    }
    void TearDown() override
    {
        page.reset();
        StoreTest::TearDown();
    }
    std::unique_ptr<WriteManuscript> page;
};

} // namespace

TEST_F(WriteManuscriptTest, BookScopeShowsHeadersScenesAndEmptyBoxesInOrder)
{
    startWith(QStringLiteral("A(a1 a2) |P B() C(c1)"));
    EXPECT_EQ(page->pieces().join(QLatin1Char(' ')),
              QStringLiteral("header:A scene:a1 scene:a2 header:P header:B empty:B header:C scene:c1"));
    EXPECT_EQ(page->order(), QStringList({"a1", "a2", "c1"}));
    EXPECT_EQ(WriteController::shared().order(), page->order());

    EXPECT_EQ(header(QStringLiteral("A"))->line(), QStringLiteral("CHAPTER 1"));
    EXPECT_EQ(header(QStringLiteral("P"))->line(), QStringLiteral("PART ONE"));
    EXPECT_EQ(header(QStringLiteral("C"))->line(), QStringLiteral("CHAPTER 3"));
    // Only the first entry of the page goes without the gap above it.
    EXPECT_EQ(header(QStringLiteral("A"))->layout()->contentsMargins(), QMargins(0, 0, 0, 30));
    EXPECT_EQ(header(QStringLiteral("P"))->layout()->contentsMargins(), QMargins(0, 72, 0, 64));
    EXPECT_EQ(header(QStringLiteral("B"))->layout()->contentsMargins(), QMargins(0, 72, 0, 30));
    // The first scene of each chapter has its rules hidden.
    EXPECT_FALSE(page->sceneBlock(QStringLiteral("a1"))->titleRow()->rulesShown());
    EXPECT_TRUE(page->sceneBlock(QStringLiteral("a2"))->titleRow()->rulesShown());
    EXPECT_FALSE(page->sceneBlock(QStringLiteral("c1"))->titleRow()->rulesShown());
    // An empty scene title takes the narrowest field.
    m_store->editScene(QStringLiteral("a2"), [](Scene &s) { s.title.clear(); });
    EXPECT_EQ(page->titleField(QStringLiteral("a2"))->width(), 123);
    EXPECT_EQ(page->titleField(QStringLiteral("a2"))->placeholderText(), QStringLiteral("Untitled scene"));

    // "Add a scene" under the empty chapter.
    auto *box = qobject_cast<ManuscriptEmptyBox *>(page->piece(QStringLiteral("empty:B")));
    ASSERT_NE(box, nullptr);
    box->button()->click();
    EXPECT_EQ(project().chapters[2].scenes.size(), 1);
}

TEST_F(WriteManuscriptTest, SceneScopeShowsTheEyebrowAndTheSingleForm)
{
    Store &store = startWith(QStringLiteral("|P A(a1) B(b1)"), QStringLiteral("b1"));
    EXPECT_EQ(page->pieces().join(QLatin1Char(' ')), QStringLiteral("eyebrow scene:b1"));
    EXPECT_EQ(static_cast<QLabel *>(page->piece(QStringLiteral("eyebrow")))->text(),
              QStringLiteral("PART ONE \u00B7 CHAPTER 2"));
    store.edit([](Project &p) { p.chapters[2].title = QStringLiteral("The Storm"); });
    EXPECT_EQ(static_cast<QLabel *>(page->piece(QStringLiteral("eyebrow")))->text(),
              QStringLiteral("PART ONE \u00B7 CHAPTER 2 \u00B7 THE STORM"));
    EXPECT_TRUE(page->sceneBlock(QStringLiteral("b1"))->titleRow()->single());
    EXPECT_EQ(SceneBlock::placeholderFor(*project().scene(QStringLiteral("b1"))), QStringLiteral("Start typing\u2026"));
    Scene withSynopsis;
    withSynopsis.synopsis = QStringLiteral("The storm breaks.");
    EXPECT_EQ(SceneBlock::placeholderFor(withSynopsis), QStringLiteral("The storm breaks."));
}

TEST_F(WriteManuscriptTest, TitlesWriteAtEveryKeystrokeAndStayInPlace)
{
    Store &store = startWith(QStringLiteral("|P A(a1 a2)"));
    QWidget *before = page->piece(QStringLiteral("scene:a2"));
    ManuscriptTitleField *title = page->titleField(QStringLiteral("a2"));
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral(" Lamp "));
    EXPECT_EQ(project().scene(QStringLiteral("a2"))->title, QStringLiteral(" Lamp "));
    title->setCursorPosition(2);

    // The rest of the page changes; the field being typed in keeps its place and caret.
    store.edit([](Project &p) { p.chapters[1].title = QStringLiteral("Arrival"); });
    store.writeInsertPart(QStringLiteral("A"));
    EXPECT_EQ(page->piece(QStringLiteral("scene:a2")), before);
    EXPECT_EQ(title->text(), QStringLiteral(" Lamp "));
    EXPECT_EQ(header(QStringLiteral("A"))->titleField()->text(), QStringLiteral("Arrival"));
    EXPECT_EQ(page->pieces().size(), 5);
    // The new part's title takes the keyboard a moment later, before the
    // writer goes on to another title.
    ManuscriptTitleField *added = header(project().chapters[1].id)->titleField();
    ASSERT_TRUE(QTest::qWaitFor([&] { return added->hasFocus(); }, 10'000));

    ManuscriptTitleField *part = header(QStringLiteral("P"))->titleField();
    part->setFocus();
    QTest::keyClicks(part, QStringLiteral("Sea "));
    EXPECT_EQ(project().chapters[0].title, QStringLiteral("Sea "));
    // Return in a part's title goes on to the first scene below it.
    QTest::keyClick(part, Qt::Key_Return);
    // The editor takes the focus a turn of the event loop after it comes into being.
    const bool reached = QTest::qWaitFor([&] {
        const SceneBlock *block = page->sceneBlock(QStringLiteral("a1"));
        return block->editor() && block->editor()->isAncestorOf(QApplication::focusWidget());
    });
    EXPECT_TRUE(reached);
}

TEST_F(WriteManuscriptTest, AnEmptyBookOffersAChapterAndFocusesItsTitle)
{
    startWith(QString());
    EXPECT_EQ(page->pieces(), QStringList({"nothing"}));
    EXPECT_TRUE(WriteController::shared().order().isEmpty());
    auto *box = qobject_cast<ManuscriptEmptyBox *>(page->piece(QStringLiteral("nothing")));
    box->button()->click();
    EXPECT_EQ(shapeOf(project()).count(QLatin1Char('(')), 1);
    const QString chapter = project().chapters[0].id;
    EXPECT_EQ(page->pieces().first(), QStringLiteral("header:") + chapter);
    EXPECT_EQ(page->order().size(), 1);
}

TEST_F(WriteManuscriptTest, ATitleRequestIsCarriedOutOnce)
{
    startWith(QStringLiteral("A(a1) B()"));
    qobject_cast<ManuscriptEmptyBox *>(page->piece(QStringLiteral("empty:B")))->button()->click();
    const QString added = project().chapters[1].scenes.value(0).id;
    QTest::qWaitFor([&] { return page->titleField(added)->hasFocus(); }, WriteManuscript::titleFocusDelayMs + 2000);
    EXPECT_TRUE(page->titleField(added)->hasFocus());

    // A page opened later does not jump back to it.
    open(QStringLiteral("__book"));
    ASSERT_TRUE(test::runPast(WriteManuscript::arrivalDelayMs)) << "past the steps of the page's arrival";
    EXPECT_FALSE(page->titleField(added)->hasFocus());
}

TEST_F(WriteManuscriptTest, ArrivingPagesTakeANewTitleRequestAndDropTheirStepsWhenGone)
{
    startWith(QStringLiteral("A(a1) B(b1)"));
    page.reset();
    WriteController::shared().requestTitle(QStringLiteral("b1"), true);
    open(QStringLiteral("__book"));
    QTest::qWaitFor([&] { return page->titleField(QStringLiteral("b1"))->hasFocus(); },
                    WriteManuscript::arrivalDelayMs + 2000);
    EXPECT_TRUE(page->titleField(QStringLiteral("b1"))->hasFocus());

    // A page that goes away before its delayed step runs leaves nothing behind.
    page.reset();
    WriteController::shared().requestTitle(QStringLiteral("a1"), true);
    open(QStringLiteral("__book"));
    page.reset();
    EXPECT_TRUE(test::runPast(WriteManuscript::arrivalDelayMs)) << "past the steps of the page's arrival";
}

TEST_F(WriteManuscriptTest, EditorsAreBuiltAsTheirScenesComeNear)
{
    startWith(bookShape(50, 10));
    const auto built = [&] {
        int n = 0;
        for (const QString &id : page->order())
            n += page->sceneBlock(id)->editor() != nullptr;
        return n;
    };
    EXPECT_EQ(page->order().size(), 500);
    EXPECT_LT(built(), 40);
    // A scroll request for a far scene brings its editor into being.
    WriteController::shared().focus(QStringLiteral("s49x9"), WFocusAt::start(), true);
    EXPECT_NE(page->sceneBlock(QStringLiteral("s49x9"))->editor(), nullptr);
    QTest::qWaitFor([&] { return page->verticalScrollBar()->value() > 1000; }, WriteManuscript::scrollMs + 2000);
    EXPECT_GT(page->verticalScrollBar()->value(), 1000);
    EXPECT_LT(built(), 80);
}

// A focus that asks for its scene to be shown brings the scene to the top of
// the view, or to its middle with typewriter scrolling: a far scene whose
// editor is made on the way as well as a near one reached by the arrow key,
// the caret's line in view in either.
TEST_F(WriteManuscriptTest, AFocusWithAScrollShowsItsSceneWhereThePageSays)
{
    Store &store = startWith(bookShape(30, 5));
    store.edit([](Project &p) {
        for (const Scene &scene : p.allScenes())
            ink::test::setText(p, scene.id, QStringLiteral("The tide came in over the flats.\nShe waited.\nThen the boat."));
    });
    struct Case
    {
        const char *name;
        bool typewriter;
        bool byArrow; // Down at the end of the scene before, else a request from afar
    };
    for (const Case &c : {Case{"far", false, false}, Case{"far, typewriter", true, false}, Case{"near, by the arrow", false, true},
                          Case{"near, by the arrow, typewriter", true, true}}) {
        SCOPED_TRACE(c.name);
        Settings settings = store.settings();
        settings.typewriter = c.typewriter;
        store.setSettings(settings);
        open(QStringLiteral("__book"));
        WriteController &hub = WriteController::shared();
        // The keyboard is in the scene and the page's way to it has ended.
        const auto arrivedAt = [&](const QString &id) {
            auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
            return view && view->handle()->sceneID() == id && !page->arriving();
        };
        QString scene = QStringLiteral("s20x2");
        if (c.byArrow) {
            hub.focus(QStringLiteral("s20x1"), WFocusAt::end(), true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return arrivedAt(QStringLiteral("s20x1")); }, 10'000));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        } else {
            hub.focus(scene, WFocusAt::restore(), true);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrivedAt(scene); }, 10'000));
        auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
        SceneBlock *block = page->sceneBlock(scene);
        const int h = page->viewport()->height();
        const auto top = [&] { return block->mapTo(page->viewport(), QPoint(0, 0)).y(); };
        const auto placed = [&] {
            return c.typewriter ? std::abs(top() + block->height() / 2 - h / 2) <= 1 : std::abs(top()) <= 1;
        };
        // The editors made where the way ended settle in the turns after.
        (void)QTest::qWaitFor(placed, 3000);
        if (c.typewriter)
            EXPECT_NEAR(top() + block->height() / 2, h / 2, 1) << "the scene's middle at the middle, its top at " << top();
        else
            EXPECT_NEAR(top(), 0, 1) << "the scene's top at the top";
        const QRect caret = view->cursorRect();
        const int caretTop = view->viewport()->mapTo(page->viewport(), caret.topLeft()).y();
        EXPECT_TRUE(caretTop >= 0 && caretTop + caret.height() <= h) << "the caret's line at " << caretTop;
    }
}

TEST_F(WriteManuscriptTest, SheetMeasuresAndFocusMode)
{
    Store &store = startWith(QStringLiteral("A(a1)"));
    store.edit([](Project &) {});
    Settings settings = store.settings();
    settings.typewriter = false;
    store.setSettings(settings);
    page->resize(532, 600); // 500 for the page after the scroll bar? use the viewport
    QApplication::processEvents();
    const ManuscriptMetrics expected = ManuscriptMetrics::of(page->viewport()->width(), page->viewport()->height(), false);
    EXPECT_EQ(page->metrics(), expected);
    EXPECT_EQ(page->sheet()->width(), int(std::round(expected.pageWidth)));

    const QPoint inside = page->sheet()->geometry().topLeft() + QPoint(40, 20);
    const QImage paper = page->widget()->grab().toImage();
    EXPECT_TRUE(ink::test::near(paper.pixelColor(inside), ThemeContext::current().paper));
    store.setZen(true);
    const QImage bare = page->widget()->grab().toImage();
    EXPECT_FALSE(ink::test::near(bare.pixelColor(inside), ThemeContext::current().paper, 0));
    store.setZen(false);
}

// The page keeps each block's height and moves only what a change moves: after
// keys that add and take away lines, a move into another scene, a new width,
// a title, a scene added and the text changed from outside, chapters and
// scenes moved and deleted around the scene being typed in, every piece stands
// where measuring the whole page afresh would put it, and the page is as tall
// as that asks, as soon as the text's new height is known. The keys go on
// landing at the caret.
TEST_F(WriteManuscriptTest, ThePageStandsAsMeasuredAfreshThroughKeysScenesAndWidths)
{
    Store &store = startWith(bookShape(12, 8));
    store.edit([](Project &p) {
        for (Chapter &c : p.chapters)
            for (Scene &s : c.scenes)
                ink::test::setText(p, s.id, QStringLiteral("The harbour lamp was lit. ").repeated(8));
    });
    auto *desk = static_cast<TallColumn *>(page->widget());
    const auto settled = [&](const char *after) {
        // The turns in which a change reaches the columns that hold it. On a
        // slow run one turn (editors made far down the page) can outlast the
        // wait, and what it posted to the columns comes in the turns after.
        QTest::qWait(50);
        (void)QTest::qWaitFor([&] { return bool(placedAsMeasuredAfresh(*desk)); }, 3000);
        return ::testing::AssertionResult(placedAsMeasuredAfresh(*desk)) << " after " << after;
    };
    ASSERT_TRUE(settled("opening"));

    // Keys into the first scene's editor, the way the writer types them.
    const auto typeInto = [&](const QString &id) {
        WriteController::shared().focus(id, WFocusAt::end(), true);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const SceneBlock *block = page->sceneBlock(id);
            return block->editor() && block->editor()->textView()->hasFocus();
        }));
        return page->sceneBlock(id)->editor()->textView();
    };
    KRTextView *view = typeInto(QStringLiteral("s0x1"));
    for (int line = 0; line < 4; ++line) {
        const int tall = desk->heightForWidth(desk->width());
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, QStringLiteral("and then"));
        // The text's new height reaches the page's asked height in the turn it is measured.
        QTest::qWait(0);
        EXPECT_EQ(desk->heightForWidth(desk->width()), freshHeightForWidth(*desk, desk->width()));
        EXPECT_GT(desk->heightForWidth(desk->width()), tall);
        ASSERT_TRUE(settled("a new line"));
    }
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_TRUE(settled("lines taken away"));

    // Into the next scene by the arrows, and typing there.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != view; }));
    view = qobject_cast<KRTextView *>(QApplication::focusWidget());
    ASSERT_NE(view, nullptr);
    QTest::keyClicks(view, QStringLiteral("The tide came in over the long grey wall and the boats lifted. "));
    ASSERT_TRUE(settled("typing in the next scene"));

    page->resize(page->width() - 170, page->height());
    ASSERT_TRUE(settled("a narrower window"));
    store.editScene(QStringLiteral("s3x2"), [](Scene &s) { s.title = QStringLiteral("A title long enough to be wide"); });
    ASSERT_TRUE(settled("a title"));
    store.writeAddSceneToChapter(QStringLiteral("C2"));
    ASSERT_TRUE(settled("a scene added"));
    store.edit([](Project &p) { ink::test::setText(p, QStringLiteral("s0x3"), QStringLiteral("Short.")); });
    ASSERT_TRUE(settled("a text changed from outside"));

    // Far down the page: editors come into being there, and keys add lines.
    view = typeInto(QStringLiteral("s5x4"));
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(settled("lines at the end of the page"));
    page->resize(page->width() + 300, page->height());
    ASSERT_TRUE(settled("a wider window"));

    QTest::keyClicks(view, QStringLiteral("Still here"));
    const auto textOf = [&] { return project().scene(QStringLiteral("s5x4"))->text; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf().endsWith(QStringLiteral("Still here")); }, 3000));
    const QString before = textOf();
    const struct
    {
        const char *what;
        std::function<void()> change;
        // A new chapter asks for its title: the keyboard goes there, in its own time.
        bool keepsKeyboard = true;
    } around[] = {
        {"a chapter moved down", [&] { store.writeMove(QStringLiteral("C1"), +1); }},
        {"the last chapter dropped at the top",
         [&] { store.writeDrop(QStringLiteral("C11"), QStringLiteral("C0"), WDrop::Above); }},
        {"a scene dropped into the last chapter",
         [&] { store.writeDrop(QStringLiteral("s0x2"), QStringLiteral("C10"), WDrop::Into); }},
        {"a scene deleted", [&] { store.writeDelete(QStringLiteral("s5x3")); }},
        {"the scene typed in dropped at the end",
         [&] { store.writeDrop(QStringLiteral("s5x4"), QStringLiteral("C10"), WDrop::Into); }},
        {"the scene typed in dropped at the top",
         [&] { store.writeDrop(QStringLiteral("s5x4"), QStringLiteral("s11x0"), WDrop::Above); }},
        {"a chapter added", [&] { store.writeAddChapter(QStringLiteral("C3")); }, false},
    };
    QString typed;
    for (const auto &change : around) {
        change.change();
        ASSERT_TRUE(settled(change.what));
        if (!change.keepsKeyboard)
            continue;
        ASSERT_EQ(QApplication::focusWidget(), view) << "after " << change.what;
        QTest::keyClick(view, Qt::Key_Space);
        QTest::keyClicks(view, QStringLiteral("and"));
        typed += QStringLiteral(" and");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf() == before + typed; }, 3000)) << qPrintable(textOf().right(80));
}

// A click on the paper that no piece takes leaves the caret in the nearest
// scene: what the writer types next lands at that scene's end.
TEST_F(WriteManuscriptTest, AClickOnBlankPaperPutsTheCaretAtTheEndOfTheNearestScene)
{
    Store &store = startWith(QStringLiteral("A(a1) B(b1 b2)"));
    store.edit([](Project &p) {
        ink::test::setText(p, QStringLiteral("a1"), QStringLiteral("First words."));
        ink::test::setText(p, QStringLiteral("b2"), QStringLiteral("Last words."));
    });
    QApplication::processEvents();
    const auto clickDesk = [&](QPoint at) {
        QWidget *desk = page->widget();
        QWidget *under = desk->childAt(at);
        if (!under)
            under = desk;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(desk, at));
    };
    const auto typeAndWait = [&](const QString &sceneId, const QString &typed) {
        const auto inScene = [&] {
            auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
            return view && view->handle() && view->handle()->sceneID() == sceneId;
        };
        EXPECT_TRUE(QTest::qWaitFor(inScene, 2000)) << "the keyboard is with the scene";
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return project().scene(sceneId)->text.endsWith(typed); }, 3000))
            << qPrintable(project().scene(sceneId)->text);
    };

    // Below the last line, on the sheet's bottom margin.
    const QRect sheet(page->sheet()->mapTo(page->widget(), QPoint(0, 0)), page->sheet()->size());
    SceneBlock *last = page->sceneBlock(QStringLiteral("b2"));
    const int lastBottom = last->mapTo(page->widget(), QPoint(0, last->height())).y();
    ASSERT_LT(lastBottom + 10, sheet.bottom());
    clickDesk(QPoint(sheet.center().x(), lastBottom + 10));
    typeAndWait(QStringLiteral("b2"), QStringLiteral(" Then more"));
    EXPECT_EQ(project().scene(QStringLiteral("b2"))->text, QStringLiteral("Last words. Then more"));

    // Just above chapter B's heading, in the room it keeps over itself: scene a1 is nearer.
    QWidget *heading = page->piece(QStringLiteral("header:B"));
    clickDesk(heading->mapTo(page->widget(), QPoint(heading->width() / 2, 4)));
    typeAndWait(QStringLiteral("a1"), QStringLiteral(" Again"));
    EXPECT_EQ(project().scene(QStringLiteral("a1"))->text, QStringLiteral("First words. Again"));
}

namespace {

// `count` paragraphs of four or five lines on the page, each starting with its number ("P3 ").
QString paragraphs(int count)
{
    QStringList text;
    for (int i = 0; i < count; ++i)
        text << QStringLiteral("P%1 ").arg(i)
                    + QStringLiteral("the quiet harbour lamp she remembered nothing of winter ").repeated(5).trimmed();
    return text.join(QLatin1Char('\n'));
}

} // namespace

// A click in the paper's margin beside a line, or in the room between a
// scene's title and its text, puts the caret in that line, as in any
// editor: left of it at its start, right of it at its end, under the title
// in the first line where the pointer stands along it; in a short scene or a long one, and the words typed
// next are saved there. The page put the caret at the end of the scene.
TEST_F(WriteManuscriptTest, AClickBesideALinePutsTheCaretAtThatLinesEdge)
{
    Store &store = startWith(QStringLiteral("A(a1 a2 a3)"));
    store.edit([](Project &p) {
        ink::test::setText(p, QStringLiteral("a1"), paragraphs(2));
        ink::test::setText(p, QStringLiteral("a2"), paragraphs(60));
        ink::test::setText(p, QStringLiteral("a3"), paragraphs(2));
    });
    QApplication::processEvents();
    enum class Where { left, right, underTitle };
    const struct {
        const char *what;
        QString scene;
        Where where;
        int line;
    } cases[] = {
        {"left of a short scene's fourth line", QStringLiteral("a1"), Where::left, 3},
        {"right of a short scene's fourth line", QStringLiteral("a1"), Where::right, 3},
        {"under a short scene's title", QStringLiteral("a1"), Where::underTitle, 0},
        {"left of a long scene's fourth line", QStringLiteral("a2"), Where::left, 3},
        {"right of a long scene's fourth line", QStringLiteral("a2"), Where::right, 3},
        {"under a long scene's title", QStringLiteral("a2"), Where::underTitle, 0},
        {"right of the last scene's second line", QStringLiteral("a3"), Where::right, 1},
        {"left of the last scene's first line", QStringLiteral("a3"), Where::left, 0},
    };
    ink::test::PagePointer mouse(*page);
    char mark = 'A';
    for (const auto &click : cases) {
        SCOPED_TRACE(click.what);
        page->scrollTo(click.scene, false, false);
        QApplication::processEvents();
        auto *view = page->sceneBlock(click.scene)->editor()->textView();
        const ink::test::ShownLine line = ink::test::shownLine(*page, *view, click.line);
        ASSERT_TRUE(page->viewport()->rect().contains(line.rect)) << "the line shows";
        const QWidget *title = page->titleField(click.scene);
        const int underTitle = title->mapTo(page->viewport(), QPoint(0, title->height())).y();
        const int textTop = view->viewport()->mapTo(page->viewport(), QPoint(0, 0)).y();
        ASSERT_GT(textTop - underTitle, 4) << "room under the title";
        const QPoint at = click.where == Where::left    ? QPoint(line.rect.left() - 12, line.rect.center().y())
                          : click.where == Where::right ? QPoint(line.rect.right() + 12, line.rect.center().y())
                                                        : QPoint(line.rect.center().x(), (underTitle + textTop) / 2);
        const int alongFirstLine =
            view->cursorForPosition(view->viewport()->mapFrom(page->viewport(), QPoint(at.x(), textTop))).position();
        mouse.click(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }, 2000))
            << "the keyboard is with the scene's text";
        const QString typed = QStringLiteral("Q") + QLatin1Char(mark++);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return project().scene(click.scene)->text.contains(typed); }, 3000));
        const qsizetype saved = project().scene(click.scene)->text.indexOf(typed);
        if (click.where == Where::right) {
            // A wrapped line's end is before or after the space it ends with.
            EXPECT_GE(saved, line.end - 1);
            EXPECT_LE(saved, line.end);
        } else if (click.where == Where::left) {
            EXPECT_EQ(saved, line.start);
        } else {
            EXPECT_EQ(saved, alongFirstLine);
            EXPECT_GT(saved, 0) << "along the line, not at its start";
        }
    }
}

// A drag begun in the margin beside a line selects as one begun in the line:
// from that line's start to the end of the line the pointer is let go beside.
TEST_F(WriteManuscriptTest, ADragBegunBesideALineSelectsFromThatLine)
{
    Store &store = startWith(QStringLiteral("A(a1 a2)"));
    store.edit([](Project &p) {
        ink::test::setText(p, QStringLiteral("a1"), paragraphs(3));
        ink::test::setText(p, QStringLiteral("a2"), paragraphs(3));
    });
    QApplication::processEvents();
    page->scrollTo(QStringLiteral("a2"), false, false);
    QApplication::processEvents();
    auto *view = page->sceneBlock(QStringLiteral("a2"))->editor()->textView();
    const ink::test::ShownLine from = ink::test::shownLine(*page, *view, 1);
    const ink::test::ShownLine to = ink::test::shownLine(*page, *view, 5);
    ink::test::PagePointer mouse(*page);
    mouse.press({from.rect.left() - 12, from.rect.center().y()});
    mouse.moveTo({to.rect.center().x(), to.rect.center().y()});
    mouse.moveTo({to.rect.right() + 30, to.rect.center().y()});
    mouse.release({to.rect.right() + 30, to.rect.center().y()});
    const QTextCursor selected = view->textCursor();
    EXPECT_EQ(selected.selectionStart(), from.start);
    EXPECT_GE(selected.selectionEnd(), to.end - 1);
    EXPECT_LE(selected.selectionEnd(), to.end);
    EXPECT_EQ(view->handle()->storage().selectedRange().length, selected.selectionEnd() - selected.selectionStart())
        << "the editor holds the selection the writer sees";
}

// A selection drawn with the mouse past the page's top or bottom edge: the
// page scrolls while the pointer is held there, and the selection follows
// it, as far as its scene's text goes; let go, the page stays. The page
// never scrolled and the selection stopped at what the screen showed.
TEST_F(WriteManuscriptTest, HoldingTheMouseBeyondThePageScrollsItAndTheSelectionFollows)
{
    Store &store = startWith(QStringLiteral("A(a1 a2 a3) B(b1 b2)"));
    store.edit([](Project &p) {
        ink::test::setText(p, QStringLiteral("a1"), paragraphs(80));
        ink::test::setText(p, QStringLiteral("a2"), paragraphs(20));
        ink::test::setText(p, QStringLiteral("b1"), paragraphs(2));
        ink::test::setText(p, QStringLiteral("b2"), paragraphs(30));
    });
    QApplication::processEvents();
    QScrollBar *bar = page->verticalScrollBar();
    const int screen = page->viewport()->height();
    const struct {
        const char *what;
        QString scene;
        bool down;
        bool pastItsText; // the page scrolls on into the scenes beyond the one selected in
    } drags[] = {
        {"down a long scene", QStringLiteral("a1"), true, false},
        {"up a long scene", QStringLiteral("a1"), false, false},
        {"down from a short scene into the next", QStringLiteral("b1"), true, true},
    };
    ink::test::PagePointer mouse(*page);
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.what);
        page->scrollTo(drag.scene, false, false);
        if (!drag.down)
            bar->setValue(bar->value() + 3 * screen);
        QApplication::processEvents();
        KRTextView *view = page->sceneBlock(drag.scene)->editor()->textView();
        const QPoint pressAt = drag.down ? ink::test::shownLine(*page, *view, 0).rect.center()
                                         : QPoint(page->viewport()->width() / 2, screen - 60);
        // The text the screen shows last that way, level with the press.
        const int shownTo = view->cursorForPosition(view->viewport()->mapFrom(
                                page->viewport(), QPoint(pressAt.x(), drag.down ? screen - 1 : 0)))
                                .position();
        // Where the page has to go: two screens on, or past the end of the scene's text.
        const int start = bar->value();
        const int textEnd = view->viewport()->mapTo(page->widget(), QPoint(0, view->viewport()->height())).y();
        const auto far = [&] {
            return drag.pastItsText ? bar->value() > textEnd : std::abs(bar->value() - start) > 2 * screen;
        };
        mouse.press(pressAt);
        const QPoint beyond(pressAt.x(), drag.down ? screen + 40 : -40);
        mouse.moveTo({pressAt.x(), drag.down ? screen - 10 : 10});
        mouse.moveTo(beyond);
        ASSERT_TRUE(QTest::qWaitFor(far, 30'000))
            << "the page scrolls while the pointer is held beyond it: it went " << bar->value() - start;
        EXPECT_EQ(bar->value() > start, drag.down);
        mouse.release(beyond);
        const int stopped = bar->value();
        ASSERT_TRUE(ink::test::runPast(EdgeScroll::stepMs * 6));
        EXPECT_EQ(bar->value(), stopped) << "let go, the page stays";

        const QTextCursor selected = view->textCursor();
        ASSERT_TRUE(selected.hasSelection());
        if (drag.pastItsText) {
            EXPECT_EQ(selected.selectionEnd(), view->document()->characterCount() - 1) << "to its scene's end";
            const QString next = page->order().value(page->order().indexOf(drag.scene) + 1);
            EXPECT_FALSE(page->sceneBlock(next)->editor()->textView()->textCursor().hasSelection())
                << "the selection stays in its scene";
        } else if (drag.down) {
            EXPECT_GT(selected.selectionEnd(), shownTo + 1000) << "past what the screen showed";
        } else {
            EXPECT_LT(selected.selectionStart(), shownTo - 1000) << "before what the screen showed";
        }
    }
}

// Page Down and Page Up page through a chapter of short scenes: the page
// moves by what it shows, never back, and the caret keeps its place on
// screen in whichever scene's text stands there; keys typed at once land
// there.
TEST_F(WriteManuscriptTest, PageKeysPageThroughShortScenesWithTheCaretKeepingItsPlace)
{
    constexpr int scenes = 30;
    Store &store = startWith(bookShape(1, scenes));
    store.edit([](Project &p) {
        for (const Scene &scene : p.chapters.first().scenes)
            ink::test::setText(p, scene.id, QStringLiteral("The tide came in over the flats and the gulls rose. ").repeated(4));
    });
    // Typewriter scrolling would bring the caret's line back to the middle.
    Settings settings = store.settings();
    settings.typewriter = false;
    store.setSettings(settings);
    QScrollBar *bar = page->verticalScrollBar();
    const auto caretView = [] { return qobject_cast<KRTextView *>(QApplication::focusWidget()); };
    const auto caretSceneId = [&] {
        KRTextView *view = caretView();
        return view && view->handle() ? view->handle()->sceneID() : QString();
    };
    const auto caretOnScreen = [&] {
        KRTextView *view = caretView();
        return view->viewport()->mapTo(page->viewport(), view->cursorRect().center());
    };
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1"); }, 3000));
    QTest::qWait(WriteManuscript::scrollMs + 100);
    // Where the caret's place falls between two scenes' texts, it goes to the
    // near end of the text beyond: no further than the room between them and a line.
    const auto textOf = [&](const QString &id) {
        auto *text = dynamic_cast<KRTextView *>(WriteController::shared().editor(id)->textView());
        return QRect(text->mapTo(page->widget(), QPoint(0, 0)), text->size());
    };
    const int between = textOf(QStringLiteral("s0x2")).top() - textOf(QStringLiteral("s0x1")).bottom();
    const int lineHeight = caretView()->cursorRect().height();

    for (const auto key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        const int direction = key == Qt::Key_PageDown ? 1 : -1;
        QStringList visited{caretSceneId()};
        for (int press = 0; press < 4; ++press) {
            const int before = bar->value();
            const QPoint caretBefore = caretOnScreen();
            QTest::keyClick(page->windowHandle(), key);
            // Whatever the step sets going, animations included, runs its course.
            QTest::qWait(WriteManuscript::scrollMs + 100);
            ASSERT_NE(caretView(), nullptr) << "the keyboard stays in a scene";
            EXPECT_EQ(bar->value(), before + direction * page->viewport()->height())
                << "press " << press << " of " << (direction > 0 ? "Page Down" : "Page Up");
            EXPECT_NEAR(caretOnScreen().y(), caretBefore.y(), between + 2 * lineHeight) << "press " << press;
            visited << caretSceneId();
        }
        visited.removeDuplicates();
        EXPECT_GE(visited.size(), 4) << visited.join(QLatin1Char(' ')).toStdString();
    }

    QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(page->windowHandle(), 'z');
    QTest::keyClick(page->windowHandle(), 'q');
    QTest::qWait(WriteManuscript::scrollMs + 100);
    const QString landed = caretSceneId();
    ASSERT_NE(landed, QStringLiteral("s0x1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return project().scene(landed)->text.contains(QStringLiteral("zq")); }, 3000))
        << qPrintable(landed);
    for (const Scene &scene : project().chapters.first().scenes)
        if (scene.id != landed && scene.text.contains(QStringLiteral("zq")))
            ADD_FAILURE() << qPrintable(scene.id);
}

// Page Down through a chapter of short scenes shows the page once, where the
// step leaves it: the editors it brings near take their heights, and with
// typewriter scrolling the caret's line its held place, before the page is
// drawn, which never shows first where the page stood for a moment.
TEST_F(WriteManuscriptTest, PageDownThroughShortScenesDrawsThePageOnceWhereItStops)
{
    Store &store = startWith(bookShape(1, 30));
    store.edit([](Project &p) {
        for (const Scene &scene : p.chapters.first().scenes)
            ink::test::setText(p, scene.id, QStringLiteral("The tide came in over the flats and the gulls rose. ").repeated(4));
    });
    QScrollBar *bar = page->verticalScrollBar();
    // Where the page stood at each paint that showed the whole of it.
    struct WholePaints : QObject
    {
        QScrollBar *bar = nullptr;
        int viewHeight = 0;
        QList<int> at;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint
                && static_cast<QPaintEvent *>(event)->region().boundingRect().height() >= viewHeight)
                at << bar->value();
            return false;
        }
    } paints;
    paints.bar = bar;
    paints.viewHeight = page->viewport()->height();
    page->widget()->installEventFilter(&paints);

    for (const bool typewriter : {false, true}) {
        Settings settings = store.settings();
        settings.typewriter = typewriter;
        store.setSettings(settings);
        WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
            return view && view->handle() && view->handle()->sceneID() == QStringLiteral("s0x1");
        }, 3000));
        // The page comes to rest: the save of the change, whose notice
        // redraws the page, and the way to the scene.
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.saveState() == SaveState::saved(); }, 5000));
        QTest::qWait(WriteManuscript::scrollMs + 100);
        for (int press = 0; press < 4; ++press) {
            paints.at.clear();
            QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
            QTest::qWait(WriteManuscript::scrollMs + 100);
            EXPECT_EQ(paints.at, QList<int>{bar->value()}) << "typewriter " << typewriter << ", press " << press;
        }
    }
    page->widget()->removeEventFilter(&paints);
}

// The window shows what drawing it afresh shows as the writer pages through
// short scenes, types where the caret landed, and meets a scene whose text
// changed while it stood out of sight below the page: the texts laid out out
// of sight and the editors brought near there are drawn as they come into view.
TEST_F(WriteManuscriptTest, PagingThroughScenesShowsWhatDrawingThePageAfreshShows)
{
    Store &store = startOnTides(30);
    QWidget *window = page.get();
    const auto onScreen = [&] { return window->screen()->grabWindow(window->winId()).toImage(); };
    const auto freshlyPainted = [&] { return window->grab().toImage(); };
    if (onScreen().isNull())
        GTEST_SKIP() << "this platform cannot read back the window";
    // The caret's blink draws itself on the screen a moment after it changes.
    const auto shownAsDrawnAfresh = [&] { return QTest::qWaitFor([&] { return onScreen() == freshlyPainted(); }, 1500); };
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));
    const auto pressing = [&](Qt::Key key, int presses) {
        for (int press = 0; press < presses; ++press) {
            QTest::keyClick(page->windowHandle(), key);
            QTest::qWait(WriteManuscript::scrollMs + 100);
            EXPECT_TRUE(shownAsDrawnAfresh()) << "key " << key << ", press " << press;
        }
    };
    pressing(Qt::Key_PageDown, 3);

    // The first scene wholly below the page that has its editor takes a text of other lines.
    const int pageBottom = page->verticalScrollBar()->value() + page->viewport()->height();
    const auto below = std::ranges::find_if(page->order(), [&](const QString &id) {
        const SceneBlock *block = page->sceneBlock(id);
        return block->editor() && block->mapTo(page->widget(), QPoint(0, 0)).y() > pageBottom;
    });
    ASSERT_NE(below, page->order().end());
    const QString changed = *below;
    store.edit([&](Project &p) { ink::test::setText(p, changed, QStringLiteral("Low water. ").repeated(30)); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->sceneBlock(changed)->editor()->textView()->toPlainText().startsWith(QStringLiteral("Low water.")));
    pressing(Qt::Key_PageDown, 2);

    for (const QChar key : QStringLiteral("salt marsh "))
        QTest::keyClick(page->windowHandle(), key.toLatin1());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownAsDrawnAfresh()) << "the keys typed";
    pressing(Qt::Key_PageUp, 3);
}

// Page Down through short scenes keeps the editors of the scenes near the
// page: the same one takes the caret and shows the text on every press while
// its scene stays near. An editor the page leaves far behind moves on to a
// scene that comes near, and shows that scene's text, not the one it had;
// none goes. The editor the writer typed in stays with its scene, undo and all.
TEST_F(WriteManuscriptTest, PageDownKeepsTheEditorsOfNearScenesAndMovesOnThoseLeftFarBehind)
{
    Store &store = startOnTides(40);
    const QString written = project().scene(QStringLiteral("s0x1"))->text;
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Low "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project().scene(QStringLiteral("s0x1"))->text != written; }, 3000));

    // The scenes a page above the top and two below it, where editors are kept.
    QScrollBar *bar = page->verticalScrollBar();
    const auto near = [&](SceneBlock *block) {
        const int top = block->mapTo(page->widget(), QPoint(0, 0)).y();
        const int h = page->viewport()->height();
        return top + block->height() > bar->value() - h && top < bar->value() + 2 * h;
    };
    QSet<SceneTextEditor *> editors;
    QStringList gone;
    QStringList scenesShown;
    QObject listening; // goes before `gone`, and its connections with it
    QHash<QString, SceneTextEditor *> before;
    const auto look = [&](int press) {
        QHash<QString, SceneTextEditor *> now;
        for (const QString &id : page->order()) {
            SceneBlock *block = page->sceneBlock(id);
            SceneTextEditor *editor = block->editor();
            if (!editor)
                continue;
            now.insert(id, editor);
            if (!scenesShown.contains(id))
                scenesShown << id;
            EXPECT_EQ(editor->handle().sceneID(), id) << "press " << press;
            EXPECT_EQ(editor->textView()->toPlainText(), project().scene(id)->text) << "press " << press << ": " << qPrintable(id);
            EXPECT_EQ(WriteController::shared().editor(id), &editor->handle()) << "press " << press << ": " << qPrintable(id);
            if (before.contains(id) && near(block))
                EXPECT_EQ(editor, before.value(id)) << "press " << press << ": " << qPrintable(id) << " has another editor";
            if (!editors.contains(editor)) {
                editors.insert(editor);
                QObject::connect(editor, &QObject::destroyed, &listening, [&gone, id] { gone << id; });
            }
        }
        before = now;
    };
    look(-1);
    SceneTextEditor *writers = page->sceneBlock(QStringLiteral("s0x1"))->editor();
    for (int press = 0; press < 8; ++press) {
        const QString left = caretSceneId();
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() != left; }, 5000)) << "press " << press;
        // The editors the step brings near come in its own turns.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        look(press);
    }
    EXPECT_TRUE(gone.isEmpty()) << qPrintable(gone.join(QLatin1Char(' ')));
    EXPECT_GT(scenesShown.size(), 20) << "the presses went down the chapter";
    EXPECT_LT(editors.size(), scenesShown.size()) << "editors left far behind moved on";
    EXPECT_EQ(page->sceneBlock(QStringLiteral("s0x1"))->editor(), writers);

    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return project().scene(QStringLiteral("s0x1"))->text == written; }, 3000))
        << qPrintable(project().scene(QStringLiteral("s0x1"))->text);
}

// Keys typed after Page Down go to the scene the caret landed in, whichever
// editor shows it (one that moved on from a scene left far behind as well),
// and are saved in that scene alone, next to the caret: the scenes typed in
// before keep what was typed in them.
TEST_F(WriteManuscriptTest, KeysTypedAfterPageDownAreSavedInTheSceneTheCaretLandedIn)
{
    Store &store = startOnTides(40);
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));

    QHash<const SceneTextEditor *, QString> firstShown; // the scene each editor showed first
    const auto look = [&] {
        for (const QString &id : page->order())
            if (const SceneTextEditor *editor = page->sceneBlock(id)->editor(); editor && !firstShown.contains(editor))
                firstShown.insert(editor, id);
    };
    QHash<QString, QString> typed; // the keys typed in each scene
    int typedInMovedOn = 0;
    look();
    for (int press = 0; press < 10; ++press) {
        const QString left = caretSceneId();
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() != left; }, 5000)) << "press " << press;
        // The editors the step brings near come in its own turns.
        QCoreApplication::processEvents();
        look();
        const QString id = caretSceneId();
        const SceneTextEditor *editor = page->sceneBlock(id)->editor();
        ASSERT_TRUE(editor) << "press " << press;
        typedInMovedOn += firstShown.value(editor) != id;
        const QString keys = QStringLiteral("zq%1 ").arg(press);
        for (const QChar key : keys)
            QTest::keyClick(page->windowHandle(), key.toLatin1());
        typed[id] += keys;
    }
    EXPECT_GT(typedInMovedOn, 0) << "some keys went to an editor that moved on from another scene";

    ASSERT_TRUE(QTest::qWaitFor([&] {
        return store.saveState() == SaveState::saved()
               && std::ranges::all_of(typed.keys(), [&](const QString &id) {
                      return project().scene(id)->text.contains(typed.value(id));
                  });
    }, 5000));
    const std::optional<Library> saved = Library::parse(readFile(QStringLiteral("library.json")));
    ASSERT_TRUE(saved);
    int n = 0;
    for (const Scene &scene : saved->projects.first().chapters.first().scenes) {
        QString left = scene.text;
        const QString keys = typed.value(scene.id);
        if (!keys.isEmpty())
            left.remove(left.indexOf(keys), keys.size());
        EXPECT_EQ(left, tide(++n)) << qPrintable(scene.id) << ": " << qPrintable(scene.text);
    }
}

// Page Down into another scene keeps the caret in view in its own turn: it
// leaves no look at the caret to wake for a moment later.
TEST_F(WriteManuscriptTest, PageDownIntoAnotherSceneLeavesNothingToWakeForAfterIt)
{
    Store &store = startWith(bookShape(1, 30));
    store.edit([](Project &p) {
        for (const Scene &scene : p.chapters.first().scenes)
            ink::test::setText(p, scene.id, QStringLiteral("The tide came in over the flats and the gulls rose. ").repeated(4));
    });
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    // The longest a step's own turn sets going: the page's scroll, the look
    // at the scene it arrives at, the look at the caret after the focus.
    constexpr int stepMs =
        WriteManuscript::scrollMs + WriteManuscript::arrivalDelayMs + EditorHandle::focusCarriageDelayMs;
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));
    ASSERT_TRUE(ink::test::runPast(stepMs));

    // The timers set for one go, each woken once.
    struct SingleShots : QObject
    {
        int fired = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Timer && watched->metaObject()->className() == QByteArray("QSingleShotTimer"))
                ++fired;
            return false;
        }
    } singleShots;
    qApp->installEventFilter(&singleShots);
    const auto unwatch = qScopeGuard([&] { qApp->removeEventFilter(&singleShots); });
    QStringList visited{caretSceneId()};
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        // Whatever the step sets going, animations included, runs its course,
        // however late a busy machine gets to it: the last step's too.
        ASSERT_TRUE(ink::test::runPast(stepMs)) << "press " << press;
        visited << caretSceneId();
    }
    visited.removeDuplicates();
    ASSERT_GE(visited.size(), 4) << "each press took the caret into another scene";
    EXPECT_EQ(singleShots.fired, 0);
}

// An editor that moves on to a scene Page Down brings near shows the scene's
// misspelt words underlined as it comes in, not a moment after.
TEST_F(WriteManuscriptTest, AnEditorMovingOnToASceneComesInWithItsUnderlines)
{
    if (!SpellChecker::shared().useLanguage(QStringLiteral("en_US")))
        GTEST_SKIP() << "no English dictionary installed";
    Store &store = startWith(bookShape(1, 40));
    const QString text = QStringLiteral("The tide came in over the flatz and the gulls rose. ").repeated(4);
    const int misspelt = int(text.indexOf(QStringLiteral("flatz"))) + 2;
    store.edit([&](Project &p) {
        for (const Scene &scene : p.chapters.first().scenes)
            ink::test::setText(p, scene.id, text);
    });
    // An editor is shown as it takes its scene's place, in the same turn.
    struct Shows : QObject
    {
        int misspelt = 0;
        QHash<const QObject *, QString> sceneOf;
        int movedIn = 0;
        QStringList shownUnmarked;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *editor = qobject_cast<SceneTextEditor *>(watched);
            if (event->type() != QEvent::Show || !editor)
                return false;
            const QString scene = editor->handle().sceneID();
            if (std::exchange(sceneOf[editor], scene).isEmpty())
                return false;
            ++movedIn;
            if (!editor->textView()->spelling().isMarked(misspelt))
                shownUnmarked << scene;
            return false;
        }
    } shows;
    shows.misspelt = misspelt;
    qApp->installEventFilter(&shows);
    const auto unwatch = qScopeGuard([&] { qApp->removeEventFilter(&shows); });
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(0), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->arriving() && QApplication::focusWidget(); }, 5000));
    for (int press = 0; press < 8; ++press) {
        const int before = page->verticalScrollBar()->value();
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->verticalScrollBar()->value() != before && !page->arriving(); }, 5000));
    }
    EXPECT_GT(shows.movedIn, 0) << "editors left far behind moved on";
    EXPECT_TRUE(shows.shownUnmarked.isEmpty()) << qPrintable(shows.shownUnmarked.join(QLatin1Char(' ')));
}

// An editor that moves on to another scene comes in with its caret at the
// start of that scene's text and nothing selected: the words the writer
// selected in the scene it showed before stay there.
TEST_F(WriteManuscriptTest, AnEditorMovingOnComesInWithItsCaretAtTheStartOfItsNewScene)
{
    startOnTides(40);
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x1") && !page->arriving(); }, 5000));
    for (int key = 0; key < 6; ++key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    SceneTextEditor *editor = page->sceneBlock(QStringLiteral("s0x1"))->editor();
    ASSERT_TRUE(editor->textView()->textCursor().hasSelection());
    for (int press = 0; press < 30 && editor->handle().sceneID() == QStringLiteral("s0x1"); ++press) {
        const QString left = caretSceneId();
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() != left && !page->arriving(); }, 5000));
        QCoreApplication::processEvents();
    }
    ASSERT_NE(editor->handle().sceneID(), QStringLiteral("s0x1")) << "the editor moved on";
    const QTextCursor caret = editor->textView()->textCursor();
    EXPECT_EQ(caret.position(), 0);
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_EQ(editor->handle().storage().selectedRange(), (EditorHandle::Range{0, 0}));
}

// Tab leads from a scene's title into its own text, in the scenes whose
// editors came as the page opened and in those that took an editor another
// scene gave up as Page Down went on.
TEST_F(WriteManuscriptTest, TabLeadsFromEachScenesTitleIntoItsOwnText)
{
    startOnTides(40);
    WriteController::shared().focus(QStringLiteral("s0x0"), WFocusAt::at(0), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("s0x0") && !page->arriving(); }, 5000));
    QHash<SceneTextEditor *, QString> firstShown;
    int movedOn = 0;
    for (int press = 0; press < 40 && caretSceneId() != QStringLiteral("s0x39"); ++press) {
        for (int n = 0; n < 40; ++n) {
            const QString id = QStringLiteral("s0x%1").arg(n);
            if (SceneTextEditor *editor = page->sceneBlock(id)->editor(); editor && !firstShown.contains(editor))
                firstShown.insert(editor, id);
        }
        const QString scene = caretSceneId();
        SCOPED_TRACE(scene.toStdString());
        SceneBlock *block = page->sceneBlock(scene);
        movedOn += firstShown.value(block->editor()) != scene;
        ManuscriptTitleField *title = block->titleRow()->field();
        QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), title);
        QTest::keyClick(title, Qt::Key_Tab);
        ASSERT_EQ(caretSceneId(), scene) << "Tab from the title leads into the scene's text";
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() != scene && !page->arriving(); }, 5000));
    }
    EXPECT_GT(movedOn, 5) << "the walk reached editors that had moved on";
}

// The effects over the page rise from the writer's caret: after Page Down into
// another scene they are told of the caret of the scene with the keyboard,
// not of an editor the step made further down, whose text starts off screen,
// where the first key's bubbles would rise.
TEST_F(WriteManuscriptTest, PageDownTellsTheEffectsTheCaretWithTheKeyboard)
{
    Store &store = startWith(bookShape(1, 40));
    store.edit([](Project &p) {
        for (const Scene &scene : p.chapters.first().scenes)
            ink::test::setText(p, scene.id, QStringLiteral("The tide came in over the flats and the gulls rose. ").repeated(4));
    });
    std::optional<QPointF> told;
    EditorFeedback::setCaretHook([&told](QPointF caret, EditorFeedback::Span) { told = caret; });
    const auto unhook = qScopeGuard([] { EditorFeedback::setCaretHook({}); });
    const auto keyboard = [] { return qobject_cast<KRTextView *>(QApplication::focusWidget()); };
    WriteController::shared().focus(QStringLiteral("s0x1"), WFocusAt::at(40), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyboard() && !page->arriving(); }, 5000));
    for (int press = 0; press < 6; ++press) {
        KRTextView *left = keyboard();
        QTest::keyClick(page->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keyboard() != left; }, 5000)) << "press " << press;
        // The editors the step brings near, and what they set going.
        ASSERT_TRUE(ink::test::runPast(WriteManuscript::scrollMs));
        KRTextView *view = keyboard();
        ASSERT_TRUE(view && told) << "press " << press;
        const QRect caret = view->cursorRect();
        const QPoint onScreen = view->viewport()->mapTo(page.get(), caret.center());
        EXPECT_NEAR(told->y(), onScreen.y(), caret.height()) << "press " << press << " in " << qPrintable(view->handle()->sceneID());
    }
}

// A long sheet is laid from kept pieces: its edges, shadows and corners land
// where a fresh drawing of the whole sheet puts them, also in a repaint of a
// few strips, as the effects over the page ask for.
TEST_F(WriteManuscriptTest, ALongSheetLooksAsDrawnAfresh)
{
    Store &store = startWith(QStringLiteral("A(a1)"));
    for (const auto &look : ink::test::bothLooks) {
        ThemeContext::shared().setLook(QString::fromUtf8(look.look));
        const Theme &t = ThemeContext::current();
        BundledColumn *sheet = nullptr;
        ManuscriptDesk desk(store, sheet);
        sheet = new BundledColumn(&desk);
        desk.resize(420, 900);
        sheet->setGeometry(37, 23, 331, 811);
        const QColor ground(200, 210, 190);
        QImage fresh(desk.size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(ground);
        {
            QPainter painter(&fresh);
            ManuscriptDesk::paintSheet(painter, sheet->geometry(), t.dark, t.paper);
        }
        QRegion strips;
        for (int top = 0; top < desk.height(); top += 37)
            strips += QRect(0, top, desk.width(), 8);
        for (const QRegion &part : {QRegion(desk.rect()), strips}) {
            QImage kept(desk.size(), QImage::Format_ARGB32_Premultiplied);
            kept.fill(ground);
            desk.render(&kept, QPoint(), part, {});
            int worst = 0;
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x) {
                    if (!part.contains(QPoint(x, y)))
                        continue;
                    const QColor a = kept.pixelColor(x, y), b = fresh.pixelColor(x, y);
                    worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                      std::abs(a.blue() - b.blue())});
                }
            EXPECT_LE(worst, 2) << look.name << (part == strips ? " strips" : " whole");
        }
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

// Three thousand paragraphs of a hundred words each.
QStringList longSceneParagraphs()
{
    const QString paragraph = QStringLiteral("the quiet lamp she remembered nothing of winter and letters ")
                                  .repeated(10)
                                  .trimmed();
    return QStringList(3000, paragraph);
}

// A scene of a few hundred thousand words paints its first screen with the
// rest of it not laid out: the page is about as tall as the text from that
// first paint, and exactly as tall once all of it is laid out; the misspelt
// word at the very end is underlined, and what the writer types at the end
// lands in the scene and in the store, the rest of the text as it was. The
// text between, where the writer did not go, is never laid out. A new width
// reckons the text anew.
TEST_F(WriteManuscriptTest, AVeryLongSceneOpensBeforeItIsLaidOutAndTakesKeysAtItsEnd)
{
    QStringList paragraphs = longSceneParagraphs();
    paragraphs.last() += QStringLiteral(" teh");
    const QString text = paragraphs.join(QLatin1Char('\n'));
    Store &store = startWith(QStringLiteral("A(a1)"));
    store.edit([&](Project &p) { ink::test::setText(p, QStringLiteral("a1"), text); });
    page.reset();

    // The page opens afresh on the long scene; its first paint is watched.
    struct FirstPaint : QObject
    {
        KRTextView *view = nullptr;
        std::optional<int> height;
        bool endLaidOut = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *text = qobject_cast<KRTextView *>(watched->parent());
            if (event->type() == QEvent::Paint && text && !height) {
                view = text;
                height = text->height();
                endLaidOut = text->document()->lastBlock().layout()->lineCount() > 0;
            }
            return false;
        }
    } firstPaint;
    qApp->installEventFilter(&firstPaint);
    open(QStringLiteral("__book"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstPaint.height.has_value(); }, 60000));
    qApp->removeEventFilter(&firstPaint);
    KRTextView *view = firstPaint.view;
    QTextDocument *document = view->document();
    EXPECT_FALSE(firstPaint.endLaidOut) << "the end of the text waits for the writer to go there";

    const int misspelt = int(text.size()) - 2;
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->spelling().isMarked(misspelt); }, 60000));
    EXPECT_FALSE(view->spelling().isMarked(misspelt - 6));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view, QStringLiteral(" and more"));
    EXPECT_TRUE(document->lastBlock().text().endsWith(QStringLiteral("teh and more")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return project().scene(QStringLiteral("a1"))->text.endsWith(QStringLiteral(" and more")); }, 10000));
    EXPECT_TRUE(project().scene(QStringLiteral("a1"))->text == text + QStringLiteral(" and more"));
    const QTextBlock middle = document->findBlockByNumber(document->blockCount() / 2);
    EXPECT_TRUE(DocumentTextSystem::isLaidOut(document->lastBlock()));
    EXPECT_FALSE(DocumentTextSystem::isLaidOut(middle)) << "the text between, where the writer did not go";

    // All of it laid out, as a writer reading it through would: the page
    // takes its height, which it had about from the first paint.
    const SceneTextLayout &layout = view->handle()->storage().layout();
    layout.layOut(0, document->size().height());
    ASSERT_TRUE(layout.isAllLaidOut());
    const auto pageHeight = [&] { return int(std::ceil(document->documentLayout()->documentSize().height())) + 6; };
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->height() == pageHeight(); }, 10000))
        << view->height() << " for " << pageHeight();
    EXPECT_NEAR(*firstPaint.height, pageHeight(), pageHeight() * 0.03) << "about as tall from the first paint";

    // A narrower window: every paragraph reckoned anew, the page as tall as that.
    const int wide = view->width();
    page->resize(page->width() - 160, page->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() < wide; }, 5000));
    EXPECT_FALSE(DocumentTextSystem::isLaidOut(middle)) << "the text is reckoned again at the new width";
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->height() == pageHeight(); }, 10000))
        << view->height() << " for " << pageHeight();
}

// The writer comes to the writing page for a long scene whose caret was
// left at its end: every frame the page paints, from its first, shows the
// caret's place, none the scene's title and first paragraph.
TEST_F(WriteManuscriptTest, ALongSceneOpensWhereItsCaretIsFromTheFirstFrame)
{
    const QString text = longSceneParagraphs().join(QLatin1Char('\n'));
    Store &store = startWith(QStringLiteral("A(long1)"));
    store.edit([&](Project &p) { ink::test::setText(p, QStringLiteral("long1"), text); });
    store.setUI([](UIState &ui) { ui.sid = QStringLiteral("long1"); });
    WriteController::shared().rememberCaret(QStringLiteral("long1"), text.size());
    page.reset();

    // The page's top at every paint of its viewport or of what it holds.
    struct Frames : QObject
    {
        QScrollArea *page = nullptr;
        std::vector<int> tops;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Paint && page && widget
                && (widget == page->viewport() || page->viewport()->isAncestorOf(widget)))
                tops.push_back(page->verticalScrollBar()->value());
            return false;
        }
    } frames;
    qApp->installEventFilter(&frames);
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&frames); });
    page = std::make_unique<WriteManuscript>(*m_store, *wScope(*m_store->currentProject(), QStringLiteral("__book")));
    page->resize(800, 600);
    frames.page = page.get();
    page->show();
    QApplication::setActiveWindow(page.get());
    const auto atEnd = [&] {
        auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
        return view && view->handle()->sceneID() == QStringLiteral("long1")
               && view->textCursor().position() == int(text.size()) && !page->arriving();
    };
    ASSERT_TRUE(QTest::qWaitFor(atEnd, 60'000));
    ASSERT_TRUE(ink::test::runPast(WriteManuscript::scrollMs + EditorHandle::focusCarriageDelayMs));
    auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
    const int caret = view->viewport()->mapTo(page->viewport(), view->cursorRect().topLeft()).y();
    const int h = page->viewport()->height();
    ASSERT_TRUE(caret >= 0 && caret < h) << "the caret's line in view, at " << caret;
    const int top = page->verticalScrollBar()->value();
    ASSERT_FALSE(frames.tops.empty());
    for (size_t i = 0; i < frames.tops.size(); ++i)
        EXPECT_GT(frames.tops[i], top - h) << "frame " << i << " shows the page from " << frames.tops[i]
                                           << ", the caret's place from " << top;
}

// The thumb of the page's scroll bar at a scene laid out as it shows:
// paragraphs of short words and of long ones stand shorter and taller than
// reckoned, and the text shown moves as they are laid out, but the
// thumb the writer drags stays under the pointer at every step.
TEST_F(WriteManuscriptTest, TheThumbStaysUnderThePointerAsTheTextItShowsIsLaidOut)
{
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << QString::fromLatin1(i % 2 ? "a b c d e f g h i j k l " : "Wolkenkratzerarchitektur ").repeated(36).trimmed();
    Store &store = startWith(QStringLiteral("A(thumb1)"));
    store.edit([&](Project &p) { ink::test::setText(p, QStringLiteral("thumb1"), paragraphs.join(QLatin1Char('\n'))); });
    open(QStringLiteral("__book"));
    QScrollBar *bar = page->verticalScrollBar();
    const auto thumb = [bar] { return ink::test::scrollBarPart(bar, QStyle::SC_ScrollBarSlider); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<KRTextView *>() && bar->maximum() > 0; }, 10'000));
    const SceneTextLayout &layout = page->findChild<KRTextView *>()->handle()->storage().layout();
    ASSERT_FALSE(layout.isAllLaidOut());

    bar->setValue(bar->maximum());
    ASSERT_TRUE(ink::test::runPast(0));
    QPoint pointer = thumb().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, pointer);
    int steps = 0;
    while (pointer.y() > thumb().height()) {
        pointer.ry() -= 2;
        QTest::mouseMove(bar, pointer);
        ASSERT_TRUE(ink::test::runPast(0));
        EXPECT_NEAR(thumb().center().y(), pointer.y(), 1) << "step " << steps << ", the page at " << bar->value();
        ++steps;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, pointer);
    EXPECT_GT(steps, 20);
}

// A scene taller than any widget can be (a large type makes a short saga so):
// Ctrl+End shows its end, the letters typed there show where they are typed
// and are saved, Page Up goes a screen up through its text and the scroll
// bar half way down shows the text half way through. The scene after it
// stands where the page says: the arrow past the end walks into it, its
// caret shows, and what is typed lands there.
TEST_F(WriteManuscriptTest, ASceneTallerThanAWidgetCanBeShowsItsEndAndWhatIsTypedThere)
{
    const QString paragraph = QStringLiteral("the quiet lamp she remembered nothing of winter and letters ")
                                  .repeated(6)
                                  .trimmed();
    const QString text = QStringList(2400, paragraph).join(QLatin1Char('\n'));
    Store &store = startWith(QStringLiteral("A(a1 a2)"));
    Settings large = store.settings();
    large.fontSize = 120;
    store.setSettings(large);
    store.edit([&](Project &p) {
        ink::test::setText(p, QStringLiteral("a1"), text);
        ink::test::setText(p, QStringLiteral("a2"), QStringLiteral("after"));
    });
    open(QStringLiteral("__book"));
    SceneBlock *block = page->sceneBlock(QStringLiteral("a1"));
    // A text this long goes in over a few turns.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return block->editor() != nullptr && !block->editor()->handle().storage().isPuttingIn(); }, 10000));
    KRTextView *view = block->editor()->textView();
    QTextDocument *document = view->document();
    ASSERT_GT(document->size().height(), 1.3 * QWIDGETSIZE_MAX) << "a text taller than a widget can be";

    QWidget *port = page->viewport();
    QScrollBar *bar = page->verticalScrollBar();
    const auto caretShowsIn = [&](KRTextView *text) {
        const QRect caret = text->cursorRect();
        return port->rect().contains(QRect(text->viewport()->mapTo(port, caret.topLeft()), caret.size()));
    };
    const auto caretShows = [&] { return caretShowsIn(view); };
    // The paragraph the page shows half way down its view.
    const auto shownParagraph = [&] {
        const QPoint middle = view->viewport()->mapFrom(port, QPoint(port->width() / 2, port->height() / 2));
        return view->cursorForPosition(middle).block().blockNumber();
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor(caretShows, 5000)) << "Ctrl+End shows the caret at the end";
    EXPECT_EQ(view->textCursor().position(), document->characterCount() - 1);

    QApplication::processEvents();
    const QImage before = port->grab().toImage();
    QTest::keyClicks(view, QStringLiteral("ZQZQZQ"));
    QApplication::processEvents();
    EXPECT_TRUE(document->lastBlock().text().endsWith(QStringLiteral("ZQZQZQ")));
    EXPECT_TRUE(caretShows()) << "the letters typed are where the page shows";
    EXPECT_NE(port->grab().toImage(), before) << "the letters typed show";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return project().scene(QStringLiteral("a1"))->text == text + QStringLiteral("ZQZQZQ"); }, 10000));

    const int atEnd = view->textCursor().position();
    const int pageTop = bar->value();
    QTest::keyClick(view, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_TRUE(caretShows()) << "Page Up keeps the caret in view";
    EXPECT_LT(view->textCursor().position(), atEnd);
    // Paragraphs laid out as they show may stand a little taller or shorter than reckoned.
    EXPECT_NEAR(bar->value(), pageTop - port->height(), port->height() / 4) << "a screen up";

    // The thumb dragged half way down.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum() / 2);
    bar->setSliderDown(false);
    QApplication::processEvents();
    EXPECT_NEAR(shownParagraph(), document->blockCount() / 2, document->blockCount() * 0.03)
        << "the bar's middle is the text's middle";

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Right);
    SceneTextEditor *next = page->sceneBlock(QStringLiteral("a2"))->editor();
    ASSERT_TRUE(next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->textView()->hasFocus(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return caretShowsIn(next->textView()); }, 5000))
        << "the scene after it shows its caret";
    QTest::keyClicks(next->textView(), QStringLiteral("YX"));
    EXPECT_TRUE(caretShowsIn(next->textView()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return project().scene(QStringLiteral("a2"))->text == QStringLiteral("YXafter"); }, 10000));
}

// A right-click just after a long scene opened asks about the word under the
// pointer only: the menu comes at once with its guesses, while the rest of
// the text is still checked a slice at a time behind it.
TEST_F(WriteManuscriptTest, ARightClickInALongSceneChecksOnlyTheParagraphUnderThePointer)
{
    if (!SpellChecker::shared().useLanguage(QStringLiteral("en_US")))
        GTEST_SKIP() << "no English dictionary installed";
    QStringList paragraphs = longSceneParagraphs();
    paragraphs.first().prepend(QStringLiteral("teh "));
    paragraphs.last() += QStringLiteral(" teh");
    const QString text = paragraphs.join(QLatin1Char('\n'));
    Store &store = startWith(QStringLiteral("A(a1)"));
    store.edit([&](Project &p) { ink::test::setText(p, QStringLiteral("a1"), text); });
    open(QStringLiteral("__book"));
    KRTextView *view = page->findChild<KRTextView *>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->document()->firstBlock().layout()->lineCount() > 0; }, 60000));

    const QPoint word = view->cursorRect(QTextCursor(view->document()->firstBlock())).center() + QPoint(8, 0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, word, view->viewport()->mapToGlobal(word));
    QApplication::sendEvent(view->viewport(), &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    menu->close();
    EXPECT_TRUE(titles.contains(QStringLiteral("the"))) << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(view->spelling().isMarked(int(text.size()) - 2)) << "the end waits for its turn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->spelling().isMarked(int(text.size()) - 2); }, 60000));
}

TEST_F(WriteManuscriptTest, Screenshots)
{
    for (const auto &look : ink::test::bothLooks) {
        ThemeContext::shared().setLook(QString::fromUtf8(look.look));
        Store &store = startWith(QStringLiteral("|P A(a1 a2) B()"));
        store.edit([](Project &p) {
            p.chapters[0].title = QStringLiteral("The Sea");
            p.chapters[1].title = QStringLiteral("Arrival");
            p.chapters[1].scenes[0].title = QStringLiteral("The harbour");
            p.chapters[1].scenes[0].text = QStringLiteral("The boat came in at dawn, low in the water.");
            p.chapters[1].scenes[1].title = QStringLiteral("Up the hill");
        });
        store.setCurrentSceneID(QStringLiteral("a2"));
        // On the writing screen's ground, as the page is shown.
        std::unique_ptr<QWidget> ground(ink::test::backdrop());
        ground->resize(760, 760);
        page->setParent(ground.get());
        page->setGeometry(ground->rect());
        ground->show();
        QApplication::processEvents();
        ink::test::saveScreenshot(ground.get(), QStringLiteral("manuscript_") + QString::fromUtf8(look.name));
        page.reset();
        useNewFolder();
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}
