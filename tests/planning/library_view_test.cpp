/*
 * Checks the shelf of novels, first the texts a card shows, which need no page, and then the page
 * itself with its sheet, menus and alerts. A page test fills a store, shows the view, acts through
 * keys and the mouse, and reads the result from the store and the cards. Sheets and alerts open
 * without blocking the caller, so the tests fetch them from the view afterwards and answer them
 * there. The theme and the system appearance are shared by the whole process and are put back
 * after each page test.
 */
#include "planning/library_view.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "model/examples.h"
#include "planning/manuscript_card.h"
#include "planning/new_novel_card.h"
#include "planning/new_novel_sheet.h"
#include "platform/system_appearance.h"
#include "store/backup_json.h"
#include "store/store_fixture.h"
#include "theme/kr_field.h"
#include "theme/scr_alert.h"
#include "theme/scr_empty.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"

using namespace ink;
using namespace ink::test;

namespace {

// Owns the page under test, apart from the screenshot test, which builds its own inside a frame.
// The helpers find cards by novel and work the menus and alerts as a user would.
class LibraryViewTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The page goes first because it was built on the store that the base fixture looks after.
        view_.reset();
        // A look or a forced appearance left behind by one test would colour the next one, as both
        // objects outlive the fixture.
        ThemeContext::shared().setTheme(Theme::light());
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        StoreTest::TearDown();
    }

    LibraryView &show(Store &store, QSize size = {1180, 900})
    {
        view_ = std::make_unique<LibraryView>(store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    // Gives null when no sheet is open, so a test asserts on it before going on.
    NewNovelSheet *sheet() const
    {
        return view_->newSheet() ? view_->newSheet()->findChild<NewNovelSheet *>() : nullptr;
    }

    QStringList cardTitles() const
    {
        QStringList titles;
        for (ManuscriptCard *card : view_->cards())
            titles.append(card->project().title);
        return titles;
    }


    // Finds the card by the novel's id at the time of the call. Cards can change places or be
    // replaced after an edit, so the tests ask again and keep no pointer across changes. Null
    // means that no card shows that novel.
    ManuscriptCard *cardFor(const QString &id) const
    {
        for (ManuscriptCard *card : view_->cards()) {
            if (card->project().id == id)
                return card;
        }
        return nullptr;
    }

    // Opens the card's menu as a right click does and clicks the item; the
    // alert it opened, if any.
    ScrAlert *chooseFromMenu(ManuscriptCard *card, const QString &item)
    {
        // Aims at the middle of the drawn sheet, not of the widget. The event needs the point
        // twice: relative to the card and on the screen.
        const QPoint at = card->sheetRect().center().toPoint();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, card->mapToGlobal(at));
        QApplication::sendEvent(card, &request);
        // The menu is still open when sendEvent returns, so it can be picked up here as the active
        // popup.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == item) {
                // Clicks where the item is drawn instead of triggering its action, so the menu
                // also closes by itself as it does for a user.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                settle();
                for (ScrAlert *alert : {view_->deleteDialog(), view_->renameDialog()}) {
                    // An alert from an earlier call may still exist while hidden, so being visible
                    // is what marks the one just opened.
                    if (alert && alert->isVisible()) {
                        // Keys sent before the window is exposed could miss the widget that is to
                        // have the focus.
                        EXPECT_TRUE(QTest::qWaitForWindowExposed(alert));
                        return alert;
                    }
                }
                // Not a failure in itself: an item such as Duplicate opens no alert, and the tests
                // that need one assert on the result.
                return nullptr;
            }
        }
        // Closes the menu when it lacks the item; an open popup would get in the way of later
        // input.
        menu->close();
        return nullptr;
    }

    static QAbstractButton *footerButton(ScrAlert *alert, const QString &text)
    {
        for (QAbstractButton *button : alert->findChildren<QAbstractButton *>()) {
            if (button->text() == text)
                return button;
        }
        // An ASSERT cannot be used in a function that returns a pointer, so the failure is
        // recorded and null is returned.
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // Writes a library without novels before the store starts. With no file at all the store would
    // begin with the example novel on the shelf.
    Store &startEmpty()
    {
        writeFile("library.json", R"({"version":1,"savedAt":1,"projects":[],"settings":{}})");
        return start();
    }

    std::unique_ptr<LibraryView> view_;
};

// The blank template has one chapter with one scene, and all words go into it, so the project's
// total is the number passed in. The count is set directly; no text stands behind it.
Project withWords(const QString &title, const QString &author, qint64 words, qint64 target)
{
    Project p = Examples::newProject(title, "blank", author);
    p.target = target;
    p.chapters[0].scenes[0].words = words;
    return p;
}

} // namespace

TEST(ManuscriptCardText, ExampleNovel)
{
    const Project example = Examples::makeExample();
    EXPECT_EQ(ManuscriptCard::titleText(example), "THE SALT ARCHIVE");
    EXPECT_EQ(ManuscriptCard::byline(example), "by Your Name");
    EXPECT_EQ(ManuscriptCard::footLine(example), "2 chapters · 4 scenes · 0% of goal");
    EXPECT_EQ(ManuscriptCard::headerLeft(example), "Your Name\nLiterary mystery");
    // The label starts at 100 words, even for a text far shorter than that.
    EXPECT_EQ(ManuscriptCard::wordsLabel(example.totalWords()), "about 100 words");
    EXPECT_TRUE(ManuscriptCard::showsRibbon(example));
}

// Small totals round to the nearest hundred, with 100 as the least; larger ones round to the
// nearest thousand. So 149 gives 100 and 150 gives 200, while 1499 gives 1,000 and 1500 gives
// 2,000. The rows sit on both sides of each step, because that is where a changed rounding shows.
TEST(ManuscriptCardText, RoundedWordCounts)
{
    const struct {
        qint64 total;
        const char *label;
    } cases[] = {{0, "about 100 words"},     {149, "about 100 words"},   {150, "about 200 words"},
                 {949, "about 900 words"},   {950, "about 1,000 words"}, {999, "about 1,000 words"},
                 {1499, "about 1,000 words"}, {1500, "about 2,000 words"}, {120000, "about 120,000 words"}};
    for (const auto &c : cases)
        EXPECT_EQ(ManuscriptCard::wordsLabel(c.total), c.label) << c.total;
}

TEST(ManuscriptCardText, GoalSharesAndFootLines)
{
    // 1 of 200 words is half a percent and rounds up to 1.
    EXPECT_EQ(ManuscriptCard::goalShare(1, 200), 1);
    // The share is not held at 100: 120000 of 80000 words gives 150.
    EXPECT_EQ(ManuscriptCard::goalShare(120000, 80000), 150);
    // A goal of 0 counts as 1, which avoids dividing by zero: 250 words against 1 make 25000
    // percent.
    EXPECT_EQ(ManuscriptCard::goalShare(250, 0), 25000);
    EXPECT_EQ(ManuscriptCard::goalShare(0, 80000), 0);
    // One chapter and one scene take the singular, and the percentage has no thousands separator,
    // unlike the words label.
    EXPECT_EQ(ManuscriptCard::footLine(withWords("A", "", 250, 0)), "1 chapter · 1 scene · 25000% of goal");

    Project empty;
    // Zero takes the plural, and a project without chapters must not fail.
    EXPECT_EQ(ManuscriptCard::footLine(empty), "0 chapters · 0 scenes · 0% of goal");
    Project withPart = Examples::newProject("A", "three", "");
    Chapter part;
    // The expected 3 chapters leave this entry out, as a part is not counted as a chapter.
    part.kind = QStringLiteral("part");
    part.scenes.append(Scene());
    withPart.chapters.prepend(part);
    EXPECT_EQ(ManuscriptCard::footLine(withPart), "3 chapters · 12 scenes · 0% of goal");
}

TEST(ManuscriptCardText, EmptyTitleAndAuthor)
{
    Project p;
    p.title.clear();
    EXPECT_EQ(ManuscriptCard::titleText(p), "UNTITLED");
    EXPECT_EQ(ManuscriptCard::byline(p), "by —");
    // The line for the genre stays even when it is empty, so the text ends with the line break.
    EXPECT_EQ(ManuscriptCard::headerLeft(p), "Author\n");
    EXPECT_FALSE(ManuscriptCard::showsRibbon(p));
    // The example mark may be unset or false; both hide the ribbon.
    p.example = false;
    EXPECT_FALSE(ManuscriptCard::showsRibbon(p));
    // The spoken name uses the title as stored, so nothing follows "Open ", while the drawn title
    // falls back to UNTITLED.
    EXPECT_EQ(ManuscriptCard(p).accessibleName(), "Open ");
}

TEST_F(LibraryViewTest, AFreshLibraryShowsTheExampleAfterTheNewCard)
{
    LibraryView &view = show(start());
    ASSERT_EQ(view.cards().size(), 1);
    EXPECT_EQ(view.cards().first()->accessibleName(), "Open The Salt Archive");
    EXPECT_TRUE(view.newCard()->isVisible());
    EXPECT_FALSE(view.emptyPanel()->isVisible());
    // The card for a new novel stands to the left of the first novel.
    EXPECT_LT(view.newCard()->x(), view.cards().first()->x());
}

TEST_F(LibraryViewTest, AnEmptyShelfOffersToStartANovel)
{
    LibraryView &view = show(startEmpty());
    EXPECT_TRUE(view.cards().isEmpty());
    ASSERT_TRUE(view.emptyPanel()->isVisible());
    QStringList texts;
    // Looks through every label in the panel, so the test does not depend on which of them holds
    // the sentence.
    for (QLabel *label : view.emptyPanel()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Your shelf is empty. Start a new novel to begin."));

    auto *button = view.emptyPanel()->findChild<QPushButton *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Create novel");
    button->click();
    ASSERT_TRUE(view.newSheet());
    view.newSheet()->reject();
    settle();
    // The view gives null again once the sheet is closed, which is how the tests tell that no
    // sheet is open.
    EXPECT_FALSE(view.newSheet());

    // The card for a new novel must open the sheet too, beside the button in the panel, and again
    // after one has been dismissed.
    QTest::mouseClick(view.newCard(), Qt::LeftButton, {}, view.newCard()->sheetRect().center().toPoint());
    EXPECT_TRUE(view.newSheet());
}

TEST_F(LibraryViewTest, CreatingWithABlankTitleLandsOnTheDesk)
{
    Store &store = startEmpty();
    show(store);
    view_->showNew();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->width(), NewNovelSheet::sheetWidth);
    EXPECT_EQ(sheet()->chosenTemplate(), "blank");
    QTest::keyClicks(sheet()->titleField()->editor(), "   ");
    QTest::keyClick(sheet()->titleField()->editor(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(view_->newSheet());
    ASSERT_EQ(store.library().projects.size(), 1);
    const Project &made = store.library().projects.first();
    EXPECT_EQ(made.title, "Untitled Novel");
    EXPECT_EQ(toast(), "Created \u201CUntitled Novel\u201D");
    EXPECT_EQ(store.view(), AppView::desk);
    // The saved position points to the new novel's first scene, so the desk opens on something to
    // write in.
    EXPECT_EQ(store.library().settings.ui.sid, made.chapters.first().scenes.first().id);
    EXPECT_EQ(made.chapters.first().scenes.first().title, "Opening");
}

TEST_F(LibraryViewTest, TheSheetOffersTheLastAuthorAndTheChosenTemplate)
{
    Store &store = startEmpty();
    // Works on a copy of the settings and hands it back whole, so the other values stay as they
    // were.
    Settings settings = store.settings();
    settings.lastAuthor = QStringLiteral("Ann Ray");
    store.setSettings(settings);
    show(store);
    view_->showNew();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->authorField()->text(), "Ann Ray");

    QAbstractButton *mystery = sheet()->templateRow("mystery");
    ASSERT_TRUE(mystery);
    // The empty right-hand part of the row takes the click too.
    QTest::mouseClick(mystery, Qt::LeftButton, {}, QPoint(mystery->width() - 5, mystery->height() / 2));
    EXPECT_EQ(sheet()->chosenTemplate(), "mystery");
    EXPECT_TRUE(mystery->isChecked());
    EXPECT_FALSE(sheet()->templateRow("blank")->isChecked());

    QTest::keyClicks(sheet()->titleField()->editor(), "The Moor");
    sheet()->createButton()->click();
    settle();
    ASSERT_EQ(store.library().projects.size(), 1);
    EXPECT_EQ(store.library().projects.first().chapters.size(), 3);
    // The author field was only filled in by the sheet and not typed into, and its value still has
    // to reach the novel.
    EXPECT_EQ(store.library().projects.first().author, "Ann Ray");
}

TEST_F(LibraryViewTest, EscapeClosesTheSheetWithoutANovel)
{
    Store &store = startEmpty();
    show(store);
    view_->showNew();
    ASSERT_TRUE(sheet());
    // A title is typed first, to show that Escape drops it and does not create the novel after
    // all.
    QTest::keyClicks(sheet()->titleField()->editor(), "Draft");
    QTest::keyClick(sheet()->titleField()->editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(view_->newSheet());
    EXPECT_TRUE(store.library().projects.isEmpty());
}

TEST_F(LibraryViewTest, CardsOpenAndCarryTheirMenu)
{
    Store &store = startOnSample(1000, "write", "p2");
    show(store);
    ASSERT_EQ(view_->cards().size(), 2);
    ManuscriptCard *one = view_->cards().first();
    ASSERT_EQ(one->project().id, "p1");

    // Nothing else deletes a menu asked for in this way during the test, so the pointer takes
    // charge of it.
    std::unique_ptr<QMenu> menu(view_->menuFor(one->project()));
    QStringList items;
    for (QAction *action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, QStringList({"Open", "Rename…", "Duplicate", "-", "Delete…"}));

    QTest::mouseClick(one, Qt::LeftButton, {}, one->sheetRect().center().toPoint());
    EXPECT_EQ(store.view(), AppView::desk);
    EXPECT_EQ(store.library().settings.ui.pid, "p1");
    // Opening a novel also chooses one of its scenes, so the saved position names both.
    EXPECT_EQ(store.library().settings.ui.sid, "s1");
    EXPECT_EQ(cardTitles(), QStringList({"One", "Two"})) << "opening does not reorder the shelf";
}

// The delete question can only be answered with the delete button itself:
// Return and Escape, as the keys a writer presses without reading, keep the novel.
TEST_F(LibraryViewTest, ReturnAndEscapeInTheDeleteQuestionKeepTheNovel)
{
    Store &store = startOnSample();
    show(store);
    // Each key gets an alert of its own, which also shows that the question can be asked again
    // after it was turned down.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        ScrAlert *alert = chooseFromMenu(cardFor("p1"), "Delete…");
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->windowTitle(), "Delete \u201COne\u201D?");
        saveScreenshot(alert, QStringLiteral("shelf-delete-alert"));
        EXPECT_EQ(alert->findChild<WrappedText *>("alertMessage")->text(),
                  "Every chapter, scene, idea and character in it will be removed. "
                  "A daily copy of your library stays in Backups.");
        // The key goes to the widget that has the focus inside the alert, where a real key press
        // would land.
        QTest::keyClick(alert->focusWidget(), key);
        settle();
        // The alert may remain as an object after it closes, so a hidden one counts as closed.
        EXPECT_FALSE(view_->deleteDialog() && view_->deleteDialog()->isVisible()) << key;
        EXPECT_EQ(cardTitles(), QStringList({"One", "Two"})) << key;
    }
    // A click on the button deletes.
    ScrAlert *alert = chooseFromMenu(cardFor("p1"), "Delete…");
    ASSERT_TRUE(alert);
    QTest::mouseClick(footerButton(alert, "Delete the whole novel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(cardTitles(), QStringList({"Two"}));
    EXPECT_EQ(toast(), "Deleted \u201COne\u201D");

    // So does the button's own key, once the keyboard has gone to it.
    alert = chooseFromMenu(cardFor("p2"), "Delete…");
    ASSERT_TRUE(alert);
    // The delete button does not have the focus at first; one step backwards reaches it. That is
    // why a key pressed at once cannot delete.
    QTest::keyClick(alert->focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(alert->focusWidget(), footerButton(alert, "Delete the whole novel"));
    QTest::keyClick(alert->focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(store.library().projects.isEmpty());
}

TEST_F(LibraryViewTest, ReturnInTheRenameAlertRenames)
{
    Store &store = startOnSample();
    show(store);
    // A copy and not a reference, since the novel's earlier time is needed for comparison once the
    // store may have changed.
    const Project two = store.library().projects[1];

    ScrAlert *alert = chooseFromMenu(cardFor("p2"), "Rename…");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->windowTitle(), "Rename novel");
    ASSERT_TRUE(view_->renameField());
    EXPECT_EQ(view_->renameField()->text(), "Two");
    auto *field = qobject_cast<QLineEdit *>(view_->renameField()->editor());
    EXPECT_EQ(field->placeholderText(), "Title");
    ASSERT_EQ(alert->focusWidget(), field) << "the title is ready to be typed over";
    // The whole title is selected, so the first letter typed replaces it. The typing below relies
    // on this and never clears the field.
    EXPECT_EQ(field->selectedText(), "Two");
    saveScreenshot(alert, QStringLiteral("shelf-rename-alert"));
    QTest::keyClicks(field, "Changed");
    QTest::keyClick(field, Qt::Key_Escape);
    settle();
    // The typed "Changed" is dropped, as Escape leaves the alert without renaming.
    EXPECT_EQ(store.library().projects[1].title, "Two");
    alert = chooseFromMenu(cardFor("p2"), "Rename…");
    QTest::mouseClick(footerButton(alert, "Cancel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(store.library().projects[1].updated, two.updated) << "cancelling leaves the novel untouched";

    // The shelf puts the novel changed last first. Moving the clock gives the rename a later time
    // than both novels have, so the new order is certain.
    advance(1000);
    alert = chooseFromMenu(cardFor("p2"), "Rename…");
    QTest::keyClicks(alert->focusWidget(), "  Second  ");
    QTest::keyClick(alert->focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(view_->renameDialog() && view_->renameDialog()->isVisible());
    // The outer spaces are gone, and the renamed novel has moved ahead of "One".
    EXPECT_EQ(cardTitles(), QStringList({"Second", "One"}));

    // Spaces alone give "Untitled", as the Rename button does.
    advance(1000);
    alert = chooseFromMenu(cardFor("p1"), "Rename…");
    QTest::keyClicks(alert->focusWidget(), "   ");
    QTest::mouseClick(footerButton(alert, "Rename"), Qt::LeftButton);
    settle();
    // The novel renamed now takes the first place in turn, because the clock moved on again before
    // this rename.
    EXPECT_EQ(cardTitles(), QStringList({"Untitled", "Second"}));
}

// A copy of a novel whose title runs past its card keeps the mark that tells
// it from the original in view, restored from a backup or duplicated on the
// shelf: the title is cut, not the mark.
TEST_F(LibraryViewTest, ACopyOfALongTitleSaysSoOnItsCard)
{
    const QString title = QStringLiteral("The Lighthouse Keeper's Long Account Of The Winter Storms, The Ships That "
                                         "Foundered On The Reef And The Strangers Who Came Ashore At Night, Told By "
                                         "The One Who Stayed Awake Through Every One Of Them Until The Spring");
    const struct
    {
        const char *way;
        // Makes the copy from the id of the original. Restoring works on the whole library and has
        // no use for the id; duplicating needs it to find the card.
        std::function<void(const QString &)> copy;
        const char *mark;
    } ways[] = {
        {"restored from a backup",
         [this](const QString &) {
             // The backup goes back into the store it was taken from. Its novel is still there, so
             // the restored one comes in beside it, with a mark of its own.
             ASSERT_TRUE(BackupJSON::restore(BackupJSON::encode(m_store->library()), *m_store));
         },
         " (RESTORED)"},
        {"duplicated", [this](const QString &id) { chooseFromMenu(cardFor(id), "Duplicate"); }, " (COPY)"},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // Each way begins in a new folder, so no novel from the round before is on the shelf and
        // the count of two cards holds.
        useNewFolder();
        Store &store = startEmpty();
        store.addProject(Examples::newProject(title, "three", "Ann Ray"));
        const QString original = store.library().projects.first().id;
        show(store, {1024, 700});
        way.copy(original);
        settle();
        ASSERT_EQ(view_->cards().size(), 2);
        // Tells the copy by its id, so the test does not depend on which of the two the shelf puts
        // first.
        ManuscriptCard *copy = view_->cards()[0]->project().id == original ? view_->cards()[1] : view_->cards()[0];
        const QStringList originalLines = cardFor(original)->titleLines();
        const QStringList copyLines = copy->titleLines();
        // The test proves something only if the title is too long for the card at this window
        // size, so this has to hold first.
        ASSERT_TRUE(originalLines.last().endsWith(QStringLiteral("…"))) << "the title runs past the card";
        // The mark must be the very end of the last line, with the cut made before it. Cutting the
        // joined text from the right would remove the mark and make both cards look alike.
        EXPECT_TRUE(copyLines.last().endsWith(QString::fromLatin1(way.mark))) << qPrintable(copyLines.join('|'));
        EXPECT_TRUE(copyLines.last().contains(QStringLiteral("…")));
        EXPECT_NE(copyLines, originalLines);
        // Removes the page before the next round starts another store.
        view_.reset();
    }
}

TEST_F(LibraryViewTest, ShelfScreenshots)
{
    Store &store = start();
    const struct {
        const char *title;
        const char *author;
        const char *genre;
        qint64 words;
        qint64 target;
        const char *templateId;
    } more[] = {
        {"North of Nowhere", "Ann Ray", "Thriller", 41250, 80000, "three"},
        {"The Glass Orchard", "", "", 1499, 90000, "journey"},
        {"A Very Long Title That Needs Several Lines Even On A Wide Card To Be Read In Full", "Jo March",
         "Family saga", 120000, 80000, "mystery"},
    };
    for (const auto &m : more) {
        // A minute between the novels gives each a later time than the one before, so the example,
        // being the oldest, ends up last on the shelf.
        advance(60'000);
        Project p = Examples::newProject(m.title, m.templateId, m.author);
        p.genre = m.genre;
        p.target = m.target;
        p.chapters[0].scenes[0].words = m.words;
        store.addProject(p);
    }
    for (const LookCase &look : bothLooks) {
        // The system appearance is held at light for both pictures, so the look set below is what
        // tells them apart.
        SystemAppearance::shared().setDarkForTesting(false);
        ThemeContext::shared().setLook(look.look);
        auto *frame = backdrop();
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new LibraryView(store, frame);
        layout->addWidget(view);
        frame->resize(1216, 900);
        frame->show();
        settle();
        ASSERT_EQ(view->cards().size(), 4);
        EXPECT_TRUE(view->cards().last()->project().example.value_or(false));
        saveScreenshot(frame, QStringLiteral("shelf-") + look.name);
        // The layout and the page are children of the frame and go with it. Each look therefore
        // starts with a page of its own while the store stays.
        delete frame;
    }
}
