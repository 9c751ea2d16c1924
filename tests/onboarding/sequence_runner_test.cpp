/*
 * Checks a runner of timed steps on a clock moved by hand. Steps are queued with at() or after()
 * and run either from the event loop or by a direct call to SequenceRunner::runDue(). A runner
 * hangs on its owner, so its steps must end with it.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "onboarding/sequence_runner.h"
#include "platform/monotonic_clock.h"
#include "support/run_past.h"

namespace ink {
namespace {

class SequenceRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so TearDown has to remove it before the fixture dies.
        MonotonicClock::setForTesting([this] { return now_; });
    }
    void TearDown() override { MonotonicClock::setForTesting({}); }

    qint64 now_ = 5000;
};

TEST_F(SequenceRunnerTest, StepsRunInTheirTimesOrderAndLateOnesAtOnce)
{
    QObject owner;
    auto *runner = new SequenceRunner(&owner);
    QStringList ran;
    runner->at(60, [&ran] { ran << "icon"; });
    runner->at(10, [&ran] { ran << "first"; });
    now_ += 1000; // the sequence's clock has moved on past both
    // Due at 200 when the clock stands at 1000, so it goes first, while the others still wait out
    // their 10 and 60 ms.
    runner->at(200, [&ran] { ran << "late"; });
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran.size() == 3; }, 1000));
    EXPECT_EQ(ran, QStringList({"late", "first", "icon"})) << "the late step was due at once";
}

TEST_F(SequenceRunnerTest, AStepOfAnOwnerThatIsGoneNeverRuns)
{
    bool ran = false;
    {
        QObject owner;
        (new SequenceRunner(&owner))->at(20, [&ran] { ran = true; });
    }
    ASSERT_TRUE(test::runPast(60));
    EXPECT_FALSE(ran);
}

TEST_F(SequenceRunnerTest, MovingTheClockRunsAChainOnItsOwnTimeLine)
{
    QObject owner;
    auto *runner = new SequenceRunner(&owner);
    QList<qint64> ran; // each pass notes the steps still to come
    int passes = 0;
    std::function<void()> pass = [&] {
        ran << runner->pending();
        if (++passes < 3) {
            // Restarting inside a step takes that step's due time as the new zero, not the present
            // clock. The passes therefore fall at 100, 200 and 300 although the clock jumps to
            // 1099 in one go, and the step at 250 keeps its place between them.
            runner->restart();
            runner->at(100, pass);
        }
    };
    runner->at(100, pass);
    runner->after(250, [&ran] { ran << -1; });
    now_ += 99;
    SequenceRunner::runDue();
    EXPECT_TRUE(ran.isEmpty()) << "nothing is due before its time";
    now_ += 1000;
    SequenceRunner::runDue();
    EXPECT_EQ(ran, QList<qint64>({1, 1, -1, 0})) << "passes at 100, 200 and 300, the single step at 250 between";
    EXPECT_EQ(runner->pending(), 0);
}

TEST_F(SequenceRunnerTest, CancelledStepsNeverRun)
{
    QObject owner;
    auto *runner = new SequenceRunner(&owner);
    bool ran = false;
    runner->at(10, [&ran] { ran = true; });
    runner->cancel();
    now_ += 100;
    SequenceRunner::runDue();
    ASSERT_TRUE(test::runPast(40));
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace ink
