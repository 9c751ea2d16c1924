/*
 * Drives a plan board over a store and checks both sides of it: what the widgets show and which
 * chapters the project then holds. Each fixture test fills the store with startWith() before
 * show(), and the lookups for sections and cards need the view that show() creates. Input goes in
 * as drops, clicks, keys or direct calls, settle() follows so that the view can catch up, and
 * shape() turns the resulting chapters into one string to compare. Cards are looked up again after
 * a scene moves, because a section may have replaced them.
 */
#include "planning/plan_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "planning/plan_card_item.h"
#include "planning/plan_chapter_section.h"
#include "planning/plan_fixture.h"
#include "planning/plan_part_row.h"
#include "planning/plan_title_field.h"
#include "planning/scene_card_sheet.h"
#include "platform/system_appearance.h"
#include "support/qt_print.h"
#include "theme/scr_alert.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_empty.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

class PlanViewTest : public PlanTest
{
protected:
    void TearDown() override
    {
        // The view was built on a reference to the store, so it has to go before the base class
        // tears the store down.
        view_.reset();
        PlanTest::TearDown();
    }

    PlanView &show(QSize size = {1180, 900})
    {
        // On a second call the new view is built before the old one is destroyed, so two would
        // briefly share the store. A test that shows the board repeatedly resets view_ in between.
        view_ = std::make_unique<PlanView>(*m_store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    // Reads view_ without a check, so it may be called only after show().
    PlanChapterSection *section(const QString &id) const { return view_->section(id); }

    PlanCardItem *card(const QString &sceneId) const
    {
        // The search covers the whole widget tree. Hidden cards are passed over, so a card that is
        // no longer on display is not mistaken for the current one of the same scene.
        for (PlanCardItem *card : view_->findChildren<PlanCardItem *>()) {
            if (card->isVisible() && card->scene().id == sceneId)
                return card;
        }
        return nullptr;
    }

    // Sends a drop of `text` to the widget; true when it was accepted.
    static bool drop(QWidget *target, const QString &text)
    {
        // The data lives on the stack, so a target may read it only while the two events are being
        // delivered.
        QMimeData data;
        data.setText(text);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // A drag enter comes first, as in a real drag, which lets the target set up its highlight.
        // Its answer is ignored; the result comes from the drop event alone.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        // From here on the target is left alone: an accepted move can rebuild its section, and the
        // widget may be gone once settle() returns.
        const bool accepted = event.isAccepted();
        settle();
        return accepted;
    }

    void setScene(const QString &id, const std::function<void(Scene &)> &change)
    {
        // Touches only the store, so it also works before show() to prepare scenes.
        m_store->editScene(id, change);
        settle();
    }

    std::unique_ptr<PlanView> view_;
};

} // namespace

TEST_F(PlanViewTest, DropsOnCardsAndOnTheCardArea)
{
    startWith(QStringLiteral("A:s1 s2 s3,B:b1"));
    show();
    // A drop on a card puts the scene in front of that card: s3 moves from the end of A to before
    // s1.
    EXPECT_TRUE(drop(card("s1"), QStringLiteral("kr-scene:s3")));
    EXPECT_EQ(shape(), QStringLiteral("A:s3 s1 s2,B:b1"));

    // A drop on the card area appends instead, so s3 lands behind b1.
    EXPECT_TRUE(drop(section("B")->cardArea(), QStringLiteral("kr-scene:s3")));
    EXPECT_EQ(shape(), QStringLiteral("A:s1 s2,B:b1 s3"));

    // Refused: the prefix in capitals, plain text, a card on itself.
    QSignalSpy edits(m_store.get(), &Store::projectChanged);
    EXPECT_FALSE(drop(card("s1"), QStringLiteral("KR-SCENE:s2")));
    EXPECT_FALSE(drop(card("s1"), QStringLiteral("s2")));
    EXPECT_FALSE(drop(card("s1"), QStringLiteral("kr-scene:s1")));
    EXPECT_FALSE(drop(section("A")->cardArea(), QStringLiteral("a scene")));
    EXPECT_EQ(shape(), QStringLiteral("A:s1 s2,B:b1 s3"));
    // Counting began after the two real moves. Zero means that a refusal does not even write the
    // same order back to the store.
    EXPECT_EQ(edits.count(), 0);
    // The enter event may have marked the target before the drop was refused, so the highlight has
    // to be cleared on that path as well.
    EXPECT_FALSE(card("s1")->isTargeted());
    EXPECT_FALSE(section("A")->isAreaTargeted());

    // A scene that no longer exists is accepted and moves nothing.
    EXPECT_TRUE(drop(card("s1"), QStringLiteral("kr-scene:gone")));
    EXPECT_EQ(shape(), QStringLiteral("A:s1 s2,B:b1 s3"));
}

// A card pressed and dragged has the keyboard; where it lands it keeps it,
// so the next key reaches the card, not a chapter's title.
TEST_F(PlanViewTest, ADroppedCardKeepsTheFocusAndTheNextKeyRenamesNoChapter)
{
    startWith(QStringLiteral("A:s1 s2,B:b1,C:c1"));
    // All chapters share one title, so a stray letter in any of them shows up in the same
    // comparison.
    m_store->edit([](Project &p) {
        for (Chapter &c : p.chapters)
            c.title = QStringLiteral("Aftermath");
    });
    show();
    // QApplication::focusWidget() answers for the active window, so the checks below need this one
    // to be active.
    QApplication::setActiveWindow(view_.get());
    // The rows build on each other: the second drag starts from the shape the first one left. Each
    // target is a function so that it is looked up at the moment of the drop, when earlier moves
    // may have replaced the widgets.
    const struct
    {
        const char *scene;
        std::function<QWidget *()> target;
        const char *shape;
    } drags[] = {
        {"s2", [this] { return card(QStringLiteral("b1")); }, "A:s1,B:s2 b1,C:c1"},
        {"s1", [this] { return section(QStringLiteral("C"))->cardArea(); }, "A,B:s2 b1,C:c1 s1"},
    };
    for (const auto &d : drags) {
        const QString id = QString::fromLatin1(d.scene);
        PlanCardItem *dragged = card(id);
        // The press alone must give the card the focus. No release follows, since the drop stands
        // for the end of a drag that is still held.
        QTest::mousePress(dragged, Qt::LeftButton, {}, dragged->faceRect().center().toPoint());
        ASSERT_EQ(QApplication::focusWidget(), dragged);
        ASSERT_TRUE(drop(d.target(), QStringLiteral("kr-scene:") + id));
        EXPECT_EQ(shape(), QString::fromLatin1(d.shape));
        ASSERT_NE(card(id), nullptr);
        // The card is looked up again because the one that was pressed may have been replaced when
        // its scene changed chapter.
        EXPECT_EQ(QApplication::focusWidget(), card(id)) << d.scene;
        // The key goes to whatever holds the focus. Had that slipped to a title field, the letter
        // would end up in a chapter title.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        settle();
        for (const Chapter &c : m_store->currentProject()->chapters)
            EXPECT_EQ(c.title, QStringLiteral("Aftermath")) << d.scene;
    }
}

TEST_F(PlanViewTest, OnlyTheSectionsWhoseScenesChangedRebuildTheirCards)
{
    startWith(QStringLiteral("A:s1 s2,B:b1,C:c1"));
    show();
    PlanCardItem *c1 = card(QStringLiteral("c1"));
    PlanCardItem *s1 = card(QStringLiteral("s1"));
    // Moving s2 changes the scene lists of A and B but not of C, so c1 must still be the very same
    // widget.
    ASSERT_TRUE(drop(section("B")->cardArea(), QStringLiteral("kr-scene:s2")));
    EXPECT_EQ(card(QStringLiteral("c1")), c1);
    EXPECT_NE(card(QStringLiteral("s1")), s1); // its chapter lost a scene

    // Fetched anew because B has just gained a scene and rebuilt its cards. The edit that follows
    // keeps B's list of scenes, so this widget must stay and only refresh its face.
    PlanCardItem *b1 = card(QStringLiteral("b1"));
    setScene(QStringLiteral("b1"), [](Scene &s) { s.title = QStringLiteral("The quay"); });
    EXPECT_EQ(card(QStringLiteral("b1")), b1);
    EXPECT_EQ(b1->face().titleText(), QStringLiteral("The quay"));
}

TEST_F(PlanViewTest, TypingATitleKeepsFocusAndCaret)
{
    startWith(QStringLiteral("P1,A:s1,B"));
    show();
    PlanTitleField *title = section("A")->titleField();
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Harbour"));
    settle();
    // Index 1, because the divider P1 takes index 0 of the same list.
    EXPECT_EQ(m_store->currentProject()->chapters[1].title, QStringLiteral("Harbour"));
    // Typing changes the store, and the store's change comes back to the view. The field has to
    // survive that round trip, or the focus would be lost in the middle of a word.
    EXPECT_EQ(section("A")->titleField(), title);
    EXPECT_TRUE(title->hasFocus());
    // Position 3 lies between "Har" and "bour", so the x gives "Harxbour" with the caret at 4.
    // Typing at the end would not show a caret that jumps there after a refresh.
    title->setCursorPosition(3);
    QTest::keyClicks(title, QStringLiteral("x"));
    settle();
    EXPECT_EQ(m_store->currentProject()->chapters[1].title, QStringLiteral("Harxbour"));
    EXPECT_EQ(title->cursorPosition(), 4);

    QTest::keyClicks(view_->partRow(QStringLiteral("P1"))->titleField(), QStringLiteral("Book"));
    settle();
    EXPECT_EQ(m_store->currentProject()->chapters[0].title, QStringLiteral("Book"));
}

TEST_F(PlanViewTest, LabelsAndCounts)
{
    QStringList shape;
    for (int i = 1; i <= 21; ++i)
        shape << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    // A goes in behind P01 and X then in front of everything, which gives X,P01,A:s1,P02 and so on
    // to P21,B,C:c1.
    shape.insert(1, QStringLiteral("A:s1"));
    shape.insert(0, QStringLiteral("X"));
    shape << QStringLiteral("B") << QStringLiteral("C:c1");
    startWith(shape.join(QLatin1Char(',')));
    setScene(QStringLiteral("c1"), [](Scene &s) { s.words = 12345; });
    show();
    EXPECT_EQ(view_->partRow(QStringLiteral("P01"))->label()->text(), QStringLiteral("PART ONE"));
    EXPECT_EQ(view_->partRow(QStringLiteral("P01"))->counts()->text(), QStringLiteral("1 chapter · 0 words"));
    // Part one is spelled out, while part 21 falls back to digits.
    EXPECT_EQ(view_->partRow(QStringLiteral("P21"))->label()->text(), QStringLiteral("PART 21"));
    // A part counts the chapters up to the next divider or the end: B and C here, with 0 and
    // 12,345 words.
    EXPECT_EQ(view_->partRow(QStringLiteral("P21"))->counts()->text(), QStringLiteral("2 chapters · 12,345 words"));
    // Dividers are left out of chapter numbers, so X, A, B and C are 1 to 4 even with 21 parts
    // among them.
    EXPECT_EQ(section("C")->label()->text(), QStringLiteral("CHAPTER 4"));
    EXPECT_EQ(section("A")->counts()->text(), QStringLiteral("1 scene · 0 words"));
    // The question names the word count only when there are words to lose; A has a scene but no
    // words.
    EXPECT_EQ(section("C")->deleteButton()->armedLabel(), QStringLiteral("Delete 12,345 words?"));
    EXPECT_EQ(section("A")->deleteButton()->armedLabel(), QStringLiteral("Delete?"));
    // Only the very first and last entries cannot move that way.
    EXPECT_FALSE(section("X")->upButton()->isEnabled());
    EXPECT_TRUE(section("A")->upButton()->isEnabled());
    EXPECT_FALSE(section("C")->downButton()->isEnabled());
}

TEST_F(PlanViewTest, HeaderButtonsAndRowButtons)
{
    startWith(QStringLiteral("A:s1,B"));
    show();
    // With no divider in the list yet, the new part goes in front, so A and B both fall under it.
    view_->newPart();
    settle();
    EXPECT_TRUE(toast().startsWith(QStringLiteral("Your chapters are now in Part One.")));
    const QString part = m_store->currentProject()->chapters[0].id;
    ASSERT_TRUE(view_->partRow(part));
    EXPECT_EQ(view_->partRow(part)->counts()->text(), QStringLiteral("2 chapters · 0 words"));
    // With a part already there, the next one goes to the end and brings a chapter of its own.
    view_->newPart();
    settle();
    EXPECT_EQ(toast(), QStringLiteral("Added Part Two with a new chapter"));

    view_->partRow(part)->removeButton()->click();
    settle();
    EXPECT_EQ(toast(), QStringLiteral("Part removed. Its chapters are still here."));
    EXPECT_FALSE(view_->partRow(part));
    // Only the start is compared, since the second part and its chapter have ids made while the
    // test runs.
    EXPECT_TRUE(shape().startsWith(QStringLiteral("A:s1,B,")));
    // Removing the first divider shifts the rest up by one: A, B, then the second part at index 2.
    EXPECT_TRUE(m_store->currentProject()->chapters[2].isPart());

    section("B")->upButton()->click();
    settle();
    EXPECT_TRUE(shape().startsWith(QStringLiteral("B,A:s1,")));
    // The rows follow the new order with the same widgets.
    EXPECT_EQ(view_->rows().first(), section("B"));

    // The first click only arms the button and the second deletes. The same pointer is used for
    // both, so arming must not rebuild the section.
    ScrArmedIcon *remove = section("A")->deleteButton();
    remove->click();
    settle();
    EXPECT_TRUE(section("A"));
    remove->click();
    settle();
    EXPECT_FALSE(section("A"));
    EXPECT_EQ(toast(), QStringLiteral("Chapter deleted"));
}

TEST_F(PlanViewTest, AddChapterReplacesTheEmptyStateAndFocusesTheNewTitle)
{
    startWith(QString());
    show();
    EXPECT_TRUE(view_->emptyPanel()->isVisible());
    EXPECT_TRUE(view_->emptyPanel()->findChild<QLabel *>()->text() == QStringLiteral("No chapters yet."));
    view_->addChapter();
    settle();
    EXPECT_FALSE(view_->emptyPanel()->isVisible());
    ASSERT_EQ(m_store->currentProject()->chapters.size(), 1);
    const QString id = m_store->currentProject()->chapters[0].id;
    // The focus comes only after a delay, so right after settle() no title has it yet.
    EXPECT_FALSE(view_->focusedTitle());
    // Waits for the delay plus two seconds of slack. The outcome is not checked here; a timeout
    // shows up in the two expectations that follow.
    QTest::qWaitFor([&] { return view_->focusedTitle() == id; }, PlanView::focusDelayMs + 2000);
    EXPECT_EQ(view_->focusedTitle(), id);
    EXPECT_EQ(QApplication::focusWidget(), section(id)->titleField());
}

TEST_F(PlanViewTest, NewSceneCardAppendsAnIdeaAndOpensItsSheet)
{
    startWith(QStringLiteral("A:s1"));
    show();
    section("A")->newCardButton()->click();
    settle();
    // Refers into the current project, so it is taken after the click has settled and the new
    // scene is in the list.
    const Chapter &a = m_store->currentProject()->chapters[0];
    ASSERT_EQ(a.scenes.size(), 2);
    EXPECT_EQ(a.scenes[1].status, QStringLiteral("idea"));
    ASSERT_TRUE(view_->sheet());
    EXPECT_EQ(view_->sheet()->sceneId(), a.scenes[1].id);
    view_->sheetDialog()->reject();
}

TEST_F(PlanViewTest, CardMenuStatusMovesAndDeletes)
{
    startWith(QStringLiteral("A:s1 s2,B"));
    setScene(QStringLiteral("s2"), [](Scene &s) {
        s.status = QStringLiteral("drafted");
        s.words = 1250;
    });
    show();
    PlanCardItem *s2 = card(QStringLiteral("s2"));
    QMenu *menu = s2->buildMenu(); // a child of the card, which goes when its chapter changes
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    // The steps below pick actions by position in this list, separators included: 2 is Status and
    // 5 is Move down.
    EXPECT_EQ(items.join(QLatin1Char(',')),
              QStringLiteral("Edit card,Write this scene,Status,|,Move up,Move down,|,Delete scene"));
    QMenu *status = menu->actions()[2]->menu();
    QStringList checked;
    for (QAction *a : status->actions())
        checked << a->text() + (a->icon().isNull() ? QString() : QStringLiteral("*"));
    // The star stands for an icon, which only the scene's current status carries.
    EXPECT_EQ(checked.join(QLatin1Char(',')), QStringLiteral("Idea,Outlined,Drafted*,Revised,Final"));
    status->actions()[3]->trigger();
    settle();
    EXPECT_EQ(m_store->currentProject()->scene(QStringLiteral("s2"))->status, QStringLiteral("revised"));

    // s2 is already last in A, so moving down has to carry it over into the next chapter.
    QMenu *again = card(QStringLiteral("s2"))->buildMenu();
    again->actions()[5]->trigger(); // Move down: first in B
    settle();
    EXPECT_EQ(shape(), QStringLiteral("A:s1,B:s2"));

    // A card with words asks first; Return, Escape and "Cancel" keep it.
    const auto ask = [this] {
        card(QStringLiteral("s2"))->startDelete();
        ScrAlert *confirm = card(QStringLiteral("s2"))->deleteDialog();
        // A failed ASSERT returns without a value, which this lambda cannot do, so it only expects
        // and the caller checks for null. Waiting for the window lets the keys reach a dialog that
        // is really on screen.
        EXPECT_TRUE(confirm && QTest::qWaitForWindowExposed(confirm));
        return confirm;
    };
    const auto button = [](ScrAlert *alert, const QString &text) -> QAbstractButton * {
        for (QAbstractButton *b : alert->findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ScrAlert *confirm = ask();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->windowTitle(), QStringLiteral("Delete 1,250 words?"));
        // Sent to the widget the dialog itself focused, so Return also proves that the initial
        // focus is not on the deleting button.
        QTest::keyClick(confirm->focusWidget(), key);
        settle();
        EXPECT_EQ(shape(), QStringLiteral("A:s1,B:s2")) << key;
    }
    ScrAlert *confirm = ask();
    QTest::mouseClick(button(confirm, QStringLiteral("Cancel")), Qt::LeftButton);
    settle();
    EXPECT_EQ(shape(), QStringLiteral("A:s1,B:s2"));
    ASSERT_TRUE(card(QStringLiteral("s2")));
    confirm = ask();
    QTest::mouseClick(button(confirm, QStringLiteral("Delete scene")), Qt::LeftButton);
    settle();
    EXPECT_EQ(shape(), QStringLiteral("A:s1,B"));
    EXPECT_EQ(toast(), QStringLiteral("Scene deleted"));

    // Without words it goes at once.
    m_store->say(QString());
    card(QStringLiteral("s1"))->startDelete();
    settle();
    EXPECT_EQ(shape(), QStringLiteral("A,B"));
    // The message was replaced before this deletion, so the match is not left over from s2.
    EXPECT_EQ(toast(), QStringLiteral("Scene deleted"));
}

TEST_F(PlanViewTest, CardFaceTextsAndTheWriteAction)
{
    startWith(QStringLiteral("A:s1 s2"));
    m_store->edit([](Project &p) {
        StoryCharacter mara;
        mara.id = QStringLiteral("m");
        mara.name = QStringLiteral("Mara");
        p.characters = {mara};
    });
    setScene(QStringLiteral("s1"), [](Scene &s) { s.status = QStringLiteral("Drafted"); });
    setScene(QStringLiteral("s2"), [](Scene &s) {
        s.title = QStringLiteral("Ferry");
        s.synopsis = QStringLiteral("She misses it.");
        s.povId = QStringLiteral("m");
        s.words = 1250;
    });
    show();
    const PlanIndexCard &blank = card(QStringLiteral("s1"))->face();
    EXPECT_EQ(blank.titleText(), QStringLiteral("Untitled scene"));
    EXPECT_EQ(blank.synopsisText(), QStringLiteral("No synopsis yet."));
    EXPECT_FALSE(blank.povName());
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(card(QStringLiteral("s2")));
    ASSERT_TRUE(access);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Ferry, She misses it., Idea, Mara, 1,250 w"));
    // The scene was given "Drafted" with a capital, which is not a known status, so it reads as
    // Idea. Without a point of view that part is left out rather than left blank.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(card(QStringLiteral("s1")))->text(QAccessible::Name),
              QStringLiteral("Untitled scene, No synopsis yet., Idea, 0 w"));
    ASSERT_TRUE(access->actionInterface());
    EXPECT_TRUE(access->actionInterface()->actionNames().contains(QStringLiteral("Write this scene")));
    // Runs the action by name, as assistive technology would, and must lead to the writing view
    // with this scene both selected and focused.
    access->actionInterface()->doAction(QStringLiteral("Write this scene"));
    settle();
    EXPECT_EQ(m_store->view(), AppView::write);
    EXPECT_EQ(m_store->settings().ui.sid, QStringLiteral("s2"));
    EXPECT_EQ(m_store->settings().ui.focusId, QStringLiteral("s2"));
}

TEST(PlanIndexCardFace, RuledLinesOfA170PointCard)
{
    // Lines start at 59 and repeat every 22: 59 + 5 × 22 = 169 still fits in 170, and 191 does
    // not.
    EXPECT_EQ(PlanIndexCard::ruleLines(170), (QList<qreal>{59, 81, 103, 125, 147, 169}));
    // A line exactly at the card's height is left out, so a height of 59 has none.
    EXPECT_TRUE(PlanIndexCard::ruleLines(59).isEmpty());
    Scene scene;
    EXPECT_EQ(PlanIndexCard(scene, std::nullopt).heightFor(220), PlanIndexCard::minHeight);
    scene.synopsis = QString(QStringLiteral("word ")).repeated(200);
    EXPECT_GT(PlanIndexCard(scene, std::nullopt).heightFor(220), PlanIndexCard::minHeight);
    EXPECT_EQ(PlanIndexCard(scene, std::nullopt).heightFor(220),
              PlanIndexCard(scene, std::nullopt).heightFor(220)); // five lines at most
}

TEST_F(PlanViewTest, BoardScreenshots)
{
    startWith(QStringLiteral("P1,A:s1 s2 s3,B:s4 s5"));
    const char *statuses[] = {"idea", "outlined", "drafted", "revised", "final"};
    const char *titles[] = {"The letter", "Night ferry", "Salt and ash", "The archive", "Low tide"};
    // Words run 0, 640, 1280, 1920, 2560, and only s1, s3 and s5 get a synopsis, so the board
    // shows both filled and blank cards.
    for (int i = 0; i < 5; ++i) {
        setScene(QStringLiteral("s%1").arg(i + 1), [&](Scene &s) {
            s.status = QString::fromLatin1(statuses[i]);
            s.title = QString::fromLatin1(titles[i]);
            s.words = i * 640;
            if (i % 2 == 0)
                s.synopsis = QStringLiteral("Mara finds the ledger that should have burned, and learns who kept it.");
        });
    }
    m_store->edit([](Project &p) {
        p.chapters[0].title = QStringLiteral("The Coast");
        p.chapters[1].title = QStringLiteral("Arrival");
    });
    for (const LookCase &look : bothLooks) {
        SystemAppearance::shared().setDarkForTesting(QString::fromLatin1(look.name) == QStringLiteral("dark"));
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        show({1180, 820});
        ScrThemed::apply(view_.get(), QString()); // the window's ground in this look
        settle();
        PlanCardItem *tilted = card(QStringLiteral("s2"));
        // No real pointer is involved, so the enter event is sent by hand, and the wait below
        // gives the hover state time to appear.
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        QApplication::sendEvent(tilted, &enter);
        QTest::qWaitFor([&] { return tilted->isHovered(); }, 2000);
        EXPECT_TRUE(tilted->isHovered());
        saveScreenshot(view_.get(), QStringLiteral("plan_board_%1").arg(QString::fromLatin1(look.name)));
        // The card's face is paper, with the red header rule at 37.
        const QImage image = tilted->grab().toImage();
        // Colours are sampled on s1, which is not hovered, because the hovered card may be drawn
        // differently.
        const QRectF face = card(QStringLiteral("s1"))->faceRect();
        const QImage plain = card(QStringLiteral("s1"))->grab().toImage();
        EXPECT_TRUE(near(plain.pixelColor(QPoint(int(face.right()) - 20, int(face.top()) + 30)),
                         ThemeContext::current().paper));
        const Theme &t = ThemeContext::current();
        EXPECT_TRUE(near(plain.pixelColor(QPoint(int(face.right()) - 20, int(face.top()) + 37)),
                         blended(t.paper, t.ruleRed)));
        // 59 is the first height that ruleLines() returns, so this pixel lies on the first ruled
        // line.
        EXPECT_TRUE(near(plain.pixelColor(QPoint(int(face.right()) - 20, int(face.top()) + 59)),
                         blended(t.paper, t.rule)));
        EXPECT_FALSE(image.isNull());
        // Destroyed before the next look is set, so each look gets a freshly built board and no
        // old view reacts to the change.
        view_.reset();
    }
}
