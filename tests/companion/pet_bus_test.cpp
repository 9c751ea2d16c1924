// The companion's mailbox: the bubble's timing, chewing, petting.
#include "companion/companion.h"
#include "companion/pet_bus.h"
#include "platform/clock.h"
#include "platform/later.h"
#include "platform/random_source.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace ink {
namespace {

// Runs the shared mailbox on a hand-driven clock: time stands still until at() moves it, and
// delayed work waits for that same call.
class PetBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Later::setManualForTesting(true);
        Clock::setForTesting([this] { return m_now; });
        // The bus is one object shared by all tests, so a line or a chomp left by an earlier one
        // must go before the next begins.
        PetBus::shared().reset();
    }
    void TearDown() override
    {
        PetBus::shared().reset();
        Later::setManualForTesting(false);
        // The clock's function captures this fixture and must be taken out before the fixture is
        // destroyed.
        Clock::setForTesting({});
        RandomSource::setForTesting({});
    }
    // Takes the time since the test's start, not a step: at(1000) followed by at(4200) stands at
    // 4.2 s. The clock moves first, so that the work run sees the new time.
    void at(qint64 ms)
    {
        m_now = 1'000'000 + ms;
        Later::runDue();
    }

    qint64 m_now = 1'000'000;
    PetBus &bus = PetBus::shared();
};

TEST_F(PetBusTest, ANewerLineKeepsTheBubbleForItsOwnFullTime)
{
    QSignalSpy changed(&bus, &PetBus::bubbleChanged);
    bus.speak(QStringLiteral("A"), 4200);
    EXPECT_EQ(bus.bubble(), "A");
    at(1000);
    bus.speak(QStringLiteral("B"), 4200);
    EXPECT_EQ(bus.bubble(), "B");
    // A's time is up here, but its expiry must not take B away; B was spoken at 1000 and lasts
    // until 1000 + 4200 = 5200.
    at(4200);
    EXPECT_EQ(bus.bubble(), "B");
    at(5199);
    EXPECT_EQ(bus.bubble(), "B");
    at(5200);
    EXPECT_FALSE(bus.bubble());
    // One signal each for A, for B and for the emptied bubble.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(PetBusTest, RepeatingTheShownLineRestartsItsTimeSilently)
{
    bus.speak(QStringLiteral("A"), 1000);
    QSignalSpy changed(&bus, &PetBus::bubbleChanged);
    at(800);
    bus.speak(QStringLiteral("A"), 1000);
    EXPECT_EQ(changed.count(), 0);
    // The first deadline passes without effect; the repeat at 800 moved the end to 1800.
    at(1000);
    EXPECT_EQ(bus.bubble(), "A");
    at(1800);
    EXPECT_FALSE(bus.bubble());
}

TEST_F(PetBusTest, TheLaterChompEndsTheChewing)
{
    QSignalSpy changed(&bus, &PetBus::chompUntilChanged);
    bus.chomp();
    EXPECT_EQ(bus.chompUntil(), m_now + 130);
    at(100);
    bus.chomp();
    EXPECT_EQ(bus.chompUntil(), m_now + 130);
    at(140); // the first chomp's check finds the deadline (0.23 s) still ahead
    EXPECT_EQ(bus.chompUntil(), 1'000'000 + 230);
    // The deadline of 230 has passed, yet the value stays until the second chomp's own check, 140
    // ms after that chomp, at 240.
    at(239);
    EXPECT_EQ(bus.chompUntil(), 1'000'000 + 230);
    at(240);
    EXPECT_EQ(bus.chompUntil(), PetBus::distantPast);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(PetBusTest, APokeReplacesTheLineWithAQuotationAndChews)
{
    // A draw close to 1 selects the last quotation, which makes the expected text predictable.
    RandomSource::setForTesting([] { return 0.99; });
    bus.speak(QStringLiteral("Nom nom."), 4200);
    bus.poke();
    const Companion::Quote &last = Companion::quotes().last();
    EXPECT_EQ(bus.bubble(), QStringLiteral("\u201c") + last.text + QStringLiteral("\u201d ") + last.author);
    EXPECT_GT(bus.chompUntil(), m_now);
    // The quotation stays for 8 s, past the 4.2 s of the line it replaced.
    at(7999);
    EXPECT_TRUE(bus.bubble());
    at(8000);
    EXPECT_FALSE(bus.bubble());
}

TEST_F(PetBusTest, PettingIsObservedOncePerTime)
{
    QSignalSpy changed(&bus, &PetBus::purrAtChanged);
    bus.setPurrAt(m_now);
    bus.setPurrAt(m_now);
    EXPECT_EQ(bus.purrAt(), m_now);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace ink
