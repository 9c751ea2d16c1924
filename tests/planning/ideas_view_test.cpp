#include "planning/ideas_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "planning/idea_card.h"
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

class IdeasViewTest : public PlanTest
{
protected:
    void TearDown() override
    {
        view_.reset();
        PlanTest::TearDown();
    }

    IdeasView &show(QSize size = {1180, 900})
    {
        view_ = std::make_unique<IdeasView>(*m_store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    Store &startWithIdeas(const QStringList &texts)
    {
        Store &store = startWith(QStringLiteral("C1"));
        store.edit([&](Project &p) {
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

    QStringList chipTexts() const
    {
        QStringList out;
        for (ScrChip *chip : view_->chips())
            out.append(chip->accessibleName() + QLatin1Char('=') + chip->countText() + (chip->isOn() ? QStringLiteral("*") : QString()));
        return out;
    }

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

    view_->chips()[1]->click();
    settle();
    EXPECT_EQ(m_store->settings().ui.tag, QStringLiteral("plot"));
    EXPECT_EQ(chipTexts(), (QStringList{"All=3", "#plot=2*", "#twist=1"}));
    EXPECT_EQ(cardIds(), (QStringList{"i2", "i1"}));

    // The search writes the saved position without stamping the novel.
    const qint64 updated = m_store->currentProject()->updated;
    advance(5000);
    QTest::keyClicks(view_->searchField(), QStringLiteral("THICK"));
    settle();
    EXPECT_EQ(m_store->settings().ui.q, QStringLiteral("THICK"));
    EXPECT_EQ(m_store->currentProject()->updated, updated);
    EXPECT_TRUE(m_store->isDirty());
    EXPECT_EQ(cardIds(), (QStringList{"i1"}));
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
    view_->chips()[0]->click();
    settle();
    EXPECT_EQ(cardIds().size(), 3);
}

TEST_F(IdeasViewTest, AnEmptyNotebook)
{
    startWithIdeas({});
    show();
    EXPECT_EQ(chipTexts(), (QStringList{"All=0*"}));
    EXPECT_EQ(view_->emptyLabel()->text(), QStringLiteral("Your notebook is empty. Type your first idea above."));
}

TEST_F(IdeasViewTest, CaptureSavesTrimmedTextAfterThePinnedIdeas)
{
    startWithIdeas({QStringLiteral("pinned one"), QStringLiteral("older")});
    m_store->edit([](Project &p) { p.ideas[0].pinned = true; });
    show();
    IdeaCaptureEdit *capture = view_->captureField();
    capture->setFocus();
    QTest::keyClicks(capture, QStringLiteral("   "));
    QTest::keyClick(capture, Qt::Key_Return);
    view_->submit();
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);
    EXPECT_EQ(capture->toPlainText(), QStringLiteral("   \n"));

    capture->clear();
    QTest::keyClicks(capture, QStringLiteral("  What if"));
    QTest::keyClick(capture, Qt::Key_Return); // a new line, not a save
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);
    QTest::keyClicks(capture, QStringLiteral("she stays?"));
    QTest::keyClick(capture, Qt::Key_Return);
    QTest::keyClick(capture, Qt::Key_Return);
    QTest::keyClick(capture, Qt::Key_Return, Qt::ControlModifier);
    settle();
    ASSERT_EQ(m_store->currentProject()->ideas.size(), 3);
    EXPECT_EQ(m_store->currentProject()->ideas.last().text, QStringLiteral("What if\nshe stays?"));
    EXPECT_TRUE(capture->toPlainText().isEmpty());
    EXPECT_TRUE(capture->hasFocus());
    EXPECT_EQ(toast(), QStringLiteral("Idea saved"));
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
    QTextCursor cursor = card->textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    card->textEdit()->setTextCursor(cursor);
    QTest::keyClicks(card->textEdit(), QStringLiteral(" #y"));
    settle();
    EXPECT_EQ(m_store->currentProject()->ideas[0].text, QStringLiteral("#x First one. Second one. #y"));
    EXPECT_EQ(view_->card(QStringLiteral("i1")), card);
    EXPECT_TRUE(card->textEdit()->hasFocus());
    EXPECT_EQ(card->textEdit()->textCursor().position(), card->textEdit()->toPlainText().size());
    EXPECT_EQ(card->tagTexts(), (QStringList{QStringLiteral("#x"), QStringLiteral("#y")}));

    card->pinButton()->click();
    settle();
    EXPECT_EQ(m_store->currentProject()->ideas[0].pinned, std::optional<bool>(true));
    EXPECT_EQ(card->pinButton()->toolTip(), QStringLiteral("Unpin"));
    EXPECT_EQ(card->pinButton()->symbol(), QStringLiteral("pin.fill"));
    card->pinButton()->click();
    settle();
    EXPECT_EQ(m_store->currentProject()->ideas[0].pinned, std::optional<bool>(false));

    card->sceneButton()->click();
    settle();
    EXPECT_EQ(toast(), QStringLiteral("Added a scene card to Chapter 1 in Plan"));
    EXPECT_EQ(m_store->currentProject()->chapters[0].scenes.last().title, QStringLiteral("First one"));
    EXPECT_EQ(m_store->currentProject()->ideas.size(), 2);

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
    menu->actions().last()->trigger();
    settle();
    EXPECT_TRUE(m_store->currentProject()->ideas.isEmpty());
}

TEST_F(IdeasViewTest, Screenshots)
{
    start(); // the example novel
    m_store->open(m_store->library().projects.first(), AppView::ideas);
    m_store->edit([](Project &p) {
        p.ideas.append(Idea(QStringLiteral("The ledger's last page is blank. Who tore out the one before it? #twist")));
    });
    for (const LookCase &look : bothLooks) {
        SystemAppearance::shared().setDarkForTesting(QString::fromLatin1(look.name) == QStringLiteral("dark"));
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        show({1180, 900});
        ScrThemed::apply(view_.get(), QString()); // the window's ground in this look
        settle();
        ASSERT_GE(view_->cards().size(), 2);
        EXPECT_TRUE(view_->cards().first()->isPinned());
        const QRectF paper = QRectF(view_->cards().at(1)->rect().marginsRemoved(IdeaCard::outsets));
        const QImage image = view_->cards().at(1)->grab().toImage();
        EXPECT_TRUE(near(image.pixelColor(QPoint(int(paper.right()) - 6, int(paper.top()) + 4)),
                         ThemeContext::current().paper));
        view_->chips().at(1)->click(); // #twist, the most used tag
        settle();
        EXPECT_EQ(view_->chips().at(1)->accessibleName(), QStringLiteral("#twist"));
        EXPECT_EQ(view_->cards().size(), 2);
        saveScreenshot(view_.get(), QStringLiteral("ideas_notebook_%1").arg(QString::fromLatin1(look.name)));
        m_store->setUI([](UIState &ui) { ui.tag.clear(); });
        view_.reset();
    }
}
