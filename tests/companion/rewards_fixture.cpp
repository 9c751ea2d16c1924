/*
 * Starts a Store on the sample library with chosen settings and drives it with a clock, delayed
 * calls and random draws the test controls. SetUp clears the process-wide rewards and bus state so
 * that no test inherits it. A Store must be started before write, and toasts are gathered only
 * from one started through startWith.
 */
#include "rewards_fixture.h"

#include "companion/pet_bus.h"
#include "companion/rewards.h"
#include "model/library.h"
#include "platform/later.h"
#include "platform/random_source.h"

namespace ink::test {

void RewardsTest::SetUp()
{
    StoreTest::SetUp();
    Later::setManualForTesting(true);
    Rewards::resetForTesting();
    PetBus::shared().reset();
    RandomSource::setForTesting([this] { return m_draws.isEmpty() ? 0.5 : m_draws.takeFirst(); });
}

void RewardsTest::TearDown()
{
    StoreTest::TearDown();
    Later::setManualForTesting(false);
    RandomSource::setForTesting({});
    PetBus::shared().reset();
}

Store &RewardsTest::startWith(const std::function<void(Settings &)> &change)
{
    auto library = Library::parse(sampleJson());
    EXPECT_TRUE(library);
    change(library->settings);
    writeFile(QStringLiteral("library.json"), library->toJSON().toJson());
    Store &store = start();
    QObject::connect(&store, &Store::toastChanged, [this, &store] {
        if (store.toast())
            m_toasts.append(store.toast()->text);
    });
    return store;
}

void RewardsTest::write(qint64 words, bool silent)
{
    m_store->logWords(0, words);
    Rewards::check(*m_store, silent);
}

void RewardsTest::wait(qint64 ms)
{
    advance(ms);
    Later::runDue();
}

QStringList RewardsTest::newToasts()
{
    // With three toasts recorded and m_seenToasts at 1, mid(1) gives the last two and the index
    // moves to 3.
    const QStringList fresh = m_toasts.mid(m_seenToasts);
    m_seenToasts = m_toasts.size();
    return fresh;
}

} // namespace ink::test
