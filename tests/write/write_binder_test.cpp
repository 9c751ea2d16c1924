/*
 * Runs a WriteBinder over a store whose project is rebuilt from a short shape string, and checks
 * what clicks, drags, menus, renames, footer buttons and accessibility actions do to that project
 * and to the settings. Input goes to the binder's list widget or to the binder itself, changes
 * land in the store, and the tests read them back as a shape string, as row ids or as single
 * fields. A binder must be destroyed before the store it was built over is torn down or replaced
 * by a new folder. Chapters and parts share one list in the project, so indexes into it count the
 * parts too.
 */
#include "write/write_binder.h"
#include "write/binder_footer.h"
#include "write/binder_list.h"
#include "store/manuscript_fixture.h"
#include "store/store_fixture.h"
#include "theme/destructive_menu_style.h"
#include "theme/styled_button.h"
#include "theme/view_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "support/qt_print.h"

using namespace ink;
using ink::test::novel;
using ink::test::shapeOf;

namespace {

class WriteBinderTest : public ink::test::StoreTest
{
protected:
    // The sample library's first novel, reshaped; titles are the ids.
    Store &startWith(const QString &shape)
    {
        Store &store = startOnSample(1000, QStringLiteral("write"));
        // In a shape, brackets hold a chapter's scenes and a bar marks a part, which runs up to
        // the next part. "A(a1 a2) |P B(b1)" is chapter A with two scenes, then part P with
        // chapter B under it. The project is reshaped before the binder is built, so the binder
        // starts on the new rows.
        store.edit([&](Project &p) { p.chapters = novel(shape).chapters; });
        binder = std::make_unique<WriteBinder>(store, [this] { ++picks; });
        binder->resize(280, 700);
        binder->show();
        return store;
    }
    const Project &project() const { return *m_store->currentProject(); }
    BinderList &list() const { return *binder->list(); }
    // A point 40 to the right of the row's left edge and dy below its top. The row must be shown:
    // an unknown or collapsed id gives a null box, which fails the test but still returns a point.
    QPoint at(const QString &id, int dy = 8) const
    {
        const QRect box = list().highlightRect(id);
        EXPECT_FALSE(box.isNull()) << id.toStdString();
        return {box.left() + 40, box.top() + dy};
    }
    void click(const QString &id) { QTest::mouseClick(&list(), Qt::LeftButton, {}, at(id)); }

    // Drags `dragged` through the platform's events onto the row `target`,
    // the pointer `dy` below the row's top.
    void drop(const QString &dragged, const QString &target, int dy)
    {
        // beginDrag both notes the dragged row in the binder and returns the data that stands for
        // it. The data is kept here until the drop is over, because the events only point to it.
        std::unique_ptr<QMimeData> data = binder->beginDrag(*binder->row(dragged));
        send(data.get(), target, dy);
    }
    // Sends enter, move and drop in the order a platform delivers them, all at the same point, and
    // returns whether the drop was accepted. The events are handled before each sendEvent returns,
    // so the outcome can be checked at once.
    bool send(const QMimeData *data, const QString &target, int dy)
    {
        const QPointF pos = at(target, dy);
        QDragEnterEvent enter(pos.toPoint(), Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&list(), &enter);
        QDragMoveEvent move(pos.toPoint(), Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&list(), &move);
        QDropEvent dropped(pos, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(&list(), &dropped);
        return dropped.isAccepted();
    }

    std::unique_ptr<WriteBinder> binder;
    // Counts the runs of the callback given to the binder. startWith does not set it back to zero.
    int picks = 0;

    void TearDown() override
    {
        // The binder works on the store, so it goes before the base class tears down.
        binder.reset();
        StoreTest::TearDown();
    }
};

// The ids in the order the binder shows them, the book's row included. Rows under a collapsed part
// are absent, which makes this a check on collapsing too.
QString rowIds(const WriteBinder &binder)
{
    QStringList ids;
    for (const BinderRow &row : binder.rows())
        ids << row.id;
    return ids.join(QLatin1Char(' '));
}

} // namespace

TEST_F(WriteBinderTest, DropsOnEveryKindOfRowRearrangeTheManuscript)
{
    // Parts are dividers in one flat list of chapters, which explains the results. B dropped on
    // the lower half of A lands right after A, ahead of the divider, and so leaves part P. C
    // dropped on the upper half of P lands ahead of the divider as well, and on the lower half
    // just behind it.
    const struct {
        const char *dragged;
        const char *target;
        int dy; // 8 is the upper half of the 27-point row, 20 the lower
        const char *shape;
    } cases[] = {
        {"a1", "a2", 20, "A(a2 a1) |P B(b1) C(c1)"},
        {"a1", "b1", 8, "A(a2) |P B(a1 b1) C(c1)"},
        {"a2", "C", 8, "A(a1) |P B(b1) C(c1 a2)"},  // into a chapter, either half
        {"a2", "C", 20, "A(a1) |P B(b1) C(c1 a2)"},
        {"B", "A", 20, "A(a1 a2) B(b1) |P C(c1)"},
        {"C", "P", 20, "A(a1 a2) |P C(c1) B(b1)"}, // lower half of a part: its first chapter
        {"C", "P", 8, "A(a1 a2) C(c1) |P B(b1)"},  // upper half: before the divider
        // Refused: a scene on a part or the book, a chapter on a scene or the book, a row on itself.
        {"a1", "P", 20, "A(a1 a2) |P B(b1) C(c1)"},
        {"a1", "__book", 8, "A(a1 a2) |P B(b1) C(c1)"},
        {"B", "b1", 8, "A(a1 a2) |P B(b1) C(c1)"},
        {"B", "__book", 8, "A(a1 a2) |P B(b1) C(c1)"},
        {"a1", "a1", 20, "A(a1 a2) |P B(b1) C(c1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " on " + c.target);
        startWith(QStringLiteral("A(a1 a2) |P B(b1) C(c1)"));
        drop(QString::fromUtf8(c.dragged), QString::fromUtf8(c.target), c.dy);
        EXPECT_EQ(shapeOf(project()), QString::fromUtf8(c.shape));
        // The drag must be over after a refused drop too, or the row would still count as dragged
        // when the next drag comes.
        EXPECT_EQ(binder->drag().dragging(), std::nullopt);
        EXPECT_EQ(binder->drag().dropTarget(), std::nullopt);
        // Each case needs the untouched starting shape, so the binder goes first and the next
        // startWith then works in a new folder.
        binder.reset();
        useNewFolder();
    }
}

TEST_F(WriteBinderTest, OnlyTheBindersOwnDragIsTaken)
{
    startWith(QStringLiteral("A(a1 a2) B(b1)"));
    const QString before = shapeOf(project());
    // Text from another application carrying the binder's own form.
    QMimeData foreign;
    // The text alone is not enough: no beginDrag has run here, so the binder has no drag of its
    // own to match it with.
    foreign.setText(QStringLiteral("kr-binder:a1"));
    EXPECT_FALSE(send(&foreign, QStringLiteral("B"), 8));
    EXPECT_EQ(shapeOf(project()), before);

    // Other text while a binder drag is under way.
    binder->beginDrag(*binder->row(QStringLiteral("a1")));
    // The drag begun above stays under way although its returned data was dropped at once. Only
    // the foreign text is sent, so a running drag must not open the door to other data.
    QMimeData other;
    other.setText(QStringLiteral("hello"));
    EXPECT_FALSE(send(&other, QStringLiteral("B"), 8));
    EXPECT_EQ(shapeOf(project()), before);

    // A scene over a chapter shows the outline target; leaving clears it.
    std::unique_ptr<QMimeData> own = binder->beginDrag(*binder->row(QStringLiteral("a1")));
    // Entering is enough to set the target, with no move event. The point is in the upper half of
    // B, yet the position is Into, since a scene goes into a chapter from either half.
    QDragEnterEvent enter(at(QStringLiteral("B")), Qt::MoveAction, own.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&list(), &enter);
    EXPECT_EQ(binder->drag().dropTarget(), QStringLiteral("B"));
    EXPECT_EQ(binder->drag().dropPos(), WDrop::Into);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&list(), &leave);
    EXPECT_EQ(binder->drag().dropTarget(), std::nullopt);

    // Parts and the book are never dragged.
    startWith(QStringLiteral("|P A(a1)"));
    for (const QString id : {QStringLiteral("P"), QStringLiteral("__book")}) {
        // A move of 30 goes past Qt's default drag distance of 10 pixels, so a row that could be
        // dragged would have started by now.
        QTest::mousePress(&list(), Qt::LeftButton, {}, at(id));
        QTest::mouseMove(&list(), at(id) + QPoint(0, 30));
        EXPECT_EQ(binder->drag().dragging(), std::nullopt);
        QTest::mouseRelease(&list(), Qt::LeftButton, {}, at(id) + QPoint(0, 30));
    }
}

TEST_F(WriteBinderTest, PickingRenamingAndCollapsing)
{
    Store &store = startWith(QStringLiteral("|P A(a1 a2) B()"));
    // Index 0 is the part P, so A is chapter 1 in the list and B is chapter 2.
    store.edit([](Project &p) { p.chapters[0].title = QStringLiteral("Road"); });
    EXPECT_EQ(rowIds(*binder), QStringLiteral("__book P A a1 a2 B"));

    click(QStringLiteral("A"));
    // Picking a chapter sets focusId, while picking a scene sets sid.
    EXPECT_EQ(store.settings().ui.focusId, QStringLiteral("A"));
    EXPECT_EQ(picks, 1);
    click(QStringLiteral("a2"));
    EXPECT_EQ(store.settings().ui.sid, QStringLiteral("a2"));

    // A double click opens the field with the stored title, not the shown label.
    EXPECT_EQ(binder->row(QStringLiteral("B"))->label, QStringLiteral("Chapter 2"));
    // B has no stored title. "Chapter 2" is made up for display by counting chapters and skipping
    // the part, so the field must open empty and not offer that label as a name.
    QTest::mouseDClick(&list(), Qt::LeftButton, {}, at(QStringLiteral("B")));
    ASSERT_EQ(binder->renaming(), QStringLiteral("B"));
    QLineEdit *field = list().renameField();
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Chapter title"));
    // Runs the events that opening the field has queued before its text is replaced.
    QApplication::processEvents();
    field->setText(QStringLiteral("  Storm \n"));
    QTest::keyClick(field, Qt::Key_Return);
    // The spaces and the line break around the name are gone: the title is trimmed when it is
    // stored.
    EXPECT_EQ(project().chapters[2].title, QStringLiteral("Storm"));
    EXPECT_EQ(binder->renaming(), std::nullopt);

    // Escape stores nothing.
    binder->startRename(*binder->row(QStringLiteral("P")));
    // This is the same field object as before. The list reuses it for each rename here and changes
    // only its placeholder and text.
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Part title"));
    EXPECT_EQ(field->text(), QStringLiteral("Road"));
    field->setText(QStringLiteral("Never"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(project().chapters[0].title, QStringLiteral("Road"));
    EXPECT_FALSE(field->isVisible());

    // A click on another row stores the open rename first; an emptied scene shows its default.
    binder->startRename(*binder->row(QStringLiteral("a1")));
    field->setText(QStringLiteral("   "));
    // The click moves away from the open field, and that stores the rename. Three spaces trim to
    // an empty title, so the row falls back to its default label while the stored title stays
    // empty.
    click(QStringLiteral("A"));
    EXPECT_EQ(project().scene(QStringLiteral("a1"))->title, QString());
    EXPECT_EQ(binder->row(QStringLiteral("a1"))->label, QStringLiteral("Untitled scene"));

    // The chevron collapses a part in place; the book row never renames.
    QTest::mouseClick(&list(), Qt::LeftButton, {}, list().chevronRect(QStringLiteral("P")).center());
    // Everything after P belongs to it, so only the book and the part are left. The collapsed
    // state is kept in the settings, not just in the widget.
    EXPECT_EQ(rowIds(*binder), QStringLiteral("__book P"));
    EXPECT_TRUE(store.settings().ui.collapsed.value(QStringLiteral("P")));
    click(QStringLiteral("__book"));
    QTest::mouseDClick(&list(), Qt::LeftButton, {}, at(QStringLiteral("__book")));
    EXPECT_EQ(binder->renaming(), std::nullopt);
    EXPECT_EQ(store.settings().ui.focusId, QStringLiteral("__book"));
}

// However the rename opens, the old name stands selected: the writer's
// typing replaces it, as F2 does everywhere.
TEST_F(WriteBinderTest, TypingIntoAnOpenedRenameReplacesTheOldName)
{
    // Both ways of opening get the same checks, on a chapter and on a scene.
    const struct
    {
        const char *how;
        std::function<void(const QString &)> open;
    } ways[] = {
        {"F2 on the row the keys are on",
         [this](const QString &id) {
             // The click picks the row first, because F2 renames the row that the list's keys are
             // on.
             click(id);
             QTest::keyClick(&list(), Qt::Key_F2);
         }},
        {"a double click", [this](const QString &id) { QTest::mouseDClick(&list(), Qt::LeftButton, {}, at(id)); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        startWith(QStringLiteral("A(a1 a2)"));
        // A widget has the keyboard focus only inside the active window, so without this the wait
        // below could run out.
        QApplication::setActiveWindow(binder.get());
        for (const QString id : {QStringLiteral("A"), QStringLiteral("a2")}) {
            way.open(id);
            QLineEdit *field = list().renameField();
            // Typing waits until the field has the focus, for up to ten seconds. No text is
            // cleared or selected here, so the stored name is exactly "Storm" only if opening the
            // field selected the old one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 10000));
            QTest::keyClicks(field, QStringLiteral("Storm"));
            QTest::keyClick(field, Qt::Key_Return);
            // A chapter is reached by its place in the list and a scene by its id, so the two
            // titles are read in different ways.
            const QString stored = id == QLatin1String("A") ? project().chapters[0].title : project().scene(id)->title;
            EXPECT_EQ(stored, QStringLiteral("Storm")) << qPrintable(id);
        }
        binder.reset();
    }
}

TEST_F(WriteBinderTest, RenameFieldSurvivesChangesElsewhere)
{
    Store &store = startWith(QStringLiteral("A(a1 a2)"));
    binder->startRename(*binder->row(QStringLiteral("a1")));
    QApplication::processEvents();
    QLineEdit *field = list().renameField();
    field->setText(QStringLiteral("Half typed"));
    // The change comes through the store the binder shows, but concerns another row. The field
    // must stay open with its unsaved text, and the binder must still know which row is being
    // renamed.
    store.editScene(QStringLiteral("a2"), [](Scene &s) { s.words = 12; });
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("Half typed"));
    EXPECT_EQ(binder->renaming(), QStringLiteral("a1"));
}

TEST_F(WriteBinderTest, MenusAndDeleteConfirmations)
{
    Store &store = startWith(QStringLiteral("A(a1 a2) B() C(c1)"));
    store.editScene(QStringLiteral("a2"), [](Scene &s) { s.words = 1234; });

    EXPECT_TRUE(binder->menu(*binder->row(QStringLiteral("__book")))->actions().isEmpty());
    // Finds a menu item by its exact text and triggers it. The row is looked up anew on each call,
    // since earlier calls may have changed the rows. The menu is destroyed on return, so a dialog
    // opened by the item has to live on without it.
    const auto trigger = [&](const QString &id, const QString &text) {
        std::unique_ptr<QMenu> menu = binder->menu(*binder->row(id));
        for (QAction *action : menu->actions())
            if (action->text() == text) {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << text.toStdString();
    };

    // a1 is the first scene of the first chapter, so there is nowhere above it to go.
    trigger(QStringLiteral("a1"), QStringLiteral("Move up"));
    EXPECT_EQ(store.toast()->text, QStringLiteral("It can't move any further that way."));
    // c1 is the only scene in C, so no scene follows it there to merge with.
    trigger(QStringLiteral("c1"), QStringLiteral("Merge with next scene"));
    EXPECT_EQ(store.toast()->text,
              QStringLiteral("This is the last scene in its chapter, so there's nothing below to merge."));

    // An empty chapter goes at once; a scene always asks.
    trigger(QStringLiteral("B"), QStringLiteral("Delete chapter"));
    EXPECT_EQ(shapeOf(project()), QStringLiteral("A(a1 a2) C(c1)"));
    EXPECT_EQ(store.toast()->text, QStringLiteral("Chapter deleted"));

    // Triggering the item deletes nothing yet; it only opens the question, with a2's 1234 words
    // grouped as 1,234.
    trigger(QStringLiteral("a2"), QStringLiteral("Delete scene"));
    ASSERT_NE(binder->deleteDialog(), nullptr);
    EXPECT_EQ(binder->deleteDialog()->text(), QStringLiteral("Delete 1,234 words?"));
    binder->deleteDialog()->button(QMessageBox::Cancel);
    QPushButton *cancel = nullptr;
    for (QAbstractButton *button : binder->deleteDialog()->buttons())
        if (button->text() == QStringLiteral("Cancel"))
            cancel = qobject_cast<QPushButton *>(button);
    ASSERT_NE(cancel, nullptr);
    // Cancelling must clear the pending delete as well as leave the manuscript alone.
    cancel->click();
    EXPECT_EQ(binder->confirmDelete(), std::nullopt);
    EXPECT_EQ(shapeOf(project()), QStringLiteral("A(a1 a2) C(c1)"));

    trigger(QStringLiteral("A"), QStringLiteral("Delete chapter"));
    // The count is the sum over the chapter's scenes; a1 adds nothing, so it equals a2's 1,234.
    EXPECT_EQ(binder->deleteDialog()->text(), QStringLiteral("Delete chapter and 1,234 words?"));
    // The question about chapter A is still unanswered here. Asking about a1 takes its place, so
    // the confirmation below removes a1 alone and A stays with a2. A scene without words gets a
    // question without a count.
    trigger(QStringLiteral("a1"), QStringLiteral("Delete scene"));
    EXPECT_EQ(binder->deleteDialog()->text(), QStringLiteral("Delete this scene?"));
    for (QAbstractButton *button : binder->deleteDialog()->buttons())
        if (button->text() == QStringLiteral("Delete scene"))
            button->click();
    EXPECT_EQ(shapeOf(project()), QStringLiteral("A(a2) C(c1)"));
    EXPECT_EQ(binder->confirmDelete(), std::nullopt);

    // The scene card opens the inspector on that scene.
    trigger(QStringLiteral("c1"), QStringLiteral("Open scene card"));
    EXPECT_EQ(store.settings().ui.sid, QStringLiteral("c1"));
    EXPECT_TRUE(store.settings().inspector);
}

TEST_F(WriteBinderTest, ScreenReadersGetRowsAndChevrons)
{
    Store &store = startWith(QStringLiteral("|P A(a1) B()"));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(&list());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    ASSERT_GE(tree->childCount(), 5);

    // The five rows are the book, P, A, a1 and B, in the order of the binder's rows. Parent and
    // child index must agree in both directions, as a screen reader walks the tree both ways.
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface *item = tree->child(i);
        EXPECT_EQ(item->role(), QAccessible::TreeItem);
        EXPECT_EQ(item->parent(), tree);
        EXPECT_EQ(tree->indexOfChild(item), i);
        EXPECT_EQ(item->text(QAccessible::Name), binderRowText(binder->rows()[i]));
    }
    EXPECT_EQ(tree->child(1)->text(QAccessible::Name), QStringLiteral("PART ONE"));

    // Only a part or chapter with something under it has a chevron.
    QAccessibleInterface *part = tree->child(1);
    // A holds a1 and so has a chevron as its one child; B is empty and has none.
    EXPECT_EQ(tree->child(2)->childCount(), 1);
    EXPECT_EQ(tree->child(4)->childCount(), 0);
    ASSERT_EQ(part->childCount(), 1);
    QAccessibleInterface *chevron = part->child(0);
    EXPECT_EQ(chevron->role(), QAccessible::Button);
    EXPECT_EQ(chevron->parent(), part);
    EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Collapse"));
    EXPECT_TRUE(part->state().expanded);
    // Accessible rects are in screen coordinates while chevronRect is in the list's own, so the
    // latter is mapped before the two are compared.
    EXPECT_EQ(chevron->rect().center(), list().mapToGlobal(list().chevronRect(QStringLiteral("P")).center()));

    chevron->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(store.settings().ui.collapsed.value(QStringLiteral("P")));
    // The interfaces fetched before the collapse are used again on purpose: they must stay valid
    // when the rows change and report the new state. P keeps index 1, so the tree must also give
    // back the same object for it.
    EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Expand"));
    EXPECT_TRUE(part->state().collapsed);
    EXPECT_EQ(tree->child(1), part);

    // Pressing a row picks it, as a click does.
    tree->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(store.settings().ui.focusId, QStringLiteral("__book"));
}

TEST_F(WriteBinderTest, DestructiveItemsAreDrawnInRed)
{
    startWith(QStringLiteral("A(a1)"));
    std::unique_ptr<QMenu> menu = binder->menu(*binder->row(QStringLiteral("a1")));
    QStringList marked;
    for (QAction *action : menu->actions())
        if (DestructiveMenuStyle::isDestructive(action))
            marked << action->text();
    EXPECT_EQ(marked, QStringList{QStringLiteral("Delete scene")});

    // The red reaches the pixels: only the destructive row has strongly red ink.
    menu->adjustSize();
    const QImage image = menu->grab().toImage();
    // Tells whether any pixel of the row is strongly red: red above 150 with green and blue both
    // below 90. A pixel of 200, 50, 50 counts; white and greys do not, because their three parts
    // are equal.
    const auto redInk = [&](const QRect &row) {
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    // The comparison works both ways: a marked item without red fails, and so does an unmarked one
    // with it. Separators have no text to colour.
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            EXPECT_EQ(redInk(menu->actionGeometry(action)), DestructiveMenuStyle::isDestructive(action))
                << action->text().toStdString();
}

TEST_F(WriteBinderTest, FooterButtonsAddAndRunThePick)
{
    // An empty shape gives a project with no chapters, so the scene button first has to make a
    // chapter to hold its scene.
    Store &store = startWith(QString());
    binder->footer()->sceneButton()->click();
    EXPECT_EQ(project().chapters.size(), 1);
    EXPECT_EQ(project().chapters[0].scenes.size(), 1);
    EXPECT_EQ(picks, 1);
    binder->footer()->partButton()->click();
    // The new part goes ahead of the existing chapter, which thereby comes to belong to it.
    EXPECT_TRUE(project().chapters[0].isPart());
    // The compared text is exactly 30 characters long, so the toast's wording is checked up to the
    // part's name, which is left open.
    EXPECT_EQ(store.toast()->text.left(30), QStringLiteral("Your chapters are now in Part ").left(30));
    binder->footer()->chapterButton()->click();
    // The list now holds the part, the first chapter and the new one.
    EXPECT_EQ(project().chapters.size(), 3);
    EXPECT_EQ(picks, 3);
}

TEST_F(WriteBinderTest, Screenshots)
{
    for (const auto &look : ink::test::bothLooks) {
        ThemeContext::shared().setLook(QString::fromUtf8(look.look));
        Store &store = startWith(QStringLiteral("A(a1 a2) |P B(b1 b2) C()"));
        // The indexes follow the flat list: A is 0, P is 1, B is 2 and C is 3, so the last status
        // goes to b1.
        store.edit([](Project &p) {
            p.title = QStringLiteral("The Lighthouse Keeper");
            p.chapters[0].title = QStringLiteral("Arrival");
            p.chapters[1].title = QStringLiteral("The Storm");
            p.chapters[0].scenes[0].status = QStringLiteral("drafted");
            p.chapters[0].scenes[0].words = 1234;
            p.chapters[2].scenes[0].status = QStringLiteral("final");
        });
        // Puts several row states into one picture: a focused chapter, a current scene and a row
        // under the pointer.
        store.writeSelect(QStringLiteral("B"));
        store.setCurrentSceneID(QStringLiteral("b2"));
        binder->setHover(QStringLiteral("a2"));
        binder->resize(260, 480);
        ink::test::saveScreenshot(binder.get(), QStringLiteral("binder_") + QString::fromUtf8(look.name));
        binder.reset();
        useNewFolder();
    }
    // The look is shared by the whole program, so it is set back for the tests that follow.
    ThemeContext::shared().setLook(QStringLiteral("light"));
}
