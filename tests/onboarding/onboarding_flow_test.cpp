/*
 * Drives the first-run flow as a shown window, by steps, keys and clicks, and reads the outcome
 * from the model, the page's own labels or the store. showFlow builds a model and a flow over it,
 * openOn walks forward to a page, and current gives that page by its type. The flow ignores a step
 * that follows too soon on the last one, so tests move monotonic_ before they step. Some tests
 * also save pictures in both looks, and two check the goal figures and the splash without a flow.
 */
#include <QAccessible>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

#include "onboarding/choice_card.h"
#include "onboarding/genre_chip.h"
#include "onboarding/genres_page.h"
#include "onboarding/goals_page.h"
#include "onboarding/launch_splash.h"
#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/onboarding_progress.h"
#include "onboarding/stage_page.h"
#include "onboarding/welcome_page.h"
#include "onboarding/onboarding_fixture.h"
#include "platform/monotonic_clock.h"
#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "feedback/typed_text.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_model.h"

namespace ink::test {
namespace {

using Page = OnboardingModel::Page;

// A flow over a library of a temporary folder (see OnboardingTest).
class OnboardingFlowTest : public OnboardingTest
{
protected:
    void TearDown() override
    {
        // The flow was built over the model and the store, so it goes first, then the model, and
        // the base class takes down the store last.
        flow_.reset();
        model_.reset();
        OnboardingTest::TearDown();
    }
    OnboardingFlow &showFlow(bool preview = false)
    {
        // Only a preview takes the path given here. A real model starts without one, and the
        // flow's first showing decides it from the library.
        model_ = std::make_unique<OnboardingModel>(preview, QStringLiteral("new"));
        flow_ = std::make_unique<OnboardingFlow>(*model_, *m_store);
        flow_->resize(1100, 800);
        flow_->show();
        // Return and Enter are window shortcuts: they need the window active,
        // which comes later than the exposure on a busy machine.
        QApplication::setActiveWindow(flow_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(flow_.get()));
        return *flow_;
    }
    // Moves to a page the way the writer would, past the debounce.
    void step(bool back = false)
    {
        // The clock counts in milliseconds, and 1000 is well past the 400 that the debounce needs.
        monotonic_ += 1000;
        flow_->go(back);
    }
    void openOn(Page page)
    {
        // Steps forward only, so the page wanted must not lie before the present one, or the loop
        // would never reach it. go() also leaves the stage page without a pick, although the
        // button and Return there wait for one.
        while (model_->page() != page)
            step();
        QTest::qWait(fadeSettleMs);
    }
    // Null when the page shown is of another type, which is why the tests assert on the result
    // before they use it.
    template <typename T> T *current() const { return qobject_cast<T *>(flow_->page()); }
    // Pictures of the flow as it shows now, in both looks.
    void screenshot(const QString &name) { screenshotBothLooks(flow_.get(), name + QStringLiteral("_")); }

    static constexpr int fadeSettleMs = 260;
    std::unique_ptr<OnboardingModel> model_;
    std::unique_ptr<OnboardingFlow> flow_;
};

TEST_F(OnboardingFlowTest, StepsWithinTheDebounceAdvanceOnce)
{
    OnboardingFlow &flow = showFlow();
    EXPECT_EQ(model_->path(), "new") << "decided on the first showing";
    flow.go(false);
    // The requests come at 0, 300 and 400 ms. The last is only 100 ms after the refused one and
    // still counts, so the wait runs from the last step taken and a refused request does not
    // prolong it.
    monotonic_ += 300;
    flow.go(false);
    EXPECT_EQ(model_->page(), Page::tour) << "the second request came too soon";
    monotonic_ += 100;
    flow.go(false);
    EXPECT_EQ(model_->page(), Page::genres) << "0.4 s after the first";
    // A new model over the same settings shows what was saved, not what the first model holds in
    // memory.
    EXPECT_EQ(OnboardingModel(false, QString()).page(), Page::genres) << "every step is saved";
}

TEST_F(OnboardingFlowTest, TheTopBarFollowsTheStep)
{
    OnboardingFlow &flow = showFlow();
    EXPECT_FALSE(flow.backButton()->isEnabled()) << "nothing before the welcome";
    EXPECT_TRUE(flow.backButton()->isVisibleTo(&flow)) << "it keeps its place";
    QTest::keyClick(&flow, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(model_->page(), Page::welcome);

    step();
    EXPECT_FALSE(flow.topBar()->isVisibleTo(&flow)) << "the tour has no top bar";
    step();
    ASSERT_EQ(model_->page(), Page::genres);
    OnboardingProgress *bar = flow.progress();
    // The genres page has index 2 and is the third of ten, hence 3 / 10.
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.3);
    EXPECT_NEAR(bar->fillWidth(), bar->width() * 0.3, 0.01);
    EXPECT_LE(bar->width(), OnboardingProgress::maxWidth);
    EXPECT_EQ(bar->accessibleName(), "Step 3 of 10");
    EXPECT_TRUE(flow.backButton()->isEnabled());

    // A text field keeps Ctrl+Left for its word movement.
    auto *field = new QLineEdit(QStringLiteral("two words"), flow.page());
    field->show();
    field->setFocus();
    // Position 9 is the end of "two words"; one word to the left is position 4, just before
    // "words".
    field->setCursorPosition(9);
    // With the debounce out of the way, the page can only stay because the field took the key.
    monotonic_ += 1000;
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(model_->page(), Page::genres);
    EXPECT_EQ(field->cursorPosition(), 4);

    field->clearFocus();
    // The clock needs no further move, since no step has used up the second added above.
    QTest::keyClick(&flow, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(model_->page(), Page::tour) << "elsewhere Ctrl+Left goes back";
}

TEST_F(OnboardingFlowTest, APreviewWritesNothingAndClosesFromInside)
{
    int closed = 0;
    OnboardingFlow &flow = showFlow(true);
    // The callback only counts, so the flow stays open after Escape and the test can go on to the
    // last page.
    model_->setClose([&closed] { ++closed; });
    // The close button covers nothing, the tour's "Skip" least of all.
    openOn(Page::tour);
    screenshot(QStringLiteral("onboarding_preview_tour"));
    openOn(Page::goals);
    model_->setDailyGoal(1500);
    QTest::keyClick(&flow, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    openOn(Page::ready);
    step();
    EXPECT_EQ(closed, 2) << "leaving the last page closes the preview";
    EXPECT_FALSE(model_->done());
    EXPECT_FALSE(QSettings().contains(OnboardingModel::settingsKey()));
    EXPECT_EQ(flow.findChild<QWidget *>(QStringLiteral("closePreview"))->accessibleName(),
              "Close onboarding preview");
}

TEST_F(OnboardingFlowTest, TheWelcomePreparesTheSoundsAndOffersToBegin)
{
    Settings settings = m_store->settings();
    // Set before the flow is built, so that the welcome page meets a model it cannot find and has
    // to ask for the sounds of "royalqdl" instead.
    settings.kr.model = QStringLiteral("not in the catalogue");
    m_store->setSettings(settings);
    OnboardingFlow &flow = showFlow();
    auto *welcome = current<WelcomePage>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isTyped()) << "with reduced motion the name shows whole at once";
    EXPECT_EQ(welcome->name()->shown(), welcome->name()->characterCount());
    EXPECT_EQ(prepared_, QStringList({KRModel::get(QStringLiteral("royalqdl")).soundProfile(), "bell"}));
    screenshot(QStringLiteral("onboarding_welcome"));
    monotonic_ += 1000;
    QTest::keyClick(&flow, Qt::Key_Return);
    EXPECT_EQ(model_->page(), Page::tour);
}

TEST_F(OnboardingFlowTest, WithMotionTheWelcomeRevealsItsButtonOnceTheNameIsTyped)
{
    // Both conditions of the fixture have to be lifted before the flow is built: reduced motion
    // would show the whole name at once, and the test's clock stands still unless it is moved.
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MonotonicClock::setForTesting({}); // the introduction runs on real time
    showFlow();
    auto *welcome = current<WelcomePage>();
    ASSERT_NE(welcome, nullptr);
    // The fade sits on the button's parent widget, not on the button, and the cast relies on the
    // effect there being an opacity effect.
    const auto footerOpacity = [welcome] {
        return static_cast<QGraphicsOpacityEffect *>(welcome->beginButton()->parentWidget()->graphicsEffect())
            ->opacity();
    };
    EXPECT_FALSE(welcome->isTyped());
    EXPECT_EQ(footerOpacity(), 0) << "no button before the name is down";
    EXPECT_LT(welcome->name()->shown(), welcome->name()->characterCount());
    // The times are upper limits. qWaitFor returns as soon as its condition holds, so the full
    // wait is spent only when the test fails.
    EXPECT_TRUE(QTest::qWaitFor([welcome] { return welcome->isTyped(); }, 4000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return footerOpacity() == 1; }, 1500));
}

TEST_F(OnboardingFlowTest, GenresAreKeptInTheOrderPicked)
{
    OnboardingFlow &flow = showFlow();
    openOn(Page::genres);
    auto *page = current<GenresPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->chips().size(), 16);
    const auto chip = [page](const QString &name) {
        for (GenreChip *c : page->chips())
            if (c->name() == name)
                return c;
        return static_cast<GenreChip *>(nullptr);
    };
    EXPECT_EQ(page->continueButton()->text(), "Skip");
    chip("Cozy")->click();
    chip("Fantasy")->click();
    EXPECT_EQ(model_->genres(), QStringList({"Cozy", "Fantasy"}));
    EXPECT_EQ(page->continueButton()->text(), "Continue");
    EXPECT_TRUE(chip("Cozy")->isOn());
    screenshot(QStringLiteral("onboarding_genres"));

    // A list that clicking alone would not give: "Cozy" twice and a name without a chip. The
    // button's label goes by the model's list rather than by the chips that are lit, so the one
    // leftover name keeps it at "Continue".
    model_->setGenres({"Cozy", "Fantasy", "Cozy", "Old genre"});
    chip("Cozy")->click();
    EXPECT_EQ(model_->genres(), QStringList({"Fantasy", "Old genre"})) << "both copies go, unknown names stay";
    chip("Fantasy")->click();
    EXPECT_EQ(page->continueButton()->text(), "Continue") << "an unknown name still counts";
    monotonic_ += 1000;
    QTest::keyClick(&flow, Qt::Key_Return);
    EXPECT_EQ(model_->page(), Page::stage);
}

TEST_F(OnboardingFlowTest, AStagePicksTheTemplateUntilTheNovelExists)
{
    OnboardingFlow &flow = showFlow();
    openOn(Page::stage);
    auto *page = current<StagePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->continueButton()->isEnabled());
    EXPECT_EQ(page->reply(), "");
    // Past the debounce, only the missing pick can hold the step back.
    monotonic_ += 1000;
    QTest::keyClick(&flow, Qt::Key_Return);
    EXPECT_EQ(model_->page(), Page::stage) << "Return does nothing before a pick";

    page->cards().at(1)->click();
    EXPECT_EQ(model_->stage(), "outlining");
    EXPECT_EQ(model_->templateId(), "three");
    EXPECT_TRUE(page->cards().at(1)->isSelected());
    EXPECT_EQ(page->reply(), "The plan board and character dossiers were made for this.");
    EXPECT_TRUE(page->continueButton()->isEnabled());
    QTest::qWait(fadeSettleMs);
    screenshot(QStringLiteral("onboarding_stage"));

    page->cards().at(2)->click();
    EXPECT_EQ(model_->templateId(), "blank");
    EXPECT_FALSE(page->cards().at(1)->isSelected());
    // An id in the model is enough to count the novel as made; no novel is created in the library
    // here.
    model_->setNovelId(QStringLiteral("p1"));
    page->cards().at(0)->click();
    EXPECT_EQ(model_->stage(), "idea");
    EXPECT_EQ(model_->templateId(), "blank") << "the novel is made: its template stays";

    // Matches none of the cards, so no card is lit and there is no reply, yet a stage is set and
    // that alone keeps the button enabled.
    model_->setStage(QStringLiteral("an older stage"));
    EXPECT_EQ(page->reply(), "");
    EXPECT_TRUE(page->continueButton()->isEnabled());
    for (ChoiceCard *card : page->cards())
        EXPECT_FALSE(card->isSelected());
}

TEST_F(OnboardingFlowTest, GoalFiguresFollowTheGoal)
{
    // The goals stand on both sides of each change of pace: 299 and 300, 749 and 750, 1499 and
    // 1500, 1666 and 1667. The estimates fit whole division by 250 words a page and 20 words a
    // minute, never below 1 page and 5 min: 749 gives 2 pages and 37 min, 1499 gives 5 and 74.
    const struct {
        qint64 goal;
        const char *pace, *estimate;
    } cases[] = {
        {std::numeric_limits<qint64>::min(), "A page a day", "≈ 1 page · 5 min"},
        {100, "A page a day", "≈ 1 page · 5 min"},
        {250, "A page a day", "≈ 1 page · 12 min"},
        {299, "A page a day", "≈ 1 page · 14 min"},
        {300, "Steady and sure", "≈ 1 page · 15 min"},
        {500, "Steady and sure", "≈ 2 pages · 25 min"},
        {749, "Steady and sure", "≈ 2 pages · 37 min"},
        {750, "Ambitious", "≈ 3 pages · 37 min"},
        {1499, "Ambitious", "≈ 5 pages · 74 min"},
        {1500, "Seriously ambitious", "≈ 6 pages · 75 min"},
        {1666, "Seriously ambitious", "≈ 6 pages · 83 min"},
        {1667, "NaNoWriMo pace", "≈ 6 pages · 83 min"},
        {3000, "NaNoWriMo pace", "≈ 12 pages · 150 min"},
        {std::numeric_limits<qint64>::max(), "NaNoWriMo pace", nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GoalsPage::paceName(c.goal), c.pace) << c.goal;
        // The largest goal has no expected estimate; for it only the pace is checked.
        if (c.estimate)
            EXPECT_EQ(GoalsPage::estimate(c.goal), QString::fromUtf8(c.estimate)) << c.goal;
    }
    // Goals go to the nearest 50, with halves going up: 1234 / 50 is 24.68 and becomes 25 steps,
    // or 1250, while 125 / 50 is 2.5 and becomes 3 steps, or 150.
    for (const auto &[slider, goal] : {std::pair{1234.0, 1250}, {125.0, 150}, {3000.0, 3000}, {100.0, 100}})
        EXPECT_EQ(GoalsPage::sliderGoal(slider), goal) << slider;
}

TEST_F(OnboardingFlowTest, TheGoalsPageSetsThePaceAndCarriesTheGoal)
{
    OnboardingFlow &flow = showFlow();
    openOn(Page::goals);
    auto *page = current<GoalsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->paceLabel(), "Steady and sure");
    EXPECT_EQ(page->estimateLabel(), QString::fromUtf8("≈ 2 pages · 25 min"));
    // At 500 words a day, 80000 words take 160 writing days. With 5 of them in a week that makes
    // 160 × 7 / 5 = 224 calendar days.
    EXPECT_TRUE(page->finishLine().endsWith("(224 days).")) << page->finishLine().toStdString();
    const QDate done = QDate::currentDate().addDays(224);
    EXPECT_TRUE(page->finishLine().contains(QString::number(done.year())));
    EXPECT_TRUE(static_cast<QAbstractButton *>(page->lengthTiles().at(2))->isChecked()) << "Novel";
    EXPECT_TRUE(static_cast<QAbstractButton *>(page->dayChips().at(4))->isChecked()) << "5 days";
    screenshot(QStringLiteral("onboarding_goals"));

    page->slider()->setValue(1234);
    EXPECT_EQ(model_->dailyGoal(), 1250);
    EXPECT_EQ(page->slider()->value(), 1250) << "the thumb moves in steps of 50";
    static_cast<QAbstractButton *>(page->lengthTiles().at(4))->click();
    // The chips count from one day, so the chip at 0 means 1 day and the one at 4 above means 5.
    static_cast<QAbstractButton *>(page->dayChips().at(0))->click();
    EXPECT_EQ(model_->targetWords(), 120000);
    EXPECT_EQ(model_->daysPerWeek(), 1);
    EXPECT_EQ(page->dayChips().at(0)->accessibleName(), "1 days a week");

    // A goal taken over from the library stays as it is until the slider moves.
    model_->setDailyGoal(5000);
    EXPECT_EQ(model_->dailyGoal(), 5000);
    EXPECT_EQ(page->paceLabel(), "NaNoWriMo pace");
    monotonic_ += 1000;
    // By the time Return has left the page, the goal has to be in the store, still at 5000 and not
    // rounded or cut.
    QTest::keyClick(&flow, Qt::Key_Return);
    EXPECT_EQ(m_store->settings().dailyGoal, 5000);
    EXPECT_EQ(model_->page(), Page::companion);
}

TEST_F(OnboardingFlowTest, TheLaterPagesEachOfferToContinue)
{
    OnboardingFlow &flow = showFlow();
    QSignalSpy done(model_.get(), &OnboardingModel::doneChanged);
    openOn(Page::companion);
    // The pages are listed in the flow's order. Each round first checks that the click of the
    // round before led here; the last click leads to no further page and is checked through the
    // done signal.
    for (const Page page : {Page::companion, Page::typewriter, Page::reminders, Page::novel, Page::ready}) {
        EXPECT_EQ(model_->page(), page);
        // The reminders page asks the desktop first; "Maybe later" does not.
        const QString name = page == Page::reminders ? QStringLiteral("laterButton") : QStringLiteral("continueButton");
        auto *button = flow.page()->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr);
        monotonic_ += 1000;
        button->click();
    }
    EXPECT_EQ(done.count(), 1) << "leaving the last page finishes";
    // Read by a new model, so the finish must have been saved as well as signalled.
    EXPECT_TRUE(OnboardingModel(false, QString()).done());
}

TEST_F(OnboardingFlowTest, TheSplashIsOneElementInBothLooks)
{
    for (const LookCase &look : bothLooks) {
        LaunchSplash splash;
        // The look is given to this one splash through its Brand; the shared theme stays light in
        // both rounds.
        Brand::setFor(&splash, Brand{QByteArray(look.look) == "dark"});
        splash.resize(900, 600);
        EXPECT_EQ(splash.accessibleName(), "Inkvale is opening");
        // Qt owns the interface returned here, so the test must not delete it.
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(&splash);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->childCount(), 0) << "the key and the name are not read on their own";
        EXPECT_TRUE(near(splash.nameColor(), QByteArray(look.look) == "dark" ? colorFromHex("#F4EFE6") : Brand::ink()));
        saveScreenshot(&splash, QStringLiteral("onboarding_splash_") + QString::fromLatin1(look.name));
    }
}

} // namespace
} // namespace ink::test
