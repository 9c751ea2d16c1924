/*
 * Plays the five demos of the onboarding tour, for the companion, rewards, plan, coach and
 * publishing, and checks what they show at chosen moments. A test builds a demo, then calls at()
 * with rising times; this sets the clock and runs the steps that have come due. Under reduced
 * motion a demo shows one still picture and does not loop. The companion demo also feeds the
 * shared PetBus, whose state outlives a demo and is therefore reset before and after each test.
 * Figure swaps, rolling counts and chewing run on in real time, so tests that follow them to their
 * end wait in the event loop.
 */
#include <QPainter>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "companion/companion_view.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "companion/pet_confetti.h"
#include "onboarding/coach_demo.h"
#include "onboarding/companion_demo.h"
#include "onboarding/float_up.h"
#include "onboarding/numeric_roll.h"
#include "onboarding/onb_palette.h"
#include "onboarding/plan_demo.h"
#include "onboarding/publish_demo.h"
#include "onboarding/rewards_demo.h"
#include "onboarding/sequence_runner.h"
#include "onboarding/onboarding_fixture.h"
#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/swap_transition.h"
#include "feedback/typed_text.h"
#include "theme/view_test_support.h"
#include "support/run_past.h"

namespace ink::test {
namespace {

// The tour's demo area: a brand card the demo fills.
class DemoArea : public QWidget
{
public:
    explicit DemoArea(bool dark)
    {
        Brand::setFor(this, Brand{dark});
        // 330 is the height at which the companion demo draws at full scale; a lower area would
        // shrink it.
        resize(600, 330);
    }
    template <typename Demo, typename... Extra> Demo *hold(bool reduceMotion, Extra... extra)
    {
        // The area becomes the demo's parent and so deletes it. Extra arguments go between the
        // motion flag and the parent: hold<CompanionDemo>(false, nullptr) calls
        // CompanionDemo(false, nullptr, area).
        auto *demo = new Demo(reduceMotion, extra..., this);
        demo->setGeometry(rect());
        demo->show();
        return demo;
    }

protected:
    void paintEvent(QPaintEvent *) override { paintBrandCard(this, 26); }
};

// The demos over a test clock: a test moves the clock and runs the steps
// that have come due, never waiting for real time.
class TourDemosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The demos' clock follows now_ from here on, so at() moves their time just by assigning
        // to it.
        setOnboardingConditions(now_, false);
        PetBus::shared().reset();
    }
    void TearDown() override
    {
        clearOnboardingConditions();
        PetBus::shared().reset();
    }
    // Moves the clock to `ms` after the demo began and runs what is due.
    void at(qint64 ms)
    {
        // Counts from the start, not from the last call: at(300) followed by at(1800) ends 1800 ms
        // in, not 2100. Steps that fall in between run within the same call.
        now_ = start_ + ms;
        SequenceRunner::runDue();
    }
    void screenshots(const QString &name, const std::function<void(DemoArea &)> &fill)
    {
        // Resting demos make pictures that do not depend on the moment they are taken.
        SystemAppearance::shared().setReduceMotionForTesting(true);
        for (const LookCase &look : bothLooks) {
            // A new area is needed for each look, because the brand is set in its constructor.
            DemoArea area(QString::fromLatin1(look.name) == QLatin1String("dark"));
            fill(area);
            area.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
            QTest::qWait(30);
            saveScreenshot(&area, QStringLiteral("tour-demo-") + name + QStringLiteral("-")
                                      + QString::fromLatin1(look.name));
        }
    }

    static constexpr qint64 start_ = 50000;
    qint64 now_ = start_;
};

TEST_F(TourDemosTest, TheCompanionGrowsOneStageEachStepAndKeepsItsLastThreeBursts)
{
    CompanionDemo demo(false, nullptr);
    demo.resize(600, 330);
    struct Step {
        int stage;
        QList<qint64> bursts;
        bool chews;
    };
    // One row per step: the stage reached, the word bursts still kept and whether the pet chews.
    // Only the newest three bursts stay, so at step 4 the 17000 pushes out the 300. Step 6 goes
    // back to stage 0 without a burst or a chew, and step 7 begins the loop again with 300.
    const Step steps[] = {{1, {300}, true},
                          {2, {300, 1700}, true},
                          {3, {300, 1700, 6000}, true},
                          {4, {1700, 6000, 17000}, true},
                          {5, {6000, 17000, 35000}, true},
                          {0, {6000, 17000, 35000}, false},
                          {1, {17000, 35000, 300}, true}};
    at(CompanionDemo::stepMs - 1);
    EXPECT_EQ(demo.stage(), 0) << "the first step comes 1.4 s in";
    EXPECT_TRUE(demo.bursts().isEmpty());
    for (int n = 1; n <= int(std::size(steps)); ++n) {
        const Step &step = steps[n - 1];
        // Wipes the chew of the step before, so that chompUntil() tells whether this very step fed
        // the pet. Without it step 6 would still find the chew of step 5.
        PetBus::shared().reset();
        at(CompanionDemo::stepMs * n);
        EXPECT_EQ(demo.stage(), step.stage) << "step " << n;
        EXPECT_EQ(demo.bursts(), step.bursts) << "step " << n;
        EXPECT_EQ(PetBus::shared().chompUntil() != PetBus::distantPast, step.chews) << "step " << n;
        EXPECT_EQ(demo.figure()->canvas()->frame(Clock::nowMs()).chomp, step.chews) << "step " << n;
        EXPECT_EQ(demo.burstLabels().size(), step.bursts.size()) << "one label per burst";
        // The count is the sum of the bursts so far: 300 + 1,700 + 6,000 + 17,000 + 35,000 =
        // 60,000.
        if (step.stage == 5)
            EXPECT_EQ(demo.eatenText(), "60,000 words eaten");
        if (step.stage == 0)
            EXPECT_EQ(demo.eatenText(), "0 words eaten");
    }
    QStringList labels;
    for (FloatUp *label : demo.burstLabels())
        labels << label->text();
    // Sorted as text, so the check does not depend on the order of the labels: "+300" comes before
    // "+35,000" because 0 sorts before 5.
    labels.sort();
    EXPECT_EQ(labels, QStringList({"+17,000 words", "+300 words", "+35,000 words"}));
}

// A new stage grows in from 0.8 on the demo's spring while the old one
// shrinks away, and the count rolls up to its new value.
TEST_F(TourDemosTest, ANewStageGrowsInAndItsCountRollsUp)
{
    DemoArea area(false);
    CompanionDemo *demo = area.hold<CompanionDemo>(false, nullptr);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(demo->stageProgress(), 1) << "nothing moves before the first step";
    at(CompanionDemo::stepMs);
    ASSERT_EQ(demo->stage(), 1);
    CompanionView *figure = demo->figure();
    // Gives the swap running over the figure, and null once it has finished, which the wait
    // further down relies on.
    SwapTransition *swap = SwapTransition::over(figure);
    ASSERT_NE(swap, nullptr) << "the new figure comes in through a swap";
    EXPECT_EQ(swap->motion().scale, 0.8);
    EXPECT_EQ(swap->motion().response, 0.5);
    EXPECT_EQ(swap->motion().damping, 0.65);
    EXPECT_LT(demo->stageProgress(), 0.5) << "the count has only begun to roll";
    saveScreenshot(&area, QStringLiteral("tour-demo-companion-rolling"));
    // Neither the swap nor the roll needs another at() to finish; both complete while the event
    // loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(SwapTransition::over(figure) == nullptr, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(demo->stageProgress() == 1.0, 5000);
}

// The characters drawn while a count rolls: the ones both texts share at the
// same place from the right stay put; the others leave upwards, fading, as
// their successors rise into place.
TEST(NumericRollTest, OnlyTheChangedCharactersRoll)
{
    const QFont font = brandFont(QStringLiteral("Courier Prime"), 14, QFont::Normal);
    // The texts are lined up at their right ends. Under "2,000 words eaten", "300 words eaten"
    // shares "00 words eaten"; its 3 meets a 0 and leaves, while "2,0" arrives. Going from 60,000
    // to 0 has only leaving characters, and equal texts have none that move.
    const struct
    {
        const char *from;
        const char *to;
        const char *staying; // at rest throughout
        const char *leaving; // going up and out
        const char *arriving; // coming up from below
    } cases[] = {
        {"300 words eaten", "2,000 words eaten", "00 words eaten", "3", "2,0"},
        {"60,000 words eaten", "0 words eaten", "0 words eaten", "60,00", ""},
        {"8,000 words eaten", "8,000 words eaten", "8,000 words eaten", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        const NumericRoll roll(QString::fromUtf8(c.from), QString::fromUtf8(c.to), font);
        // Keeps the glyphs that pass the given test and joins them from left to right, so that a
        // set of loose glyphs can be compared as plain text.
        const auto inOrder = [&](qreal progress, const std::function<bool(const NumericRoll::Glyph &)> &which) {
            QList<NumericRoll::Glyph> glyphs = roll.glyphs(progress, 300);
            glyphs.removeIf([&](const NumericRoll::Glyph &g) { return !which(g); });
            std::sort(glyphs.begin(), glyphs.end(), [](const auto &a, const auto &b) { return a.at.x() < b.at.x(); });
            QString text;
            for (const NumericRoll::Glyph &g : glyphs)
                text += g.text;
            return text;
        };
        // At rest means fully opaque and with no vertical offset; a glyph on its way fails at
        // least one of the two.
        const auto opaqueAtRest = [](const NumericRoll::Glyph &g) { return g.opacity == 1 && g.at.y() == 0; };
        const auto visible = [](const NumericRoll::Glyph &g) { return g.opacity > 0; };
        // At either end of the roll one set of changed characters is fully transparent, so the
        // visible glyphs spell exactly the old text at 0 and the new one at 1.
        EXPECT_EQ(inOrder(0, visible), QString::fromUtf8(c.from));
        EXPECT_EQ(inOrder(0, opaqueAtRest), QString::fromUtf8(c.from));
        EXPECT_EQ(inOrder(1, visible), QString::fromUtf8(c.to));
        EXPECT_EQ(inOrder(1, opaqueAtRest), QString::fromUtf8(c.to));
        EXPECT_EQ(inOrder(0.5, opaqueAtRest), QString::fromUtf8(c.staying));
        // Halfway, both moving groups are at half opacity and only their side tells them apart.
        // The y axis points down, so a negative offset is above the line and a positive one below.
        EXPECT_EQ(inOrder(0.5, [](const auto &g) { return g.at.y() < 0 && g.opacity == 0.5; }),
                  QString::fromUtf8(c.leaving));
        EXPECT_EQ(inOrder(0.5, [](const auto &g) { return g.at.y() > 0 && g.opacity == 0.5; }),
                  QString::fromUtf8(c.arriving));
    }
}

TEST_F(TourDemosTest, TheCompanionFigureChewsWhileTheBusSaysSo)
{
    CompanionDemo demo(false, nullptr);
    demo.resize(600, 330);
    at(CompanionDemo::stepMs);
    ASSERT_NE(demo.figure(), nullptr);
    EXPECT_TRUE(demo.figure()->options().stage.has_value()) << "the figure is drawn at the demo's stage";
    PetCanvas *canvas = demo.figure()->canvas();
    EXPECT_TRUE(canvas->frame(Clock::nowMs()).chomp) << "though given a stage, it chews with the bus";
    // Nothing moves now_ here; the chew runs out by itself while the event loop spins.
    EXPECT_TRUE(QTest::qWaitFor([canvas] { return !canvas->frame(Clock::nowMs()).chomp; }, 1000))
        << "the chew ends with the bus's";
}

TEST_F(TourDemosTest, UnderReducedMotionTheCompanionRestsAsABeastie)
{
    CompanionDemo demo(true, nullptr);
    demo.resize(600, 330);
    EXPECT_EQ(demo.stageName(), "Beastie");
    // The resting picture is stage 3 with the count that belongs to it: 300 + 1,700 + 6,000 =
    // 8,000.
    EXPECT_EQ(demo.eatenText(), "8,000 words eaten");
    at(30000);
    EXPECT_EQ(demo.stage(), 3) << "no loop";
    EXPECT_TRUE(demo.bursts().isEmpty());
    EXPECT_EQ(PetBus::shared().chompUntil(), PetBus::distantPast) << "no chewing";
}

TEST_F(TourDemosTest, TheCompanionDemoShrinksBelowItsDesignHeightOnly)
{
    CompanionDemo demo(true, nullptr);
    demo.show(); // a hidden widget hears of its size only when shown
    // The scale is the height over 330, capped at 1. At 210 it is about 0.64, which makes the
    // figure 220 * 210 / 330 = 140 wide; at 420 the figure stays at 220.
    const struct {
        int height;
        double scale;
    } cases[] = {{210, 210.0 / 330}, {330, 1.0}, {420, 1.0}};
    for (const auto &c : cases) {
        demo.resize(600, c.height);
        EXPECT_DOUBLE_EQ(demo.scale(), c.scale) << c.height;
        EXPECT_EQ(demo.figure()->width(), qRound(220 * c.scale)) << c.height;
    }
}

TEST_F(TourDemosTest, UnderReducedMotionTheRewardsShowTheirFinalPictureWithoutConfetti)
{
    RewardsDemo demo(true);
    demo.resize(600, 330);
    at(20000);
    // The still picture stops at four badges, whereas a running pass goes on to six.
    EXPECT_EQ(demo.unlocked(), 4);
    QStringList unlocked;
    for (int i = 0; i < demo.unlocked(); ++i)
        unlocked << RewardsDemo::badgeTitle(RewardsDemo::badgeIds().at(i));
    EXPECT_EQ(unlocked, QStringList({"First Ink", "Three in a Row", "Thousand-Word Day", "Clackety-Clack"}));
    EXPECT_EQ(demo.ringText(), "500");
    EXPECT_EQ(demo.streakText(), "7-day streak");
    EXPECT_EQ(demo.confetti(), 0);
    EXPECT_EQ(demo.findChild<PetConfetti *>(), nullptr);
}

TEST_F(TourDemosTest, ARewardsPassCountsTheStreakThenUnlocksBadgesAndBurstsEveryOtherTime)
{
    RewardsDemo demo(false);
    demo.resize(600, 330);
    struct Moment {
        qint64 ms;
        int streak, unlocked, confetti;
    };
    // A pass lasts 7300 ms. The streak is at 1 after 300 ms, 6 after 1800 and 7 after 2100, when
    // the confetti bursts; badges follow, the first by 2550 and the sixth by 4800. Streak and
    // badges start over at 7300, while the 40 pieces are still counted. The second pass has no
    // burst, so 7300 + 2100 gives 0, and the third, from 14600, has one again.
    const Moment moments[] = {{0, 0, 0, 0},          {300, 1, 0, 0},      {1800, 6, 0, 0},    {2100, 7, 0, 40},
                              {2550, 7, 1, 40},      {4800, 7, 6, 40},    {7299, 7, 6, 40},   {7300, 0, 0, 40},
                              {7300 + 2100, 7, 0, 0}, {14600 + 2100, 7, 0, 40}};
    for (const Moment &m : moments) {
        at(m.ms);
        EXPECT_EQ(demo.streak(), m.streak) << m.ms;
        EXPECT_EQ(demo.unlocked(), m.unlocked) << m.ms;
        EXPECT_EQ(demo.confetti(), m.confetti) << m.ms;
        EXPECT_EQ(demo.ringText(), "500") << m.ms;
        // The confetti view exists only while there are pieces to show, so a pass without a burst
        // has none.
        EXPECT_EQ(demo.confettiView() != nullptr, m.confetti > 0) << m.ms;
    }
    // An unknown id must not fail: its symbol falls back to the star.
    EXPECT_EQ(RewardsDemo::badgeTitle("no-such-badge"), "");
    EXPECT_EQ(RewardsDemo::badgeSymbol("no-such-badge"), "star.fill");
}

TEST_F(TourDemosTest, UnderReducedMotionThePlanBoardSettlesMidWave)
{
    PlanDemo demo(true);
    demo.resize(600, 330);
    at(20000);
    // Nine things drop in while only eight cards have a status, so shown() must not be used as a
    // card index.
    EXPECT_EQ(demo.shown(), 9);
    QStringList statuses;
    for (int card = 0; card < PlanDemo::cardCount; ++card)
        statuses << demo.statusOf(card).name;
    // The wave moves from the first card to the last, so at rest the statuses run from finished
    // down to untouched ideas.
    EXPECT_EQ(statuses, QStringList({"final", "final", "drafted", "outlined", "idea", "idea", "idea", "idea"}));
}

TEST_F(TourDemosTest, ThePlanCardsDropInThenTheStatusWaveLoops)
{
    PlanDemo demo(false);
    demo.resize(600, 330);
    // Collects the different statuses on the board at one moment, whichever cards hold them; a
    // single name means that all cards agree.
    auto statuses = [&demo] {
        QSet<QString> names;
        for (int card = 0; card < PlanDemo::cardCount; ++card)
            names << demo.statusOf(card).name;
        return names;
    };
    // Something drops in every 180 ms, the eighth at 1440 and the ninth at 1620. The first tick of
    // the wave comes 600 ms later, at 2220, and the twelfth at 2220 + 11 * 600 = 8820, when every
    // card is final. That holds for 2100 ms; at 10920 the tick returns to 0 with the cards still
    // in place, and the wave starts again 600 ms after that.
    const struct {
        qint64 ms;
        int shown, tick;
        QSet<QString> statuses;
    } moments[] = {{179, 0, 0, {"idea"}},
                   {180, 1, 0, {"idea"}},
                   {1440, 8, 0, {"idea"}},
                   {1620, 9, 0, {"idea"}},
                   {2219, 9, 0, {"idea"}},
                   {2220, 9, 1, {"idea", "outlined"}},
                   {8820, 9, 12, {"final"}},
                   {10919, 9, 12, {"final"}},
                   {10920, 9, 0, {"idea"}},
                   {11520, 9, 1, {"idea", "outlined"}}};
    for (const auto &m : moments) {
        at(m.ms);
        EXPECT_EQ(demo.shown(), m.shown) << m.ms;
        EXPECT_EQ(demo.tick(), m.tick) << m.ms;
        EXPECT_EQ(statuses(), m.statuses) << m.ms;
    }
}

TEST_F(TourDemosTest, TheCoachChatAddsItsLinesOnTimeAndStays)
{
    DemoArea area(false);
    auto *demo = area.hold<CoachDemo>(false);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // Looks the answers up afresh on each call, because the second one appears only in the course
    // of the chat; until then the result is null.
    auto answer = [demo](int n) {
        const QList<TypedText *> answers = demo->findChildren<TypedText *>();
        return n < answers.size() ? answers.at(n) : nullptr;
    };
    // Pairs one millisecond apart pin each line to its time: 399 still shows none and 400 shows
    // the first. The step is still 4 after a minute, so this demo does not loop.
    const struct {
        qint64 ms;
        int step;
    } moments[] = {{399, 0}, {400, 1}, {1299, 1}, {1300, 2}, {3899, 2}, {3900, 3}, {4800, 4}, {60000, 4}};
    for (const auto &m : moments) {
        at(m.ms);
        EXPECT_EQ(demo->step(), m.step) << m.ms;
        EXPECT_EQ(demo->rows().size(), m.step) << m.ms;
        if (m.ms == 1300) {
            ASSERT_NE(answer(0), nullptr);
            EXPECT_LT(answer(0)->shown(), answer(0)->characterCount()) << "the answer types itself out";
        }
        if (m.ms == 3899)
            EXPECT_EQ(answer(0)->shown(), answer(0)->characterCount()) << "typed before the writer replies";
    }
    ASSERT_NE(answer(1), nullptr);
    EXPECT_EQ(answer(1)->shown(), answer(1)->characterCount());
}

TEST_F(TourDemosTest, UnderReducedMotionTheCoachChatShowsWholeAtOnce)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);
    DemoArea area(false);
    auto *demo = area.hold<CoachDemo>(true);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // No at() call comes before this, so all four lines have to be there without any step being
    // run by the test.
    EXPECT_EQ(demo->step(), 4);
    const QList<TypedText *> answers = demo->findChildren<TypedText *>();
    ASSERT_EQ(answers.size(), 2);
    for (TypedText *answer : answers)
        EXPECT_EQ(answer->shown(), answer->characterCount()) << answer->text().toStdString();
}

TEST_F(TourDemosTest, ThePublishPhasesFollowTheirTimesEveryCycle)
{
    PublishDemo demo(false);
    demo.resize(600, 330);
    // Phase 1 starts at 800 ms and the next four follow 500 ms apart, up to phase 5 at 2800. That
    // one holds for 3000 ms, until the cycle starts over at 5800; phase 2 then returns at 5800 +
    // 1300 = 7100.
    const struct {
        qint64 ms;
        int phase;
    } moments[] = {{0, 0},    {799, 0},  {800, 1},  {1300, 2},        {1800, 3},       {2300, 4},
                   {2800, 5}, {5799, 5}, {5800, 0}, {5800 + 1300, 2}, {5800 + 2800, 5}};
    for (const auto &m : moments) {
        at(m.ms);
        EXPECT_EQ(demo.phase(), m.phase) << m.ms;
    }
}

TEST_F(TourDemosTest, ThePublishPosesFanThePagesThenShowTheCoverAndChips)
{
    using Pose = PublishDemo::Pose;
    const Pose fanned = Pose::at(0);
    EXPECT_EQ(fanned.pages[0].angle, -9);
    EXPECT_EQ(fanned.pages[0].dx, -40);
    EXPECT_EQ(fanned.pages[1].dy, -4) << "the middle page is 4 points up";
    EXPECT_EQ(fanned.pages[2].angle, 9);
    EXPECT_EQ(fanned.pages[2].dy, -8);
    EXPECT_EQ(Pose::at(1).pages[2].dx, 0) << "squared";
    EXPECT_EQ(Pose::at(1).coverOpacity, 0);
    // From phase 2 on the cover stands in for the pages and keeps its tilt. The chips come one per
    // phase, chip n at phase n + 3: the first at 3, the second at 4 and the third at 5.
    for (int phase = 2; phase <= PublishDemo::restingPhase; ++phase) {
        EXPECT_EQ(Pose::at(phase).pages[1].opacity, 0) << phase;
        EXPECT_EQ(Pose::at(phase).coverOpacity, 1) << phase;
        EXPECT_EQ(Pose::at(phase).coverAngle, -14) << phase;
        for (int chip = 0; chip < 3; ++chip)
            EXPECT_EQ(Pose::at(phase).chips[std::size_t(chip)].opacity, phase >= chip + 3 ? 1 : 0)
                << phase << " chip " << chip;
    }

    PublishDemo resting(true);
    at(20000);
    EXPECT_EQ(resting.phase(), PublishDemo::restingPhase);
}

TEST_F(TourDemosTest, LeavingTheSlideDropsTheStepsStillDue)
{
    auto *demo = new CompanionDemo(false, nullptr);
    // Only the clock moves here, without runDue(), so the demo is deleted while ten steps are due
    // and none has run.
    now_ = start_ + 10 * CompanionDemo::stepMs; // every step up to here is due
    delete demo;
    // Gives the event loop time to fire whatever might still be queued; a step that outlived its
    // demo would show as a chew on the bus.
    ASSERT_TRUE(test::runPast(20));
    EXPECT_EQ(PetBus::shared().chompUntil(), PetBus::distantPast) << "no step of a demo that is gone ran";
}

TEST_F(TourDemosTest, Screenshots)
{
    screenshots(QStringLiteral("companion"), [](DemoArea &area) { area.hold<CompanionDemo>(true, nullptr); });
    screenshots(QStringLiteral("rewards"), [](DemoArea &area) { area.hold<RewardsDemo>(true); });
    screenshots(QStringLiteral("plan"), [](DemoArea &area) { area.hold<PlanDemo>(true); });
    screenshots(QStringLiteral("coach"), [](DemoArea &area) { area.hold<CoachDemo>(true); });
    screenshots(QStringLiteral("publish"), [](DemoArea &area) { area.hold<PublishDemo>(true); });
}

} // namespace
} // namespace ink::test
