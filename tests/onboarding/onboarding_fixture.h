#pragma once

#include <QStringList>

#include "store/store_fixture.h"

class QWidget;

namespace ink::test {

// The conditions of every first-run view test: the monotonic clock read from
// `clock`, which the test moves, motion reduced or not, and the light look.
void setOnboardingConditions(const qint64 &clock, bool reduceMotion);
// Puts the clock, the motion setting and the look back.
void clearOnboardingConditions();

// The first run's views over a library of a temporary folder: machine
// settings of their own, a monotonic clock the test moves, the sound profiles
// the answers would prepare noted instead of rendered, the light look, and
// motion reduced so that every page stands still at once unless a test says
// otherwise. Everything is put back afterwards.
class OnboardingTest : public StoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the library's sound on or off.
    void setSound(bool on);
    // Pictures of `view` as it shows now in both looks, named `prefix` and the
    // look, each given `settleMs` to redraw; the light look is back afterwards.
    void screenshotBothLooks(QWidget *view, const QString &prefix, int settleMs = 30);

    qint64 monotonic_ = 100000;
    QStringList prepared_;
};

} // namespace ink::test
