/*
 * Runs the onboarding tour page, its typewriter demo and the flow around them as real widgets. The
 * tests click, type or drag on a widget and read the slide back from the shared model, or set the
 * slide on the model and read what the page shows. Leaving the tour at either end reaches the
 * fixture as two callbacks, which only count. Typing runs on the test clock that pass() moves, and
 * what it strikes is recorded from the shared sound object's signal. The painting and screenshot
 * tests wait in real time instead.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "companion/companion_view.h"
#include "feedback/type_sounds.h"
#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/page_slide.h"
#include "onboarding/sequence_runner.h"
#include "onboarding/tour_demos.h"
#include "onboarding/tour_dots.h"
#include "onboarding/tour_page.h"
#include "onboarding/typewriter_demo.h"
#include "onboarding/machine_drawing.h"
#include "onboarding/onboarding_fixture.h"
#include "platform/system_appearance.h"
#include "theme/styled_button.h"
#include "feedback/typed_text.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"

namespace ink::test {
namespace {

using Page = OnboardingModel::Page;

// The tour over a library of a temporary folder (see OnboardingTest), with
// the library's sound off unless a test says otherwise.
class TourTest : public OnboardingTest
{
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        setSound(false);
        model_ = std::make_unique<OnboardingModel>(false, QStringLiteral("new"));
        model_->setPath(QStringLiteral("new"));
        // The connection has no context object and the sender is shared between tests, so it does
        // not end with the fixture: the handle is kept for TearDown() to disconnect. A bell is
        // noted by its profile, any other strike by its name, so strikes_ can be searched for
        // "bell" or "space".
        watch_ = QObject::connect(&TypeSounds::shared(), &TypeSounds::fired,
                                  [this](const QString &profile, const QString &name) {
                                      strikes_ << (profile == QLatin1String("bell") ? profile : name);
                                      profiles_ << profile;
                                  });
    }
    void TearDown() override
    {
        // Disconnecting comes first, so that nothing the widgets do on their way out is recorded.
        // The widgets go before the model they were given by reference, and the model before the
        // base class takes the store down.
        QObject::disconnect(watch_);
        page_.reset();
        demo_.reset();
        flow_.reset();
        model_.reset();
        OnboardingTest::TearDown();
    }
    TourPage &showTour(int height = 800)
    {
        // The callbacks count and leave the model alone, so a page that has been left stays up and
        // can be asked to leave again. A second call builds the new page before the assignment
        // deletes the old one.
        page_ = std::make_unique<TourPage>(*model_, *m_store, [this] { ++nexts_; }, [this] { ++backs_; });
        page_->resize(1000, height);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    TypewriterDemo &showDemo(int width = 600, int height = 400)
    {
        // Demo 0 has to be the typewriter's, since the static_cast checks nothing. It is made
        // without a parent, so demo_ alone owns it.
        demo_.reset(static_cast<TypewriterDemo *>(makeTourDemo(0, context(), nullptr)));
        demo_->resize(width, height);
        demo_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(demo_.get()));
        return *demo_;
    }
    // Reduced motion is read at the moment of the call, so a test that wants the typing to take
    // time must turn it off before showDemo().
    TourDemoContext context() { return {SystemAppearance::shared().reduceMotion(), m_store.get(), model_.get()}; }
    // Moves the clock on and runs every timed step that has come due.
    void pass(qint64 ms)
    {
        // The clock jumps the whole way in one go, then the runner catches up. A test that has to
        // stop at an exact character passes one millisecond at a time.
        monotonic_ += ms;
        SequenceRunner::runDue();
    }
    // A drag across the slide area from its middle.
    void drag(TourPage &page, QPoint travel)
    {
        QWidget *area = page.slideArea();
        const QPoint from = area->rect().center();
        // Presses in the middle, moves once to half the travel and lets go at the full travel, so
        // the distance a test names is the one between press and release.
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, from + travel / 2);
        QTest::mouseRelease(area, Qt::LeftButton, {}, from + travel);
    }
    // The whole flow, on the tour.
    void showFlowOnTour()
    {
        // The page is chosen before the flow is built, so the flow opens on the tour and has no
        // earlier page to leave.
        model_->setPage(Page::tour);
        flow_ = std::make_unique<OnboardingFlow>(*model_, *m_store);
        flow_->resize(1100, 800);
        flow_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(flow_.get()));
    }
    QString shownTitle(TourPage &page) const
    {
        // Finds the title by its object name on each call, so no pointer to it is kept while
        // slides change. The name must exist, as the result is used unchecked.
        return page.content()->findChild<WrappedText *>(QStringLiteral("tourTitle"))->text();
    }

    int nexts_ = 0;
    int backs_ = 0;
    // Grows together with profiles_, one entry in each for every sound fired while connected.
    QStringList strikes_;
    QStringList profiles_;
    QMetaObject::Connection watch_;
    // Declared before the widgets that use it: members are destroyed in reverse order, so the
    // model outlives them even without TearDown().
    std::unique_ptr<OnboardingModel> model_;
    std::unique_ptr<TourPage> page_;
    std::unique_ptr<TypewriterDemo> demo_;
    std::unique_ptr<OnboardingFlow> flow_;
};

TEST_F(TourTest, TheSlidesSayTheirTextsWordForWord)
{
    struct Row
    {
        const char *id;
        const char *eyebrow;
        const char *title;
        const char *sub;
        // Two receipts laid flat as symbol, label, symbol, label: receipt r has its symbol at 2r
        // and its label at 2r + 1.
        const char *receipts[4];
    };
    const Row rows[] = {
        {"typewriter", "Typewriter mode", "Write like it's 1952",
         "Thirteen vintage typewriters with their real sounds: the clack, the bell, the carriage return. No "
         "distractions, just the page.",
         {"keyboard", "13 vintage machines", "speaker.wave.2", "Authentic sounds"}},
        {"companion", "Companions", "Feed your companion words",
         "Every word you write helps your companion grow, from egg to legend. Skip a day and it gets hungry.",
         {"pawprint", "5 companions", "chart.line.uptrend.xyaxis", "Grows as you write"}},
        {"rewards", "Goals & achievements", "Make writing a habit",
         "Daily goals, streaks and 19 achievements that unlock typewriter finishes, papers and hats.",
         {"flame", "Streaks & goals", "trophy", "19 achievements"}},
        {"plan", "Plan board", "See the whole story",
         "Lay out scenes on a board, track every scene's status, and keep a dossier for each character.",
         {"square.grid.3x2", "Plan board", "person.2", "Characters"}},
        {"coach", "Roded Azora", "Stuck? Ask your coach",
         "A built-in coach that reads your plan and asks the questions that get you unstuck. The words are always "
         "yours: it never writes your story for you.",
         {"sparkles", "Built in", "hand.raised", "Never writes for you"}},
        {"publish", "Publish", "From draft to real book",
         "Export a polished EPUB and a print-ready PDF, and design your cover right in the app.",
         {"book", "EPUB & PDF", "paintbrush.pointed", "Cover designer"}},
    };
    // The table is compared first and then the labels on the page, so both a changed text and a
    // text that never reaches the screen are caught. A new wording in the slides has to be
    // repeated in the rows above.
    const QList<TourPage::Slide> &slides = TourPage::slides();
    ASSERT_EQ(slides.size(), 6);
    TourPage &page = showTour();
    for (int i = 0; i < 6; ++i) {
        const Row &row = rows[i];
        const TourPage::Slide &slide = slides.at(i);
        EXPECT_EQ(slide.id, row.id);
        EXPECT_EQ(slide.eyebrow, row.eyebrow);
        EXPECT_EQ(slide.title, row.title);
        EXPECT_EQ(slide.sub, row.sub);
        ASSERT_EQ(slide.receipts.size(), 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(slide.receipts.at(r).symbol, row.receipts[2 * r]) << row.id;
            EXPECT_EQ(slide.receipts.at(r).label, row.receipts[2 * r + 1]) << row.id;
        }
        // Only the model is told of the new slide; the page has to follow it without any call of
        // its own.
        model_->setTourSlide(i);
        EXPECT_EQ(shownTitle(page), row.title);
        EXPECT_EQ(page.content()->findChild<WrappedText *>(QStringLiteral("tourSub"))->text(), row.sub);
        EXPECT_EQ(page.dots()->accessibleName(), QStringLiteral("Slide %1 of 6").arg(i + 1));
    }
}

TEST_F(TourTest, NextWalksTheSlidesAndTheLastButtonLeavesOnce)
{
    TourPage &page = showTour();
    EXPECT_EQ(page.nextButton()->text(), "Next");
    EXPECT_EQ(page.dots()->accessibleName(), "Slide 1 of 6");
    // Kept for its address alone. The demo behind it may be gone after the next turn, so it must
    // not be used as a widget.
    QWidget *firstDemo = page.demo();
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(model_->tourSlide(), 1) << "Return presses Next";
    EXPECT_TRUE(page.forward());
    EXPECT_NE(page.demo(), firstDemo) << "each slide builds its demo anew";
    // Return has already gone from slide 0 to 1, so four clicks lead from 1 to 5, the last.
    for (int i = 1; i < 5; ++i)
        page.nextButton()->click();
    EXPECT_EQ(model_->tourSlide(), 5);
    EXPECT_EQ(page.nextButton()->text(), "Make it mine");
    EXPECT_EQ(page.dots()->accessibleName(), "Slide 6 of 6");
    EXPECT_EQ(nexts_, 0);
    page.nextButton()->click();
    EXPECT_EQ(nexts_, 1);
    EXPECT_EQ(model_->tourSlide(), 5) << "leaving keeps the slide last seen";
    // The page is still up after the click because the callback only counts, so the same slide can
    // be left a second time, now by a swipe.
    drag(page, QPoint(-80, 0));
    EXPECT_EQ(nexts_, 2) << "a swipe left on the last slide leaves too";

    page.backButton()->click();
    EXPECT_EQ(model_->tourSlide(), 4);
    // forward() tells which way the last turn went: going from slide 5 back to 4 makes it false.
    EXPECT_FALSE(page.forward());
    EXPECT_EQ(page.nextButton()->text(), "Next");
    EXPECT_EQ(backs_, 0);
}

TEST_F(TourTest, BackOnTheFirstSlideLeavesBackwardsAndSkipLeavesFromAnySlide)
{
    TourPage &page = showTour();
    page.backButton()->click();
    EXPECT_EQ(backs_, 1);
    EXPECT_EQ(model_->tourSlide(), 0);
    EXPECT_EQ(page.backButton()->accessibleName(), "Back");
    EXPECT_EQ(page.skipButton()->accessibleDescription(), "Skips the tour");
    // Takes the first slide, one in the middle and the last, where Next would leave as well. Skip
    // must count one exit and leave the model's slide as it was.
    for (const int slide : {0, 3, 5}) {
        model_->setTourSlide(slide);
        const int before = nexts_;
        page.skipButton()->click();
        EXPECT_EQ(nexts_, before + 1) << slide;
        EXPECT_EQ(model_->tourSlide(), slide);
    }
    EXPECT_EQ(backs_, 1);
}

TEST_F(TourTest, TheArrowKeysTurnTheSlidesAsASwipeDoes)
{
    TourPage &page = showTour();
    page.backButton()->setFocus(Qt::TabFocusReason);
    // The key goes to the focused button, not to the page, so this shows that the arrow still
    // turns the slide instead of being used up by the button.
    QTest::keyClick(page.backButton(), Qt::Key_Right);
    EXPECT_EQ(model_->tourSlide(), 1) << "even with the focus on a button";
    EXPECT_TRUE(page.forward());
    QTest::keyClick(&page, Qt::Key_Left);
    EXPECT_EQ(model_->tourSlide(), 0);
    EXPECT_FALSE(page.forward());
    QTest::keyClick(&page, Qt::Key_Left);
    EXPECT_EQ(backs_, 1) << "left on the first slide leaves backwards";
    model_->setTourSlide(5);
    QTest::keyClick(&page, Qt::Key_Right);
    EXPECT_EQ(nexts_, 1) << "right on the last slide leaves forwards";
    EXPECT_EQ(model_->tourSlide(), 5);
}

TEST_F(TourTest, OnlyADragBeyondSixtyAcrossTurnsTheSlide)
{
    struct Case
    {
        QPoint travel;
        int slideAfter; // from slide 2
    };
    // The limit itself does not count: 60 across stays on slide 2, while 61 to the left gives 3
    // and 61 to the right gives 1. The last case shows that a drag may slant a little, here 20 up
    // for 61 across.
    const Case cases[] = {
        {{-61, 0}, 3}, {{-60, 0}, 2}, {{61, 0}, 1}, {{60, 0}, 2},
        {{-40, 300}, 2}, // far, but mostly down
        {{0, 29}, 2},    // too short to be a drag
        {{-61, -20}, 3},
    };
    TourPage &page = showTour();
    for (const Case &c : cases) {
        // Every case starts from slide 2 again, since the one before may have turned it, and slide
        // 2 has a neighbour on both sides.
        model_->setTourSlide(2);
        drag(page, c.travel);
        EXPECT_EQ(model_->tourSlide(), c.slideAfter) << c.travel.x() << "," << c.travel.y();
    }
    model_->setTourSlide(0);
    drag(page, QPoint(61, 0));
    EXPECT_EQ(backs_, 1) << "a swipe right on the first slide leaves backwards";
    EXPECT_EQ(nexts_, 0);
}

TEST_F(TourTest, TheDemoTakesTheAreaLessItsTextsBetween210And420)
{
    TourPage &page = showTour();
    const auto demoHeightUnder = [&](int areaHeight) {
        // Resizes the page by what the slide area lacks or has too much. That hits the height
        // asked for only while the rest of the page keeps its own height, which the check below
        // confirms.
        page.resize(page.width(), page.height() + areaHeight - page.slideArea()->height());
        // Lets the layout settle before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(page.slideArea()->height(), areaHeight);
        return page.demoFrame()->height();
    };
    // The texts take 300 of the area. At 600 the demo gets 600 - 300 = 300; at 400 the 100 left
    // over are raised to 210; at 900 the 600 left over are cut to 420. The areas of 510 and 720
    // meet the two limits exactly.
    EXPECT_EQ(demoHeightUnder(510), 210);
    EXPECT_EQ(demoHeightUnder(400), 210);
    EXPECT_EQ(demoHeightUnder(600), 300);
    EXPECT_EQ(demoHeightUnder(720), 420);
    EXPECT_EQ(demoHeightUnder(900), 420);
    EXPECT_LE(page.demoFrame()->width(), TourPage::maxDemoWidth);
    EXPECT_EQ(page.demo()->size(), page.demoFrame()->size());
}

TEST_F(TourTest, ASlidePastTheEndShowsTheLastAndNextLeaves)
{
    // Set before the page is built, so the page meets the bad index in its first layout. It shows
    // index 5, the last of six, and advancing from there leaves instead of turning.
    model_->setTourSlide(9);
    TourPage &page = showTour();
    EXPECT_EQ(page.slide(), 5);
    EXPECT_EQ(shownTitle(page), "From draft to real book");
    EXPECT_EQ(page.nextButton()->text(), "Make it mine");
    page.advance();
    EXPECT_EQ(nexts_, 1);
}

TEST_F(TourTest, TheFlowShowsTheTourAndItsEndsMoveTheFlow)
{
    showFlowOnTour();
    // The cast gives null for any other page, so the assertion below also checks which page the
    // flow shows.
    auto *tour = qobject_cast<TourPage *>(flow_->page());
    ASSERT_NE(tour, nullptr);
    tour->backButton()->click();
    EXPECT_EQ(model_->page(), Page::welcome) << "Back on the first slide goes back a page";
    monotonic_ += 1000;
    flow_->go(false);
    // The flow has gone to another page and come back, so the tour is asked for again; the earlier
    // pointer may no longer be valid.
    tour = qobject_cast<TourPage *>(flow_->page());
    ASSERT_NE(tour, nullptr);
    monotonic_ += 1000;
    tour->skipButton()->click();
    EXPECT_EQ(model_->page(), Page::genres);
}

// A slide comes in as a picture first: the companions its demo builds for
// their size while that picture is taken must still paint once it shows.
// Notes every widget painted on screen (not into a picture of it while hidden).
class PaintWatch : public QObject
{
public:
    // A filter on the application sees the events of all widgets, including those built later, so
    // none has to be registered.
    PaintWatch() { qApp->installEventFilter(this); }
    bool painted(const QWidget *widget) const { return painted_.contains(widget); }
    void clear() { painted_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isVisible())
            painted_.insert(widget);
        // Lets the event go on to its widget; returning true would keep it from painting at all.
        return false;
    }

private:
    QSet<const QObject *> painted_;
};

TEST_F(TourTest, EverySlidesDemoPaintsAfterTheSlideComesIn)
{
    // Has to exist before the flow is shown, or the first slide's paint events would be missed.
    PaintWatch watch;
    showFlowOnTour();
    for (int i = 0; i < TourPage::slides().size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // Forgets earlier paints before the slide changes, so that what is noted afterwards
            // belongs to the change. The first slide comes with the flow itself and needs no
            // clearing.
            watch.clear();
            model_->setTourSlide(i);
        }
        // The slide comes in over PageSlide::fadeMs, or longer on a busy
        // machine: its parts are waited for, each until it has painted.
        TourPage *page = nullptr;
        // Lives outside the lambda so that the failure message can name the parts still missing at
        // the last try.
        QStringList unpainted;
        const auto allPainted = [&] {
            // Asked for again at every try, since events run between tries and the flow may have
            // put another page in place.
            page = qobject_cast<TourPage *>(flow_->page());
            if (!page || !page->demo()->isVisible())
                return false;
            unpainted.clear();
            QList<QWidget *> parts = page->demo()->findChildren<QWidget *>();
            parts.prepend(page->demo());
            for (const QWidget *part : parts) {
                // A part that is hidden or wholly covered gets no paint event, so waiting for it
                // would only run into the time limit.
                if (!part->isVisible() || part->visibleRegion().isEmpty())
                    continue;
                // A widget whose updates are switched off is not painted either. It is listed with
                // a remark, so that a failure tells this cause from a paint that merely never
                // came.
                if (!part->updatesEnabled())
                    unpainted << part->metaObject()->className() + QStringLiteral(" (its updates held)");
                else if (!watch.painted(part))
                    unpainted << part->metaObject()->className();
            }
            return unpainted.isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor(allPainted, 10000)) << "never painted: " << unpainted.join(", ").toStdString();
        ASSERT_NE(page, nullptr);
        if (i == 1) {
            // The loop above passes over parts that cannot be seen, so a hidden figure would slip
            // through it. Here all five must have painted.
            const QList<CompanionView *> figures = page->demo()->findChildren<CompanionView *>();
            EXPECT_EQ(figures.size(), 5) << "the demo's figure and the four to pick from";
            for (const CompanionView *figure : figures)
                EXPECT_TRUE(watch.painted(figure)) << "a companion figure never painted";
        }
    }
}

TEST_F(TourTest, Screenshots)
{
    showFlowOnTour();
    for (int i = 0; i < 6; ++i) {
        model_->setTourSlide(i);
        // Waits in real time until the fade is over, with 60 ms to spare, so that no picture is
        // taken halfway between two slides.
        QTest::qWait(PageSlide::fadeMs + 60);
        screenshotBothLooks(flow_.get(), QStringLiteral("tour-%1-").arg(i + 1));
    }
}

// The typewriter demo, on the test clock.

TEST_F(TourTest, TheTypewriterDemoTypesTheOpeningPressingKeysWithTheLibrarysSounds)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    setSound(true);
    ASSERT_EQ(TypewriterDemo::text().size(), 68);
    // The answers name one machine and the library's settings hold their own. The drawing must
    // follow the answers, while the sounds checked at the end must follow the library.
    model_->setModel(QStringLiteral("lettera22"));
    TypewriterDemo &demo = showDemo();
    EXPECT_EQ(demo.drawing()->modelId(), "lettera22") << "the machine drawn is the answers' one";
    // One millisecond short of the delay nothing is typed, and the next one brings the first
    // character, the C of "Chapter One", with its key held down.
    pass(TypewriterDemo::typingDelayMs - 1);
    EXPECT_EQ(demo.typed()->shown(), 0);
    pass(1);
    EXPECT_EQ(demo.typed()->shown(), 1);
    EXPECT_EQ(demo.machine()->down(), QSet<QString>({QStringLiteral("C")}));
    pass(7000);
    EXPECT_EQ(demo.typed()->shown(), 68);
    ASSERT_FALSE(strikes_.isEmpty());
    EXPECT_EQ(strikes_.last(), "bell");
    EXPECT_EQ(strikes_.count(QStringLiteral("bell")), 1);
    // 68 characters less two line breaks make 66 strikes, and the bell makes 67.
    EXPECT_EQ(strikes_.size(), 66 + 1) << "every character but the two line breaks, then the bell";
    EXPECT_EQ(strikes_.count(QStringLiteral("space")), 10);
    const QString libraryProfile = KRModel::get(m_store->settings().kr.model).soundProfile();
    EXPECT_EQ(profiles_.first(), libraryProfile) << "the keys sound like the library's machine";
}

TEST_F(TourTest, TheTypewriterDemosLineBreaksPressAndSoundNothingButTakeTheirWait)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    setSound(true);
    TypewriterDemo &demo = showDemo();
    int presses = 0;
    QSet<QString> before;
    QObject::connect(demo.machine(), &KRMachine::changed, [&] {
        // Counts only keys that are newly down. A release leaves nothing in the difference and
        // adds 0, so each press counts once however often the signal comes.
        presses += int((demo.machine()->down() - before).size());
        before = demo.machine()->down();
    });
    // "Chapter One" is 11 characters; the line breaks follow.
    pass(TypewriterDemo::typingDelayMs);
    while (demo.typed()->shown() < 11)
        pass(1);
    const int pressedBefore = presses;
    const int struckBefore = int(strikes_.size());
    // Steps by single milliseconds to stop as soon as both line breaks, characters 12 and 13, are
    // out and before the next letter is struck.
    while (demo.typed()->shown() < 13)
        pass(1);
    EXPECT_EQ(presses, pressedBefore);
    EXPECT_EQ(strikes_.size(), struckBefore);
    pass(1000);
    EXPECT_GT(presses, pressedBefore) << "the next line presses again";
}

TEST_F(TourTest, WithTheLibrarysSoundOffTheDemoTypesSilentlyWithoutABell)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    TypewriterDemo &demo = showDemo();
    int changes = 0;
    QObject::connect(demo.machine(), &KRMachine::changed, [&changes] { ++changes; });
    // Longer than the whole text takes, so a bell at its end would have come by now.
    pass(8000);
    EXPECT_EQ(demo.typed()->shown(), 68);
    EXPECT_TRUE(strikes_.isEmpty());
    EXPECT_GT(changes, 0) << "the keys still go down";
}

TEST_F(TourTest, UnderReducedMotionTheTextStandsWholeAndTheBellRingsAtOnce)
{
    setSound(true);
    // Nothing moves the clock in this test: the text must be whole and the bell rung as soon as
    // the demo is shown.
    TypewriterDemo &demo = showDemo();
    EXPECT_EQ(demo.typed()->shown(), 68);
    EXPECT_EQ(strikes_, QStringList({"bell"}));
    EXPECT_TRUE(demo.machine()->down().isEmpty());
    demo_.reset();
    setSound(false);
    showDemo();
    // The list was not cleared, so a bell from the second demo would make it two entries long.
    EXPECT_EQ(strikes_, QStringList({"bell"})) << "no bell with the sound off";
}

TEST_F(TourTest, ADemoThatGoesStopsTypingAndRingsNoBell)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    setSound(true);
    TypewriterDemo &demo = showDemo();
    pass(1000);
    const int shown = demo.typed()->shown();
    EXPECT_GT(shown, 0);
    // Hidden in the middle of the text. The clock then runs well past the time the rest would have
    // needed, and neither another character nor the bell may come.
    demo.hide();
    pass(8000);
    EXPECT_EQ(demo.typed()->shown(), shown);
    EXPECT_FALSE(strikes_.contains("bell"));

    // The tour moving on deletes the demo with the steps it still had due.
    TourPage &page = showTour();
    page_->show();
    pass(1000);
    ASSERT_NE(qobject_cast<TypewriterDemo *>(page.demo()), nullptr);
    // Drops the strikes of the typing so far, so that the check at the end is about the time after
    // the slide was left.
    strikes_.clear();
    page.advance();
    pass(8000);
    EXPECT_FALSE(strikes_.contains("bell"));
}

TEST_F(TourTest, TheTypewriterDemoScalesByItsWidthAlone)
{
    struct Case
    {
        QSize size;
        qreal scale;
    };
    // The scale is 0.84 times the width over 640, and never more than 0.84: 320 wide gives 0.42,
    // 600 gives 0.7875, and 640 and 900 both give 0.84. The pair of 900 wide differs in height
    // only and must agree.
    for (const Case &c : {Case{{320, 210}, 0.84 * 0.5}, Case{{600, 420}, 0.84 * 600 / 640}, Case{{640, 210}, 0.84},
                          Case{{900, 420}, 0.84}, Case{{900, 210}, 0.84}}) {
        TypewriterDemo &demo = showDemo(c.size.width(), c.size.height());
        EXPECT_DOUBLE_EQ(demo.drawnScale(), c.scale) << c.size.width() << "x" << c.size.height();
    }
}

} // namespace
} // namespace ink::test
