/*
 * Drives a live ideas page over the fixture's store: a test seeds a project, shows the page, sends
 * clicks and keys, and then reads both the stored project and the cards. An edit travels from a
 * card into the store and comes back to the page, so the tests call settle() before they check
 * what the page made of it. Further tests compare a card's kept picture with a fresh painting, its
 * measured height with its real layout, and the few cards built near the view with the full length
 * of the list.
 */
#include "planning/ideas_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "planning/idea_card.h"
#include "planning/idea_card_list.h"
#include "planning/plan_fixture.h"
#include "platform/system_appearance.h"
#include "support/qt_print.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_chip.h"
#include "theme/scr_empty.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_themed.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

// Holds one page at a time over the base fixture's store. The helpers turn the page into short
// strings, so that a failed check shows all chips or cards together.
class IdeasViewTest : public PlanTest
{
protected:
    void TearDown() override
    {
        // The page was built on the store, so it has to go before the base fixture tears down.
        view_.reset();
        PlanTest::TearDown();
    }

    IdeasView &show(QSize size = {1180, 900})
    {
        // The new page is built before the assignment destroys an older one, so for a moment both
        // exist. A test that needs the old one gone first resets it itself.
        view_ = std::make_unique<IdeasView>(*m_store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    // Ids run i1, i2 and so on in the order of the texts, and the times rise from 1000. The last
    // text is therefore the newest and comes first on the page: three texts show as i3, i2, i1.
    Store &startWithIdeas(const QStringList &texts)
    {
        Store &store = startWith(QStringLiteral("C1"));
        store.edit([&](Project &p) {
            // Removes whatever ideas the starting project brought, so that the ids and counts in
            // the tests hold.
            p.ideas.clear();
            qint64 created = 1000;
            for (const QString &text : texts) {
                Idea idea(text);
                idea.id = QStringLiteral("i%1").arg(p.ideas.size() + 1);
                idea.created = created++;
                p.ideas.append(idea);
            }
        });
        return store;
    }

    // Gives "#plot=2*" for a chip named #plot that counts two ideas and is switched on; the star
    // marks the chosen chip.
    QStringList chipTexts() const
    {
        QStringList out;
        for (ScrChip *chip : view_->chips())
            out.append(chip->accessibleName() + QLatin1Char('=') + chip->countText() + (chip->isOn() ? QStringLiteral("*") : QString()));
        return out;
    }

    // A notebook too long for one screen: `count` ideas of growing length, i1 the newest.
    void startWithManyIdeas(int count)
    {
        QStringList texts;
        // Prepending while the number falls leaves "Idea 1" at the front, so it becomes i1 with
        // the lowest time, and with 240 ideas i240 leads the page. The lengths cycle through one
        // to four copies of the sentence, which gives cards of different heights.
        for (int i = 0; i < count; ++i)
            texts.prepend(QStringLiteral("Idea %1, about the tide and its ledger. ").arg(count - i).repeated(1 + i % 4));
        startWithIdeas(texts);
    }

    void scrollTo(int value)
    {
        // Cards near the new position may not exist until the page has settled, so callers look
        // cards up after this, not before.
        view_->verticalScrollBar()->setValue(value);
        settle();
    }

    // Lists the cards that are built, in page order. For a long notebook that is just a part of
    // what the filter lets through.
    QStringList cardIds() const
    {
        QStringList out;
        for (IdeaCard *card : view_->cards())
            out.append(card->idea().id);
        return out;
    }

    std::unique_ptr<IdeasView> view_;
};

} // namespace

TEST_F(IdeasViewTest, ChipsAndTheSearchFilterTheCards)
{
    startWithIdeas({QStringLiteral("The #Plot thickens"), QStringLiteral("more #plot"), QStringLiteral("a #twist")});
    show();
    EXPECT_EQ(chipTexts(), (QStringList{"All=3*", "#plot=2", "#twist=1"}));
    EXPECT_EQ(cardIds(), (QStringList{"i3", "i2", "i1"}));

    // Index 0 is the All chip and the tags follow by count, so index 1 is #plot with its two
    // ideas.
    view_->chips()[1]->click();
    settle();
    // The tag is stored without its number sign and in lower case, so #Plot and #plot share one
    // saved value.
    EXPECT_EQ(m_store->settings().ui.tag, QStringLiteral("plot"));
    // The counts still cover the whole notebook; choosing a tag moves the star and changes no
    // number.
    EXPECT_EQ(chipTexts(), (QStringList{"All=3", "#plot=2*", "#twist=1"}));
    EXPECT_EQ(cardIds(), (QStringList{"i2", "i1"}));

    // The search writes the saved position without stamping the novel.
    const qint64 updated = m_store->currentProject()->updated;
    // Moves the clock on, so that a stamp made by the search would differ from the one just read.
    // At an unchanged time it could pass unnoticed.
    advance(5000);
    QTest::keyClicks(view_->searchField(), QStringLiteral("THICK"));
    settle();
    EXPECT_EQ(m_store->settings().ui.q, QStringLiteral("THICK"));
    EXPECT_EQ(m_store->currentProject()->updated, updated);
    EXPECT_TRUE(m_store->isDirty());
    // The tag and the search both apply: i1 and i2 carry plot, and of these only "The #Plot
    // thickens" contains THICK in any case.
    EXPECT_EQ(cardIds(), (QStringList{"i1"}));
    // isVisibleTo asks whether the button would show inside the page, whatever the state of the
    // window around it.
    EXPECT_TRUE(view_->clearSearchButton()->isVisibleTo(view_.get()));
    view_->clearSearchButton()->click();
    settle();
    EXPECT_EQ(m_store->settings().ui.q, QString());
    EXPECT_FALSE(view_->clearSearchButton()->isVisibleTo(view_.get()));

    // A tag no idea carries any more: nothing listed, no chip on.
    m_store->setUI([](UIState &ui) { ui.tag = QStringLiteral("gone"); });
    settle();
    EXPECT_EQ(chipTexts(), (QStringList{"All=3", "#plot=2", "#twist=1"}));
    EXPECT_TRUE(view_->emptyPanel()->isVisibleTo(view_.get()));
    EXPECT_EQ(view_->emptyLabel()->text(), QStringLiteral("No ideas match that filter."));
    // The All chip is the way back when the saved tag has no chip of its own to switch off.
    view_->chips()[0]->click();
    settle();
    EXPECT_EQ(cardIds().size(), 3);
}

TEST_F(IdeasViewTest, AnEmptyNotebook)
{
    startWithIdeas({});
    show();
    // The All chip stays, and stays on, with nothing to count.
    EXPECT_EQ(chipTexts(), (QStringList{"All=0*"}));
    EXPECT_EQ(view_->emptyLabel()->text(), QStringLiteral("Your notebook is empty. Type your first idea above."));
}

TEST_F(IdeasViewTest, CaptureSavesTrimmedTextAfterThePinnedIdeas)
{
    startWithIdeas({QStringLiteral("pinned one"), QStringLiteral("older")});
    // Pins the older of the two, so its place at the top can only come from the pin and not from
    // its time.
    m_store->edit([](Project &p) { p.ideas[0].pinned = true; });
    show();
    IdeaCaptureEdit *capture = view_->captureField();
    capture->setFocus();
    QTest::keyClicks(capture, QStringLiteral("   "));
    QTest::keyClick(capture, Qt::Key_Return);
    view_->submit();
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);
    // A refused save keeps what was typed: the three spaces and the line break that Return added.
    EXPECT_EQ(capture->toPlainText(), QStringLiteral("   \n"));

    capture->clear();
    QTest::keyClicks(capture, QStringLiteral("  What if"));
    QTest::keyClick(capture, Qt::Key_Return); // a new line, not a save
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);
    QTest::keyClicks(capture, QStringLiteral("she stays?"));
    // These two Returns end the text with empty lines, which the save must trim along with the two
    // leading spaces. The Return with Control held is the one that saves.
    QTest::keyClick(capture, Qt::Key_Return);
    QTest::keyClick(capture, Qt::Key_Return);
    QTest::keyClick(capture, Qt::Key_Return, Qt::ControlModifier);
    settle();
    ASSERT_EQ(m_store->currentProject()->ideas.size(), 3);
    // New ideas go to the end of the stored list; their place on the page comes from sorting.
    EXPECT_EQ(m_store->currentProject()->ideas.last().text, QStringLiteral("What if\nshe stays?"));
    EXPECT_TRUE(capture->toPlainText().isEmpty());
    // The field is emptied but keeps the focus, so the next idea can be typed straight away.
    EXPECT_TRUE(capture->hasFocus());
    EXPECT_EQ(toast(), QStringLiteral("Idea saved"));
    // Place 0 belongs to the pinned idea. The new one follows it because it is newer than "older".
    EXPECT_EQ(view_->cards().at(1)->idea().text, QStringLiteral("What if\nshe stays?"));
}

TEST_F(IdeasViewTest, CardsEditPinTurnIntoScenesAndDelete)
{
    startWithIdeas({QStringLiteral("#x First one. Second one."), QStringLiteral("keep")});
    show();
    IdeaCard *card = view_->card(QStringLiteral("i1"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tagTexts(), QStringList{QStringLiteral("#x")});
    EXPECT_EQ(card->pinButton()->toolTip(), QStringLiteral("Pin to top"));

    // Typing keeps the card, its focus and its caret.
    card->textEdit()->setFocus();
    // textCursor() returns a copy, so moving it has no effect on the field until it is set back.
    QTextCursor cursor = card->textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    card->textEdit()->setTextCursor(cursor);
    QTest::keyClicks(card->textEdit(), QStringLiteral(" #y"));
    settle();
    EXPECT_EQ(m_store->currentProject()->ideas[0].text, QStringLiteral("#x First one. Second one. #y"));
    // The same widget must survive the change that its own typing made in the store. Building a
    // new card at each stored letter would lose the focus and the caret.
    EXPECT_EQ(view_->card(QStringLiteral("i1")), card);
    EXPECT_TRUE(card->textEdit()->hasFocus());
    EXPECT_EQ(card->textEdit()->textCursor().position(), card->textEdit()->toPlainText().size());
    EXPECT_EQ(card->tagTexts(), (QStringList{QStringLiteral("#x"), QStringLiteral("#y")}));

    // The leading edge of the paper: the accent strip while pinned (a card's ground is kept by its look).
    const auto leadingEdge = [card] {
        // The card's widget is larger than its paper by the outsets, so these come off first. The
        // sample is taken one pixel inside the left edge, halfway down.
        const QRect paper = card->rect().marginsRemoved(IdeaCard::outsets);
        return card->grab().toImage().pixelColor(paper.left() + 1, paper.center().y());
    };
    EXPECT_TRUE(near(leadingEdge(), ThemeContext::current().paper));
    card->pinButton()->click();
    settle();
    EXPECT_EQ(m_store->currentProject()->ideas[0].pinned, std::optional<bool>(true));
    EXPECT_EQ(card->pinButton()->toolTip(), QStringLiteral("Unpin"));
    EXPECT_EQ(card->pinButton()->symbol(), QStringLiteral("pin.fill"));
    EXPECT_TRUE(near(leadingEdge(), ThemeContext::current().accent));
    card->pinButton()->click();
    settle();
    // Unpinning stores false and does not return to the unset state.
    EXPECT_EQ(m_store->currentProject()->ideas[0].pinned, std::optional<bool>(false));
    EXPECT_TRUE(near(leadingEdge(), ThemeContext::current().paper));

    card->sceneButton()->click();
    settle();
    EXPECT_EQ(toast(), QStringLiteral("Added a scene card to Chapter 1 in Plan"));
    EXPECT_EQ(m_store->currentProject()->chapters[0].scenes.last().title, QStringLiteral("First one"));
    // Making a scene copies the idea; it stays in the notebook.
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);

    // The first click only arms the button, so both ideas are still there. The second click
    // deletes, and the card may go with its idea, which is why the old pointer is not used after
    // it.
    card->deleteButton()->click();
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);
    card->deleteButton()->click();
    settle();
    EXPECT_EQ(cardIds(), QStringList{QStringLiteral("i2")});

    // The menu deletes at once.
    QMenu *menu = view_->card(QStringLiteral("i2"))->buildMenu(); // goes with its card
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(items.join(QLatin1Char(',')), QStringLiteral("Pin to top,Turn into a scene card,|,Delete idea"));
    // One trigger is enough here, while the button on the card needs two clicks.
    menu->actions().last()->trigger();
    settle();
    EXPECT_TRUE(m_store->currentProject()->ideas.isEmpty());
}

TEST_F(IdeasViewTest, ACardsTextRepaintsFromAPictureOfItself)
{
    startWithIdeas({QStringLiteral("The tide keeps a ledger of every boat that never came home. #twist"),
                    QStringLiteral("keep")});
    show();
    IdeaCard *card = view_->card(QStringLiteral("i1"));
    ASSERT_TRUE(card);
    IdeaTextEdit *field = card->textEdit();
    // repaint() paints at once instead of queueing, so the answer is about this very painting and
    // not an earlier one.
    const auto fromPicture = [&] {
        view_->repaint();
        return field->paintedFromPicture();
    };
    // Painted as the field paints itself, and from the picture, the card looks the same.
    const auto freshAndKept = [&] {
        const QColor ground = ThemeContext::current().paper;
        // An invalid colour as ground makes the field paint itself without the picture. Setting
        // the paper colour again and settling lets the picture return before the second grab.
        field->setGround(QColor());
        const QImage fresh = card->grab().toImage();
        field->setGround(ground);
        settle();
        EXPECT_TRUE(fromPicture());
        return std::pair(fresh, card->grab().toImage());
    };
    settle();
    EXPECT_TRUE(fromPicture());
    const auto [fresh, kept] = freshAndKept();
    // Images compare pixel by pixel, so even a slight shift of the text in the picture fails here.
    EXPECT_EQ(fresh, kept);

    // A new text, a caret or a selection are painted afresh.
    m_store->edit([](Project &p) { p.ideas[0].text = QStringLiteral("A shorter text"); });
    // Asked before the page settles: the old picture shows the old text and must not be used even
    // for one painting.
    EXPECT_FALSE(fromPicture());
    settle();
    const auto [freshShort, keptShort] = freshAndKept();
    EXPECT_EQ(freshShort, keptShort);
    // Guards against both grabs agreeing merely because they show the same outdated text.
    EXPECT_NE(keptShort, kept);
    field->setFocus();
    settle();
    EXPECT_FALSE(fromPicture());
    field->clearFocus();
    // The focus is taken away first, so the selection alone must be what keeps the picture from
    // being used.
    field->selectAll();
    settle();
    EXPECT_FALSE(fromPicture());
}

TEST_F(IdeasViewTest, Screenshots)
{
    start(); // the example novel
    m_store->open(m_store->library().projects.first(), AppView::ideas);
    m_store->edit([](Project &p) {
        // Gives #twist its second idea, which puts it first among the tags; the checks on chip 1
        // and on two cards rest on this.
        p.ideas.append(Idea(QStringLiteral("The ledger's last page is blank. Who tore out the one before it? #twist")));
    });
    for (const LookCase &look : bothLooks) {
        // The appearance and the look are set before the page is built, so the page starts out in
        // them.
        SystemAppearance::shared().setDarkForTesting(QString::fromLatin1(look.name) == QStringLiteral("dark"));
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        show({1180, 900});
        ScrThemed::apply(view_.get(), QString()); // the window's ground in this look
        settle();
        ASSERT_GE(view_->cards().size(), 2);
        EXPECT_TRUE(view_->cards().first()->isPinned());
        // Uses the second card, since the first is pinned. The sample lies just inside the upper
        // right corner of the paper, clear of the outsets.
        const QRectF paper = QRectF(view_->cards().at(1)->rect().marginsRemoved(IdeaCard::outsets));
        const QImage image = view_->cards().at(1)->grab().toImage();
        EXPECT_TRUE(near(image.pixelColor(QPoint(int(paper.right()) - 6, int(paper.top()) + 4)),
                         ThemeContext::current().paper));
        view_->chips().at(1)->click(); // #twist, the most used tag
        settle();
        EXPECT_EQ(view_->chips().at(1)->accessibleName(), QStringLiteral("#twist"));
        EXPECT_EQ(view_->cards().size(), 2);
        // Fewer cards leave no gap above them, and the papers line up with the search box.
        QWidget *search = view_->searchField()->parentWidget();
        QWidget *filters = search->parentWidget();
        // The row of filters must be exactly as tall as its width calls for; spare height here
        // would show as a gap above the cards.
        EXPECT_EQ(filters->height(), filters->heightForWidth(filters->width()));
        // The left outset is added to the card's own position, because the edge of the paper and
        // not that of the widget has to meet the search box.
        EXPECT_EQ(view_->cards().first()->mapTo(view_.get(), QPoint(IdeaCard::outsets.left(), 0)).x(),
                  search->mapTo(view_.get(), QPoint()).x());
        saveScreenshot(view_.get(), QStringLiteral("ideas_notebook_%1").arg(QString::fromLatin1(look.name)));
        // The chosen tag lives in the store and would otherwise still be set when the page opens
        // in the next look.
        m_store->setUI([](UIState &ui) { ui.tag.clear(); });
        view_.reset();
    }
}

TEST_F(IdeasViewTest, ACardIsAsTallAsItsTextMeasures)
{
    // The notebook places cards it has not built by this measure, so it must
    // agree with the card's own layout.
    Store &store = startWithIdeas({});
    // Without a space to break at, 90 letters force the line to break inside the word.
    const QString longWord = QStringLiteral("x").repeated(90);
    const struct
    {
        const char *what;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"one line", QStringLiteral("What if she stays?")},
        {"wrapped", QStringLiteral("The tide keeps a ledger of every boat that never came home. ").repeated(5)},
        {"paragraphs", QStringLiteral("First.\n\nSecond, after a blank line.\nThird")},
        {"a word wider than the card", longWord + QStringLiteral(" and after")},
        {"one tag", QStringLiteral("A #twist at the end")},
        {"tags that wrap", QStringLiteral("#plot #mara #setting #twist #ida #theme #harbour #ledger #storm #letters")},
    };
    for (const auto &c : cases) {
        for (int width : {266, 288, 380, 560}) {
            // A new card for each width, so that no layout from an earlier width can hide a
            // difference. The idea is not in the store; it is only measured.
            IdeaCard card(store, Idea(c.text));
            EXPECT_EQ(IdeaCard::heightFor(c.text, width), card.heightForWidth(width)) << c.what << " at " << width;
            card.resize(width, IdeaCard::heightFor(c.text, width));
            card.show();
            settle();
            // Once laid out, the field is exactly as tall as its text needs at its real width,
            // which leaves neither a cut line nor an empty strip.
            EXPECT_EQ(card.textEdit()->height(), card.textEdit()->heightForWidth(card.textEdit()->width()))
                << c.what << " at " << width;
        }
    }
}

TEST_F(IdeasViewTest, OnlyTheCardsNearTheViewAreBuilt)
{
    startWithManyIdeas(240);
    show({1180, 900});
    IdeaCardList *list = view_->cardList();
    const QList<IdeaCard *> first = view_->cards();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 80);
    EXPECT_EQ(first.first()->idea().id, QStringLiteral("i240")); // the newest
    EXPECT_EQ(view_->card(QStringLiteral("i1")), nullptr);
    // Counts the cards among the list's child widgets, so cards built but not reported would be
    // noticed.
    EXPECT_EQ(list->findChildren<IdeaCard *>().size(), first.size());
    // The list is as tall as every card, built or not, and each card sits in its place.
    EXPECT_GT(list->height(), 5 * view_->viewport()->height());
    for (IdeaCard *card : first)
        EXPECT_EQ(card->geometry(), list->placeOf(card->idea().id));

    // Scrolled to the end, the oldest cards are built and the first ones are gone from view.
    scrollTo(view_->verticalScrollBar()->maximum());
    IdeaCard *oldest = view_->card(QStringLiteral("i1"));
    ASSERT_TRUE(oldest);
    EXPECT_TRUE(oldest->isVisible());
    EXPECT_EQ(oldest->geometry(), list->placeOf(QStringLiteral("i1")));
    EXPECT_EQ(view_->card(QStringLiteral("i240")), nullptr);
    // Still reads a card from the first screen, which relies on the list hiding a card that leaves
    // the view and not deleting it at once.
    EXPECT_FALSE(first.first()->isVisible());

    // Back at the top, the first card is shown again, and Tab walks the cards in their order.
    scrollTo(0);
    // A search that matches nothing, cleared: the page loses its scroll bar
    // and takes it again, and the cards stand in their places at the last width.
    QTest::keyClicks(view_->searchField(), QStringLiteral("zzz"));
    // No text contains zzz, so the page becomes short enough to lose its scroll bar.
    settle();
    EXPECT_TRUE(view_->cards().isEmpty());
    EXPECT_FALSE(view_->verticalScrollBar()->isVisible());
    view_->clearSearchButton()->click();
    settle();
    EXPECT_TRUE(view_->verticalScrollBar()->isVisible());
    ASSERT_FALSE(view_->cards().isEmpty());
    for (IdeaCard *card : view_->cards()) {
        EXPECT_TRUE(card->isVisible());
        // With the bar gone the page is wider. A card still laid out for that width would not
        // match the place the list gives it now.
        EXPECT_EQ(card->geometry(), list->placeOf(card->idea().id));
    }
    const QList<IdeaCard *> again = view_->cards();
    ASSERT_GE(again.size(), 2);
    EXPECT_EQ(again.first()->idea().id, QStringLiteral("i240"));
    again[0]->textEdit()->setFocus();
    // Four Tabs lead from one card's text to the next, so three other stops lie between them. The
    // focus is read anew each time, as each key has to go where the last one led. Scrolling and
    // filtering have come in between, yet Tab must still follow the page.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), again[1]->textEdit());
}

TEST_F(IdeasViewTest, ACardEditedAfterScrollingKeepsItsText)
{
    startWithManyIdeas(240);
    show({1180, 900});
    scrollTo(view_->verticalScrollBar()->maximum());
    // i2 is the second oldest of 240, so it has a card here only because the page was scrolled to
    // its end.
    IdeaCard *card = view_->card(QStringLiteral("i2"));
    ASSERT_TRUE(card);
    const int before = card->height();
    card->textEdit()->setFocus();
    card->textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(card->textEdit(), QStringLiteral(" More"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(card->textEdit(), Qt::Key_Return); // an empty line takes Return like any other
    QTest::keyClicks(card->textEdit(), QStringLiteral("#storm"));
    settle();
    const QString typed = m_store->currentProject()->ideas[1].text;
    EXPECT_TRUE(typed.endsWith(QStringLiteral(" More\n\n\n#storm"))) << typed.toStdString();
    // The card grew with its text, in its new place, and kept the caret.
    EXPECT_EQ(view_->card(QStringLiteral("i2")), card);
    // The three Returns add lines, so the height has to grow; the next check makes sure that the
    // list's own measure grew with it.
    EXPECT_GT(card->height(), before);
    EXPECT_EQ(card->geometry(), view_->cardList()->placeOf(QStringLiteral("i2")));
    EXPECT_EQ(card->tagTexts(), QStringList{QStringLiteral("#storm")});
    // Each line break counts as one position in the document, as it does in the stored string, so
    // the two numbers can be compared directly.
    EXPECT_EQ(card->textEdit()->textCursor().position(), typed.size());

    // Scrolled away and back, the card shows the text as stored.
    card->clearFocus();
    scrollTo(0);
    scrollTo(view_->verticalScrollBar()->maximum());
    // Looks the card up again, because scrolling away may have given the idea another widget.
    ASSERT_TRUE(view_->card(QStringLiteral("i2")));
    EXPECT_EQ(view_->card(QStringLiteral("i2"))->textEdit()->toPlainText(), typed);

    // A filter that leaves only a far card shows it, built, at the top.
    QTest::keyClicks(view_->searchField(), QStringLiteral("#storm"));
    settle();
    // The page stood at its end when the filter cut it down to one card. It has to find its place
    // again and not stay where the long list was.
    ASSERT_EQ(cardIds(), QStringList{QStringLiteral("i2")});
    EXPECT_EQ(view_->cards().first()->textEdit()->toPlainText(), typed);
}
