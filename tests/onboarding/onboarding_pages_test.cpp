/*
 * Drives the later onboarding pages (novel, companion, typewriter and the closing plan) through
 * real clicks and key presses, then checks three places for the result: the widgets, the shared
 * OnboardingModel and the library store. A page built by the fixture gets the model, the store and
 * a callback that counts requests to move on. Answers gather in the model first and reach the
 * store when a page's main button is pressed, which a model in preview mode prevents. Animation
 * tests switch reduced motion off and poll with timeouts, while the others rely on the still state
 * they start in. Static helpers such as the count line, milestone dates and stage progress are
 * checked directly with worked values.
 */
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "companion/companion_view.h"
#include "companion/cat_look_rows.h"
#include "companion/companion.h"
#include "companion/hue_row.h"
#include "companion/partner_rows.h"
#include "companion/person_look_rows.h"
#include "companion/pet_canvas.h"
#include "companion/pet_look_box.h"
#include "onboarding/cheering_companion.h"
#include "onboarding/choice_card.h"
#include "onboarding/companion_page.h"
#include "onboarding/onb_pet_view.h"
#include "onboarding/novel_page.h"
#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/ready_page.h"
#include "onboarding/machine_drawing.h"
#include "onboarding/machine_keys.h"
#include "onboarding/typewriter_page.h"
#include "model/examples.h"
#include "platform/monotonic_clock.h"
#include "platform/system_appearance.h"
#include "onboarding/onboarding_fixture.h"
#include "theme/styled_button.h"
#include "theme/keyboard_focus.h"
#include "theme/swap_transition.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"
#include "support/run_past.h"

namespace ink::test {
namespace {

using Page = OnboardingModel::Page;

// The later pages of the questionnaire over a library of a temporary folder
// (see OnboardingTest), on real time, with the library's sound off unless a
// test says otherwise.
class OnboardingPagesTest : public OnboardingTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because it supplies the store that the lines below and every
        // page use.
        OnboardingTest::SetUp();
        MonotonicClock::setForTesting({}); // the reveals and loops run on real time
        setSound(false);
        // The false asks for an ordinary run. Tests that need a preview replace the model with one
        // built with true.
        model_ = std::make_unique<OnboardingModel>(false, QStringLiteral("new"));
        model_->setPath(QStringLiteral("new"));
    }
    void TearDown() override
    {
        // The flow and the pages hold references to the model, so they must be destroyed before
        // it. The base teardown comes last because they also refer to the store.
        flow_.reset();
        pages_.clear();
        model_.reset();
        OnboardingTest::TearDown();
    }
    // Builds a page of the given type over the current model and store and waits until its window
    // is on screen. The reference stays good until the page is taken out of pages_. Adding more
    // pages does not disturb it, since the vector moves the owning pointers and not the widgets.
    template <typename T> T &show()
    {
        auto *page = new T(*model_, *m_store, [this] { ++nexts_; });
        pages_.emplace_back(page);
        page->resize(1000, 760);
        page->show();
        // A failed wait is recorded but does not stop the test, because the fatal ASSERT macros
        // can only be used in functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return *page;
    }
    // The whole flow on one page, in both looks.
    void screenshot(Page page, const QString &name)
    {
        // The page is chosen before the flow is built, so the flow opens on it directly and no
        // change of page gets into the picture.
        model_->setPage(page);
        flow_ = std::make_unique<OnboardingFlow>(*model_, *m_store);
        flow_->resize(1100, 800);
        flow_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(flow_.get()));
        screenshotBothLooks(flow_.get(), name + QStringLiteral("_"), 60);
    }
    // Finds the project whose id the model holds. The result is null while the model has no novel
    // id, or when no project in the library carries it.
    const Project *onlyOwnNovel() const
    {
        const Project *found = nullptr;
        for (const Project &project : m_store->library().projects)
            if (model_->novelId() && project.id == *model_->novelId())
                found = &project;
        return found;
    }

    // Counts calls of the move-on callback across all the pages of one test. It is not reset
    // between pages, so a second page's press is expected to bring it to 2.
    int nexts_ = 0;
    std::unique_ptr<OnboardingModel> model_;
    // Owns the shown pages until teardown, so a page from an earlier block stays alive while a
    // later one is tested.
    std::vector<std::unique_ptr<QWidget>> pages_;
    std::unique_ptr<OnboardingFlow> flow_;
};

// clackFor compares the text before and after an edit and answers with the sound to play, or with
// nothing when the number of visible characters is unchanged.
TEST_F(OnboardingPagesTest, AKeySoundsForEachEditThatChangesTheCount)
{
    // An empty kind means that silence is expected. A null character means that the sound carries
    // no letter, as for a space or a backspace.
    struct Case
    {
        const char *before, *after;
        std::optional<TypeSound> kind;
        const char *character;
    };
    // Characters are counted as a reader sees them, not as code units. Replacing c with d leaves
    // three and stays silent. The thumb with its skin tone is four UTF-16 units but one character,
    // so it sounds once and is reported whole.
    const Case cases[] = {
        {"ab", "abc", TypeSound::character, "c"},
        {"abc", "a", TypeSound::backspace, nullptr},
        {"abc", "abd", std::nullopt, nullptr},
        {"ab", "ab ", TypeSound::space, nullptr},
        {"", "It was a dark night", TypeSound::character, "t"}, // a paste sounds once, for its end
        {"cafe", "cafe\u0301", std::nullopt, nullptr},          // an accent joins its letter
        {"a", "a\U0001F44D\U0001F3FD", TypeSound::character, "\U0001F44D\U0001F3FD"},
    };
    for (const Case &c : cases) {
        const auto clack = NovelPage::clackFor(QString::fromUtf8(c.before), QString::fromUtf8(c.after));
        ASSERT_EQ(clack.has_value(), c.kind.has_value()) << c.before << " → " << c.after;
        // Both sides are known to agree here, so an empty answer was the expected one and there is
        // nothing to dereference below.
        if (!clack)
            continue;
        EXPECT_EQ(clack->kind, *c.kind) << c.after;
        EXPECT_EQ(clack->character, c.character ? std::optional(QString::fromUtf8(c.character)) : std::nullopt);
    }
}

// The lines are built from the shipped templates, so adding, reordering or resizing a template
// means changing this list as well. Each number takes its own singular or plural.
TEST_F(OnboardingPagesTest, TemplateCardsCountTheirChaptersAndScenes)
{
    QStringList lines;
    for (const Examples::Template &plan : Examples::templates())
        lines << NovelPage::countLine(plan.chapters.size(), plan.sceneCount());
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("1 chapter · 1 scene"), QString::fromUtf8("3 chapters · 11 scenes"),
                                  QString::fromUtf8("3 chapters · 12 scenes"),
                                  QString::fromUtf8("3 chapters · 10 scenes")}));
    EXPECT_EQ(NovelPage::countLine(1200, 1), QString::fromUtf8("1,200 chapters · 1 scene"));
    EXPECT_EQ(NovelPage::iconFor(QStringLiteral("mystery")), "magnifyingglass");
    // An id without an icon of its own falls back to the plain document.
    EXPECT_EQ(NovelPage::iconFor(QStringLiteral("unknown")), "doc");
}

TEST_F(OnboardingPagesTest, TheNovelIsCreatedOnceAndThenSaved)
{
    // The first page starts from a model without a novel id, which is why its button offers to
    // create. The second page below shares the model after the id is set, and so offers to save.
    auto &page = show<NovelPage>();
    EXPECT_EQ(QApplication::focusWidget() == page.titleField() || QApplication::focusWidget() == page.lineField(),
              false)
        << "no field is focused on arrival";
    EXPECT_EQ(page.createButton()->text(), "Create my novel");
    EXPECT_EQ(page.createButton()->symbol(), "book.closed.fill");
    EXPECT_EQ(page.cards().size(), 4);
    EXPECT_TRUE(page.cards().at(0)->isSelected()) << "fresh answers start blank";

    page.titleField()->setFocus();
    QTest::keyClicks(page.titleField(), QStringLiteral("  The Lighthouse "));
    // The model keeps exactly what was typed, spaces included. Trimming happens when the novel is
    // made, so the stored title further down is "The Lighthouse".
    EXPECT_EQ(model_->novelTitle(), "  The Lighthouse ");
    QTest::keyClick(page.titleField(), Qt::Key_Return);
    EXPECT_TRUE(page.lineField()->hasFocus()) << "Return moves on to the first line";
    EXPECT_EQ(nexts_, 0) << "and does not press the page's button";
    QTest::keyClicks(page.lineField(), QStringLiteral(" Call me by my name. "));
    EXPECT_EQ(model_->firstLine(), " Call me by my name. ");
    QTest::mouseClick(page.cards().at(1), Qt::LeftButton);
    // The second card stands for the template with three chapters, which is what the new project
    // is expected to contain.
    EXPECT_EQ(model_->templateId(), "three");

    // Counts are compared with this starting value, so the test does not depend on how many
    // projects the library begins with.
    const qsizetype before = m_store->library().projects.size();
    page.createButton()->click();
    EXPECT_EQ(nexts_, 1);
    ASSERT_EQ(m_store->library().projects.size(), before + 1);
    const Project *novel = onlyOwnNovel();
    // This stops the test before the pointer is used, should the model hold no id or one that
    // matches no project.
    ASSERT_NE(novel, nullptr);
    EXPECT_EQ(novel->title, "The Lighthouse");
    EXPECT_EQ(novel->chapters.size(), 3);

    auto &again = show<NovelPage>();
    EXPECT_EQ(again.createButton()->text(), "Save my novel");
    EXPECT_EQ(again.titleField()->text(), "  The Lighthouse ") << "the answers come back";
    // Once the novel exists its chapters are laid out, so the choice of template is locked:
    // disabled, dimmed to 0.6 and deaf to clicks.
    EXPECT_FALSE(again.templateSection()->isEnabled());
    auto *dim = qobject_cast<QGraphicsOpacityEffect *>(again.templateSection()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.6);
    QTest::mouseClick(again.cards().at(3), Qt::LeftButton);
    EXPECT_EQ(model_->templateId(), "three") << "a locked card does not answer";

    again.titleField()->setText(QStringLiteral("Beacon"));
    // The title goes into both the field and the model, so the save finds the same one whichever
    // of them it reads.
    model_->setNovelTitle(QStringLiteral("Beacon"));
    again.createButton()->click();
    EXPECT_EQ(m_store->library().projects.size(), before + 1) << "saved into the same novel";
    EXPECT_EQ(onlyOwnNovel()->title, "Beacon");
}

TEST_F(OnboardingPagesTest, LaterAndPreviewLeaveTheLibraryAlone)
{
    const qsizetype before = m_store->library().projects.size();
    {
        auto &page = show<NovelPage>();
        model_->setNovelTitle(QStringLiteral("Kept"));
        page.laterButton()->click();
        EXPECT_EQ(nexts_, 1);
        // Putting the novel off still moves on and keeps the typed title in the model, but adds no
        // project.
        EXPECT_EQ(m_store->library().projects.size(), before);
        EXPECT_EQ(model_->novelTitle(), "Kept");
    }
    model_ = std::make_unique<OnboardingModel>(true, QStringLiteral("new"));
    model_->setNovelTitle(QStringLiteral("Preview"));
    auto &preview = show<NovelPage>();
    preview.createButton()->click();
    EXPECT_EQ(nexts_, 2);
    EXPECT_EQ(m_store->library().projects.size(), before);
    // Without an id the model has no novel to save into, so a preview leaves no trace in the
    // answers either.
    EXPECT_FALSE(model_->novelId().has_value());
}

TEST_F(OnboardingPagesTest, ThePlanReadsTheAnswers)
{
    // The expected texts contain grouped thousands and a twelve-hour time, both of which depend on
    // the locale. It is fixed here and put back at the end, because the default is shared by the
    // whole process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    model_->setDailyGoal(1000);
    model_->setDaysPerWeek(7);
    model_->setTargetWords(80000);
    auto &page = show<ReadyPage>();
    QList<ReadyPage::Row> rows = page.rows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(0).value, "Your novel");
    // Seven days a week are worded as "every day" and not as a number.
    EXPECT_EQ(rows.at(1).value, "1,000 words, every day");
    EXPECT_EQ(rows.at(2).value, "80,000 words");
    EXPECT_EQ(rows.at(5).value, "Off");
    EXPECT_EQ(page.bubbleText(), "Let's write your book together!");

    model_->setDailyGoal(500);
    model_->setDaysPerWeek(1);
    // Two genres are set, but the novel's row is expected to name just the first, giving "My Book
    // · Fantasy".
    model_->setGenres({QStringLiteral("Fantasy"), QStringLiteral("Romance")});
    model_->setReminderOn(true);
    // Minutes are counted from midnight: 1140 / 60 = 19, which reads as 7:00 PM.
    model_->setReminderMinutes(1140);
    Project own;
    own.title = QStringLiteral("My Book");
    m_store->addProject(own);
    model_->setNovelId(own.id);
    // The rows are worked out from the model and the store on each call, so the same page shows
    // the new answers without being rebuilt.
    rows = page.rows();
    EXPECT_EQ(rows.at(0).value, QString::fromUtf8("My Book · Fantasy"));
    EXPECT_EQ(rows.at(1).value, "500 words, 1 days a week");
    EXPECT_EQ(rows.at(5).value, "Daily at 7:00 PM");
    EXPECT_EQ(page.bubbleText(), QString::fromUtf8("Let's write “My Book” together!"));
    // The switch decides the row, so it reads "Off" even though the chosen time is still in the
    // model.
    model_->setReminderOn(false);
    EXPECT_EQ(page.rows().at(5).value, "Off");
    QLocale::setDefault(QLocale::system());
}

TEST_F(OnboardingPagesTest, MilestonesShareTheDaysToTheDraft)
{
    const QDate today(2027, 1, 1);
    QList<qint64> offsets;
    for (const ReadyPage::Milestone &stone : ReadyPage::milestones())
        offsets << today.daysTo(ReadyPage::milestoneDate(today, 161, stone.fraction));
    // Part days are dropped: three quarters of 161 days is 120.75 and lands on day 120, not 121.
    // The last milestone takes the full 161, the day of the draft itself.
    EXPECT_EQ(offsets, QList<qint64>({40, 80, 120, 161}));
    EXPECT_EQ(ReadyPage::milestoneDate(today, std::numeric_limits<qint64>::max(), 1.0), today)
        << "a day past the calendar falls back to today";
}

TEST_F(OnboardingPagesTest, ReducedMotionShowsThePlanAtOnceAndStill)
{
    // Nothing here turns reduced motion on: the test relies on the fixture's starting state. That
    // is also why all six rows can be checked straight after showing, without waiting.
    auto &page = show<ReadyPage>();
    EXPECT_EQ(page.shown(), 6);
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(page.milestoneView()->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->opacity(), 1.0);
    EXPECT_FALSE(page.companion()->isHopping());
    EXPECT_DOUBLE_EQ(page.companion()->angle(), -4.0);
    EXPECT_DOUBLE_EQ(page.companion()->figure()->canvas()->tilt(), -4.0);
    EXPECT_EQ(page.companion()->figure()->options().mood, "stuffed");
}

TEST_F(OnboardingPagesTest, ThePlanIsTypedRowByRowAndStopsWithThePage)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    auto &page = show<ReadyPage>();
    // Checked right after showing, while rows are still due. The waits that follow allow far more
    // time than the animation needs, so a slow machine does not fail them.
    EXPECT_LT(page.shown(), 6);
    EXPECT_TRUE(page.companion()->isHopping());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.shown() == 6; }, 10'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.companion()->lift() > 0.0; }, 5000)) << "the companion hops";

    // Leaving early drops the steps still due: no burst, nothing on a page gone.
    show<ReadyPage>();
    // Destroys the second page in the middle of its reveal. The first one stays, as it sits
    // earlier in the vector.
    pages_.pop_back();
    // The event loop has to run for two more step lengths, because a timer that outlived its page
    // would do its harm only when it fired.
    EXPECT_TRUE(test::runPast(ReadyPage::revealStepMs * 2)) << "past the steps still due";
}

TEST_F(OnboardingPagesTest, TheCheeringCompanionShowsTheKindItIsGiven)
{
    // The kind is handed in directly, so the figure can show a companion that has been picked but
    // not yet stored.
    CheeringCompanion cheer(120, QStringLiteral("cat"), std::nullopt, std::nullopt, *m_store);
    cheer.show();
    EXPECT_EQ(cheer.figure()->options().kind, "cat");
    EXPECT_NE(m_store->settings().pet.kind, "cat") << "the library keeps its own companion";
    EXPECT_EQ(cheer.size(), QSize(120, 130));
}

TEST_F(OnboardingPagesTest, TheCatGrowsThroughItsStagesAndStartsAgain)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    model_->setPetKind(QStringLiteral("cat"));
    auto &page = show<CompanionPage>();
    EXPECT_TRUE(page.isGrowing());
    // The list opens with the stage on arrival. Four steps then give 1, 2, 3 and 0, since the
    // cat's last stage is 3 and the next step wraps around.
    QList<qint64> stages{page.growStage()};
    for (int i = 0; i < 4; ++i) {
        page.grow();
        stages << page.growStage();
    }
    EXPECT_EQ(stages, QList<qint64>({0, 1, 2, 3, 0}));
    EXPECT_EQ(page.preview()->stage(), 0);
    // Two steps bring the cat to stage 2, so the 0 expected after the change of kind proves a
    // reset.
    page.grow();
    page.grow();
    model_->setPetKind(QStringLiteral("human"));
    EXPECT_EQ(page.growStage(), 0) << "a new kind starts from the beginning";
    EXPECT_EQ(page.preview()->kind(), "human");
    for (int i = 0; i < 10; ++i)
        page.grow();
    EXPECT_EQ(page.growStage(), 10) << "the human grows up to a family";
}

TEST_F(OnboardingPagesTest, ReducedMotionHoldsTheSecondStage)
{
    for (const char *kind : {"cat", "human", "monster"}) {
        model_->setPetKind(QString::fromLatin1(kind));
        auto &page = show<CompanionPage>();
        EXPECT_FALSE(page.isGrowing()) << kind;
        // With motion reduced no timer advances the figure, so it rests at stage 2 instead of at
        // the newborn stage 0.
        EXPECT_EQ(page.growStage(), 2) << kind;
        EXPECT_EQ(page.preview()->stage(), 2) << kind;
        if (kind == QLatin1String("cat"))
            EXPECT_EQ(page.stageLabel(3), Companion::catNames().at(2)) << "the label never runs ahead of the preview";
    }
    // A kind the page does not know gets default facts, a top stage of 5 and an empty description,
    // and not an error.
    EXPECT_EQ(CompanionPage::about(QStringLiteral("dragon")).topStage, 5);
    EXPECT_TRUE(CompanionPage::about(QStringLiteral("dragon")).description.isEmpty());
}

TEST_F(OnboardingPagesTest, TheNameIsCutAndABlankNameFallsBackToTheKinds)
{
    model_->setPetKind(QStringLiteral("cat"));
    auto &page = show<CompanionPage>();
    page.nameField()->setFocus();
    // A name of spaces alone counts as blank for the button texts, which use the kind's default
    // name instead.
    QTest::keyClicks(page.nameField(), QStringLiteral("   "));
    EXPECT_EQ(page.customizeButton()->text(), "Customize Mittens");
    EXPECT_EQ(page.meetButton()->text(), "Meet Mittens");
    EXPECT_EQ(page.nameField()->text(), "   ") << "the spaces stay in the field";
    EXPECT_EQ(page.nameField()->placeholderText(), "Mittens");

    page.nameField()->clear();
    QTest::keyClicks(page.nameField(), QStringLiteral("abcdefghijklmnopqrstuvwxyz1234"));
    // Thirty characters are typed and 24 are kept, so the name ends at x. The model receives the
    // same cut name, filed under the kind.
    EXPECT_EQ(page.nameField()->text(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(model_->petNames().value(QStringLiteral("cat")), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(page.description(), "A newborn kitten that grows up and learns tricks.");

    model_->setPetKind(QStringLiteral("plant"));
    EXPECT_TRUE(page.nameField()->text().isEmpty()) << "each kind keeps its own name";
}

TEST_F(OnboardingPagesTest, TheLookBoxHoldsTheRowsOfTheKind)
{
    model_->setPetKind(QStringLiteral("human"));
    auto &page = show<CompanionPage>();
    ASSERT_TRUE(model_->draft().has_value()) << "the draft is made on showing";
    EXPECT_EQ(page.lookBox(), nullptr);
    page.customizeButton()->click();
    // The box exists only while it is open. It is fetched again after each change of kind, because
    // the one that was there may have been replaced.
    ASSERT_NE(page.lookBox(), nullptr);
    EXPECT_EQ(page.customizeButton()->text(), "Hide options");
    EXPECT_NE(page.lookBox()->findChild<PersonLookRows *>(), nullptr);
    EXPECT_NE(page.lookBox()->findChild<PartnerRows *>(), nullptr);
    model_->setPetKind(QStringLiteral("cat"));
    ASSERT_NE(page.lookBox(), nullptr);
    EXPECT_NE(page.lookBox()->findChild<CatLookRows *>(), nullptr);
    model_->setPetKind(QStringLiteral("plant"));
    EXPECT_NE(page.lookBox()->findChild<HueRow *>(), nullptr);
    page.customizeButton()->click();
    EXPECT_EQ(page.lookBox(), nullptr);
}

// Stage by stage the figure shrinks away as the next grows in, and the
// stage's name cross-fades; the look box slides down and back up. When the
// spring settles, the real widgets show again and the pictures are gone.
TEST_F(OnboardingPagesTest, TheCompanionPageMovesOnSprings)
{
    // Shown still, so that no grow timer runs; the steps below are taken by hand.
    model_->setPetKind(QStringLiteral("cat"));
    auto &page = show<CompanionPage>();
    ASSERT_FALSE(page.isGrowing());
    // Motion is turned on only after the page is up, so the figure is resting at stage 2 and the
    // next step takes it to 3.
    SystemAppearance::shared().setReduceMotionForTesting(false);
    auto *label = page.findChild<QWidget *>(QStringLiteral("stageLabel"));
    ASSERT_NE(label, nullptr);
    // No transition is running before the step, so the one found afterwards was started by it.
    EXPECT_EQ(SwapTransition::over(page.preview()), nullptr);
    page.grow();
    SwapTransition *figure = SwapTransition::over(page.preview());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->motion().scale, 0.85);
    EXPECT_LT(figure->progress(), 1);
    EXPECT_NE(page.preview()->graphicsEffect(), nullptr) << "the figure itself is drawn by the pictures meanwhile";
    EXPECT_EQ(SwapTransition::look(page.preview()).toImage().pixelColor(0, 0).alpha(), 0)
        << "the pictures hold the figure alone, not the window's background";
    ASSERT_NE(SwapTransition::over(label), nullptr);
    EXPECT_EQ(SwapTransition::over(label)->motion().scale, 1.0) << "the name only fades";
    EXPECT_EQ(page.preview()->stage(), 3) << "the new stage is current at once";
    // Figure and name move separately, so both have to finish before the real widgets can be
    // checked.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !SwapTransition::over(page.preview()) && !SwapTransition::over(label); }, 2000));
    EXPECT_EQ(page.preview()->graphicsEffect(), nullptr);
    EXPECT_EQ(SwapTransition::over(label), nullptr);

    page.customizeButton()->click();
    EXPECT_EQ(page.customizeButton()->symbol(), "chevron.up");
    PetLookBox *box = page.lookBox();
    ASSERT_NE(box, nullptr);
    // The box is there at once, but its slide may start only after another turn of the event loop,
    // hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return SwapTransition::over(box) != nullptr; }, 500));
    EXPECT_EQ(SwapTransition::over(box)->motion().rise, 1.0);
    page.customizeButton()->click();
    EXPECT_EQ(page.lookBox(), nullptr);
    EXPECT_EQ(page.customizeButton()->symbol(), "slider.horizontal.3");
    // The page has already let go of the box, yet the widget lives on for the slide. The guarded
    // pointer turns null when it is deleted, which is how the end of the slide is noticed.
    QPointer<PetLookBox> leaving = box;
    ASSERT_NE(SwapTransition::over(leaving), nullptr) << "it slides back up before it goes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return leaving.isNull(); }, 2000));

    // Under reduced motion the box comes and goes at once, and a new stage
    // only fades in.
    SystemAppearance::shared().setReduceMotionForTesting(true);
    page.customizeButton()->click();
    // Gives a slide that starts late its chance to appear. Without this the next check could pass
    // simply by being too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(SwapTransition::over(page.lookBox()), nullptr);
    model_->setPetKind(QStringLiteral("human"));
    ASSERT_NE(SwapTransition::over(page.preview()), nullptr);
    EXPECT_EQ(SwapTransition::over(page.preview())->motion().scale, 1.0);
}

TEST_F(OnboardingPagesTest, AnotherMachineSwapsInOnTheStagesSpring)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    auto &page = show<TypewriterPage>();
    // The third card is the hermes3000. The drawing takes the new model id at once, while the
    // pictures of the swap are still moving.
    QTest::mouseClick(page.cards().at(2), Qt::LeftButton);
    SwapTransition *swap = SwapTransition::over(page.drawing());
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->motion().scale, 0.96);
    EXPECT_EQ(swap->motion().response, 0.4);
    EXPECT_EQ(page.drawing()->modelId(), "hermes3000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SwapTransition::over(page.drawing()); }, 2000));

    SystemAppearance::shared().setReduceMotionForTesting(true);
    QTest::mouseClick(page.cards().at(3), Qt::LeftButton);
    ASSERT_NE(SwapTransition::over(page.drawing()), nullptr);
    EXPECT_EQ(SwapTransition::over(page.drawing())->motion().scale, 1.0) << "a plain fade";
}

TEST_F(OnboardingPagesTest, MeetCarriesTheCompanionIntoTheLibraryOutsideAPreview)
{
    model_->setPetKind(QStringLiteral("cat"));
    {
        auto &page = show<CompanionPage>();
        page.meetButton()->click();
    }
    EXPECT_EQ(nexts_, 1);
    EXPECT_EQ(m_store->settings().pet.kind, "cat");
    EXPECT_TRUE(m_store->settings().pet.cat.has_value());

    // A full copy of the stored companion, so that a change to any field it compares would show
    // after the preview's button is pressed.
    const Pet before = m_store->settings().pet;
    model_ = std::make_unique<OnboardingModel>(true, QStringLiteral("new"));
    model_->setPetKind(QStringLiteral("plant"));
    auto &preview = show<CompanionPage>();
    preview.meetButton()->click();
    EXPECT_EQ(nexts_, 2);
    EXPECT_EQ(m_store->settings().pet, before) << "a preview writes nothing";
}

TEST_F(OnboardingPagesTest, FiguresFollowTheDraft)
{
    Pet draft;
    draft.hat = QStringLiteral("crown");
    draft.cat = CatState();
    draft.cat->coat = QStringLiteral("black");
    // Progress is the share of the way from one stage's points to the next. With no points at all
    // the plant gives -8000 / 17000, about -0.47, so the value is not held at zero. The top stage
    // has nothing after it and counts as 1.
    EXPECT_NEAR(OnbPetView::progress(draft, QStringLiteral("plant"), 3), (0.0 - 8000) / (25000 - 8000), 1e-9);
    EXPECT_EQ(OnbPetView::progress(draft, QStringLiteral("plant"), 5), 1.0);
    // Points are kept for each kind, so these move the monster and leave the cat at 0.
    draft.xpBy[QStringLiteral("monster")] = 1150;
    EXPECT_NEAR(OnbPetView::progress(draft, QStringLiteral("monster"), 1), 0.5, 1e-9);
    EXPECT_EQ(OnbPetView::progress(draft, QStringLiteral("cat"), 1), 0.0);

    const PetLook cat = OnbPetView::lookFor(draft, QStringLiteral("cat"), 2, QStringLiteral("happy"));
    ASSERT_TRUE(cat.cat.has_value());
    EXPECT_EQ(cat.cat->coat, "black");
    EXPECT_EQ(cat.hat, "crown");
    // Only the part belonging to the requested kind is filled in, while the hat is shared by all
    // the kinds tried here.
    EXPECT_FALSE(cat.human.has_value());
    const PetLook author = OnbPetView::lookFor(draft, QStringLiteral("author"), 4, QStringLiteral("hungry"));
    // For the author the stage number is passed on as the tier.
    EXPECT_EQ(author.authorTier, 4);
    EXPECT_EQ(author.hat, "crown");
}

TEST_F(OnboardingPagesTest, SixMachinesAndOneThatIsNotAmongThem)
{
    auto &page = show<TypewriterPage>();
    QStringList ids;
    for (QWidget *card : page.cards())
        ids << card->property("modelId").toString();
    EXPECT_EQ(ids, QStringList({"royalqdl", "underwood5", "hermes3000", "lettera22", "valentine",
                                                       "selectric"}));
    // The cards are handed out as plain widgets. The cast is unchecked, so it holds only as long
    // as they really are buttons.
    EXPECT_TRUE(static_cast<QAbstractButton *>(page.cards().at(0))->isChecked());
    EXPECT_EQ(TypewriterPage::sampleSentence().size(), 64);
    EXPECT_EQ(TypewriterPage::sampleSentence().count(u' '), 11);

    // A model without a card can still be the current one. No card is checked then, but the
    // button, the description and the drawing all follow it.
    model_->setModel(QStringLiteral("corona4"));
    for (QWidget *card : page.cards())
        EXPECT_FALSE(static_cast<QAbstractButton *>(card)->isChecked());
    EXPECT_EQ(page.useButton()->text(), QStringLiteral("Use the ") + KRModel::get(QStringLiteral("corona4")).name);
    EXPECT_EQ(page.description(), KRModel::get(QStringLiteral("corona4")).about);
    EXPECT_EQ(page.drawing()->modelId(), "corona4");
    page.useButton()->click();
    EXPECT_EQ(nexts_, 1);
    EXPECT_EQ(m_store->settings().kr.model, "corona4") << "written unchanged";

    QTest::mouseClick(page.cards().at(2), Qt::LeftButton);
    EXPECT_EQ(model_->model(), "hermes3000");
    EXPECT_EQ(m_store->settings().kr.model, "corona4") << "a pick alone leaves the library";
}

TEST_F(OnboardingPagesTest, TheStageSoundsWithTheLibrarysSoundOffAndPressesKeys)
{
    // Pairs typed text with the key cap that goes down for it; a null cap means that no key moves.
    struct Case
    {
        const char *typed;
        const char *cap;
    };
    // A shifted sign goes to the key it shares, so "!" presses "1", and letters use the capital on
    // their cap. Line breaks of every sort listed here have no cap.
    for (const Case &c : {Case{"a", "A"}, Case{"!", "1"}, Case{" ", " "}, Case{"\n", nullptr}, Case{"\r", nullptr},
                          Case{"\u2028", nullptr}, Case{"7", "7"}})
        EXPECT_EQ(MachineKeys::capFor(QString::fromUtf8(c.typed)),
                  c.cap ? std::optional(QString::fromUtf8(c.cap)) : std::nullopt)
            << c.typed;

    ASSERT_FALSE(m_store->settings().sound);
    auto &page = show<TypewriterPage>();
    // The stage plays from its own copy of the settings with sound switched on, so a machine can
    // be heard before it is chosen.
    EXPECT_TRUE(page.previewSettings().sound);
    model_->setModel(QStringLiteral("lettera22"));
    EXPECT_EQ(page.previewSettings().kr.model, "lettera22");

    page.press(QStringLiteral("a"));
    page.press(QStringLiteral("a"));
    page.press(QStringLiteral("\n"));
    // Keys held down form a set, so pressing A twice leaves one entry, and the line break adds
    // none.
    EXPECT_EQ(page.machine()->down(), QSet<QString>({QStringLiteral("A")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.machine()->down().isEmpty(); }, 1000)) << "released after 0.09 s";
}

TEST_F(OnboardingPagesTest, TheMachineDrawingTakesItsScaledSize)
{
    const KRModel &model = KRModel::get(QStringLiteral("hermes3000"));
    MachineDrawing stage(model, nullptr, 0.6);
    // The unscaled drawing is 640 by 268, so 0.6 gives 384 by 160.8. The widget needs whole pixels
    // and becomes 161 high, while the drawing keeps the exact size. At 0.21 the same base gives
    // 134.4 by 56.28.
    EXPECT_EQ(stage.drawnSize(), QSizeF(384, 160.8));
    EXPECT_EQ(stage.size(), QSize(384, 161));
    MachineDrawing card(model, nullptr, 0.21);
    EXPECT_NEAR(card.drawnSize().width(), 134.4, 1e-9);
    EXPECT_NEAR(card.drawnSize().height(), 56.28, 1e-9);
    EXPECT_TRUE(stage.testAttribute(Qt::WA_TransparentForMouseEvents));

    // The writer's own finish does not reach the drawing.
    QImage before = stage.grab().toImage();
    Settings settings = m_store->settings();
    settings.kr.machine = QStringLiteral("black");
    m_store->setSettings(settings);
    // Asks for a fresh paint after the settings change, so the second picture cannot match merely
    // because nothing was redrawn.
    stage.update();
    EXPECT_EQ(stage.grab().toImage(), before);
}

TEST_F(OnboardingPagesTest, AKeyboardFocusedCardWearsItsRingOutsideItsOutline)
{
    KeyboardFocus::install();
    auto &companion = show<CompanionPage>();
    auto &typewriter = show<TypewriterPage>();
    // The chosen card draws an outline of the accent at its edge: a ring
    // drawn there would not be seen.
    for (QWidget *card : {companion.kindCards().first(), typewriter.cards().first()}) {
        QWidget *window = card->window();
        // The two pages are separate windows, and a widget gets keyboard focus only in the active
        // one, so each window is brought forward in turn.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The reason matters: the ring belongs to focus that arrives by keyboard, and Tab is what
        // marks it as such.
        card->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(KeyboardFocus::ringTarget(), card);
        // The card's rectangle is taken in window coordinates to match the ring's. Widened by the
        // ring's width on all four sides, it must still fit inside the ring.
        const QRect edge(card->mapTo(window, QPoint(0, 0)), card->size());
        const QRect ring = KeyboardFocus::ring()->geometry();
        EXPECT_TRUE(ring.contains(edge.adjusted(-KeyboardFocus::ringWidth, -KeyboardFocus::ringWidth,
                                                KeyboardFocus::ringWidth, KeyboardFocus::ringWidth)))
            << card->accessibleName().toStdString();
    }
}

TEST_F(OnboardingPagesTest, Screenshots)
{
    model_->setNovelTitle(QStringLiteral("The Lighthouse"));
    model_->setFirstLine(QStringLiteral("It was the last summer the light was lit."));
    screenshot(Page::companion, QStringLiteral("onboarding_companion"));
    // The old flow goes before the next page is set on the shared model, so it does not react to
    // the change and two flows do not exist together.
    flow_.reset();
    screenshot(Page::typewriter, QStringLiteral("onboarding_typewriter"));
    flow_.reset();
    screenshot(Page::novel, QStringLiteral("onboarding_novel"));
    flow_.reset();
    // Set only for the last picture, so that the plan shows a reminder and a genre instead of its
    // empty wording.
    model_->setReminderOn(true);
    model_->setGenres({QStringLiteral("Mystery")});
    screenshot(Page::ready, QStringLiteral("onboarding_ready"));
}

} // namespace
} // namespace ink::test
