/*
 * Drives ArmedLatch with a fake clock and checks when it is armed and which presses confirm. The
 * table test replays timed steps on a fresh latch for each case, and the last test reads the
 * countdown directly.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "theme/armed_latch.h"

namespace ink {
namespace {

// One row of a case. The time counts from the start of the case, not from the step before, and may
// be negative to set the clock back.
struct Step
{
    qint64 atMs;
    bool press;
    bool armedAfter;
    int confirmsSoFar;
};

struct Case
{
    const char *name;
    std::vector<Step> steps;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class ArmedLatchTiming : public ::testing::TestWithParam<Case>
{
protected:
    // The clock refers to a local of the test body, so it must be replaced once that body has
    // ended.
    void TearDown() override { Clock::setForTesting({}); }
};

TEST_P(ArmedLatchTiming, FollowsTheTable)
{
    qint64 now = 1'000'000;
    const qint64 base = now;
    Clock::setForTesting([&now] { return now; });
    ArmedLatch latch;
    int confirms = 0;
    for (const Step &step : GetParam().steps) {
        now = base + step.atMs;
        // press() returns true for the press that confirms, not for the one that arms.
        if (step.press && latch.press())
            ++confirms;
        EXPECT_EQ(latch.isArmed(), step.armedAfter) << "at " << step.atMs << " ms";
        EXPECT_EQ(confirms, step.confirmsSoFar) << "at " << step.atMs << " ms";
    }
}

// The hold ends at exactly 3000 ms: a second press at 2999 confirms, while one at 3000 arms afresh
// until 6000. An arming at 1500 lasts until 4500, whatever came before.
INSTANTIATE_TEST_SUITE_P(
    ArmedButton, ArmedLatchTiming,
    ::testing::Values(
        Case{"SecondPressWithinHoldConfirmsOnce",
             {{0, true, true, 0}, {2999, true, false, 1}, {3500, false, false, 1}}},
        Case{"DisarmsAfterThreeSecondsWithoutAction",
             {{0, true, true, 0}, {2999, false, true, 0}, {3000, false, false, 0}}},
        Case{"PressAfterTheHoldArmsAgain",
             {{0, true, true, 0}, {3000, true, true, 0}, {5999, false, true, 0},
              {6000, false, false, 0}}},
        Case{"OldArmingNeverCutsANewOneShort",
             {{0, true, true, 0}, {500, true, false, 1}, {1500, true, true, 1},
              {3000, false, true, 1}, {4499, false, true, 1}, {4500, false, false, 1}}},
        Case{"ThreeQuickPressesArmConfirmArm",
             {{0, true, true, 0}, {10, true, false, 1}, {20, true, true, 1}}},
        Case{"ClockSetBackEndsTheArming", {{0, true, true, 0}, {-1000, false, false, 0}}},
        Case{"NeverPressedIsDisarmed", {{0, false, false, 0}, {10'000, false, false, 0}}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(ArmedLatch, RemainingTimeCountsDown)
{
    qint64 now = 50'000;
    Clock::setForTesting([&now] { return now; });
    ArmedLatch latch;
    EXPECT_EQ(latch.remainingMs(), 0);
    latch.press();
    now += 1200;
    // 3000 - 1200 = 1800.
    EXPECT_EQ(latch.remainingMs(), 1800);
    Clock::setForTesting({});
}

} // namespace
} // namespace ink
