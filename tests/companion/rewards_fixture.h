#pragma once

#include "store/store_fixture.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ink::test {

// A Store whose delayed calls wait for the test's clock, a random source that
// answers what the test scripts (0.5 once the script runs out, which never
// chatters), and a fresh companion bus and rewards memory, as at launch.
class RewardsTest : public StoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Starts a Store on the sample library with its settings changed first.
    Store &startWith(const std::function<void(Settings &)> &change);
    // Writes words into the first novel today and runs a check, as a text push does.
    void write(qint64 words, bool silent = false);
    // Moves the clock on and runs what fell due.
    void wait(qint64 ms);
    void script(const QList<double> &draws) { m_draws = draws; }
    // Every toast text shown since the Store started, oldest first.
    QStringList toasts() const { return m_toasts; }
    // The toasts shown since the last call.
    QStringList newToasts();

private:
    QList<double> m_draws;
    QStringList m_toasts;
    qsizetype m_seenToasts = 0;
};

} // namespace ink::test
