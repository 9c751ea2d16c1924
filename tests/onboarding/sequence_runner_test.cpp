#include <QTest>
#include <gtest/gtest.h>

#include "onboarding/sequence_runner.h"
#include "platform/monotonic_clock.h"

namespace ink {
namespace {

class SequenceRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    QTest::qWait(60);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace ink
