/*
 * Checks the typewriter's state and the motion that animates it. Setters on the machine tell
 * listeners of real changes, a batch gathers several into one signal, and a press schedules its
 * own release as a delayed call, which the fixture runs by hand. Tracks and motions need no clock:
 * they take the time as an argument in seconds and work out the value for that moment.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/later.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_motion.h"
#include "typewriter/kr_track.h"

using namespace ink;

namespace {

class KRMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setForTesting([this] { return now; });
        Later::setManualForTesting(true);
    }
    void TearDown() override
    {
        Later::setManualForTesting(false);
        Clock::setForTesting({});
    }
    void advance(qint64 ms)
    {
        // The clock moves first, so that calls due at the new time run in this step.
        now += ms;
        Later::runDue();
    }
    qint64 now = 1'000'000;
};

}  // namespace

TEST_F(KRMachineTest, SettersTellOnlyOfChanges)
{
    // The first four calls repeat the state of a new machine: column 0, one empty line, the bar at
    // -78 and no lift.
    KRMachine m;
    QSignalSpy spy(&m, &KRMachine::changed);
    m.setCol(0, KRMotion::jump());
    m.setLines({QString()});
    m.setBarFrom(-78);
    m.setLift(std::nullopt);
    EXPECT_EQ(spy.count(), 0);
    m.setCol(3, KRMotion::linear(0.06));
    m.setStrike(1);
    m.setHand(KRHandAction{"a", "A", 1});
    // Equal to the action before, id included, so it is not told: three signals for four calls.
    m.setHand(KRHandAction{"a", "A", 1});
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(m.colMotion(), KRMotion::linear(0.06));
}

TEST_F(KRMachineTest, ABatchTellsItsChangesOnceWhenTheLastEnds)
{
    KRMachine m;
    QSignalSpy spy(&m, &KRMachine::changed);
    {
        const KRMachine::Batch nothing(m);
        m.setCol(0, KRMotion::jump());
    }
    EXPECT_EQ(spy.count(), 0) << "a batch that changed nothing tells nothing";
    {
        const KRMachine::Batch outer(m);
        m.setCol(3, KRMotion::linear(0.06));
        {
            const KRMachine::Batch inner(m);
            m.setStrike(1);
            // The press counts towards the batch, but its release comes 120 ms later and gets a
            // signal of its own.
            m.press("A", 120);
        }
        EXPECT_EQ(spy.count(), 0) << "held while the outer batch lasts";
        m.setLines({"abc"});
    }
    // Column, strike, press and lines changed, and ending the inner batch told nothing; the outer
    // one sends a single signal.
    EXPECT_EQ(spy.count(), 1);
    advance(120);
    EXPECT_EQ(spy.count(), 2) << "the release comes after the batch, told at once";
    EXPECT_FALSE(m.down().contains("A"));
}

TEST_F(KRMachineTest, PressedAgainStaysDownUntilItsLastRelease)
{
    auto m = std::make_unique<KRMachine>();
    m->press("A", 120);
    EXPECT_TRUE(m->down().contains("A"));
    advance(60);
    // The second press moves the release from 120 ms to 180. The first release still runs at 120
    // but has to see that a newer press holds the key.
    m->press("A", 120);
    advance(60);
    EXPECT_TRUE(m->down().contains("A")) << "the first release is overtaken";
    advance(59);
    EXPECT_TRUE(m->down().contains("A"));
    advance(1);
    EXPECT_FALSE(m->down().contains("A"));
    // Each press of a key takes the next token, which is how an older release can tell that it was
    // overtaken.
    EXPECT_EQ(m->downTokens.value("A"), 2);
    // A machine that is gone leaves its pending release behind harmlessly.
    m->press("B", 120);
    m.reset();
    advance(200);
}

TEST(KRTrackTest, KeyframesRunFromTheCurrentPose)
{
    // The type bar's swing: up in 67 ms, 15 ms on the paper, back in 67 ms.
    KRTrack angle(-78);
    // Each keyframe gives a target and its own duration, so they end at 0.001, 0.068, 0.083 and
    // 0.150 s after the start.
    const QList<KRKeyframe> swing{{KRKeyframe::Kind::linear, -30, 0.001},
                                  {KRKeyframe::Kind::cubic, 0, 0.067},
                                  {KRKeyframe::Kind::linear, 0, 0.015},
                                  {KRKeyframe::Kind::cubic, -30, 0.067}};
    angle.play(swing, 10.0);
    EXPECT_NEAR(angle.value(10.001), -30, 1e-9);
    EXPECT_NEAR(angle.value(10.068), 0, 1e-9);
    EXPECT_NEAR(angle.value(10.075), 0, 1e-9);
    EXPECT_GT(angle.value(10.1), -30);
    EXPECT_LT(angle.value(10.1), 0);
    EXPECT_TRUE(angle.moving(10.1));
    EXPECT_FALSE(angle.moving(10.151));
    EXPECT_NEAR(angle.value(10.2), -30, 1e-9);
    // A new strike halfway restarts from where the bar is.
    angle.play(swing, 10.04);
    const double at = angle.value(10.04);
    EXPECT_GT(at, -30);
    // The first keyframe lasts 1 ms and is linear, so after half of that the bar is halfway
    // between its pose at the restart and -30.
    EXPECT_NEAR(angle.value(10.0405), at + (-30 - at) * 0.5, 1e-6);

    KRTrack lever(-24);
    lever.play({{KRKeyframe::Kind::cubic, 16, 0.19},
                {KRKeyframe::Kind::cubic, 12, 0.11},
                {KRKeyframe::Kind::spring, -24, 0.28}},
               0);
    // The steps end at 0.19, 0.30 and 0.58 s. The spring must sit exactly on its target when its
    // time is up, or the lever would jump as the motion ends.
    EXPECT_NEAR(lever.value(0.19), 16, 1e-9);
    EXPECT_NEAR(lever.value(0.30), 12, 1e-9);
    EXPECT_LT(lever.value(0.45), 12);
    EXPECT_GT(lever.value(0.45), -24);
    EXPECT_TRUE(lever.moving(0.579));
    EXPECT_FALSE(lever.moving(0.58));
    EXPECT_NEAR(lever.value(0.58), -24, 1e-9);
}

TEST(KRMotionTest, TimingCurvesEaseFromStartToEnd)
{
    // The first four numbers shape the curve and the last is its length in seconds. Progress takes
    // the seconds elapsed and gives 0 to 1.
    const KRMotion sweep = KRMotion::curve(0.25, 0.9, 0.25, 1.0, 0.42);
    EXPECT_EQ(sweep.progress(0), 0);
    EXPECT_EQ(sweep.progress(0.42), 1);
    EXPECT_GT(sweep.progress(0.1), 0.5) << "a fast start that slows";
    EXPECT_NEAR(KRMotion::linear(0.06).progress(0.03), 0.5, 1e-12);
    // A jump has no duration, so it is finished at once.
    EXPECT_EQ(KRMotion::jump().progress(0), 1);
    double last = 0;
    // Steps of 10 ms up to the full 0.42 s: the carriage must never move backwards on the way.
    for (int i = 1; i <= 42; ++i) {
        const double p = sweep.progress(i / 100.0);
        EXPECT_GE(p, last);
        last = p;
    }
}
