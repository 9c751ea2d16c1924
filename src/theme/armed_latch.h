#pragma once

#include <QtGlobal>

namespace ink {

// The arming state of a button that must be pressed twice. Time comes from
// ink::Clock, so the state is a pure function of the presses and of "now": a
// timer only has to ask again when the hold runs out, and an old timer can
// never cut a newer arming short.
class ArmedLatch
{
public:
    static constexpr qint64 holdMs = 3000;

    // Arms a disarmed latch, or disarms an armed one; true when this press
    // confirms (the caller then runs the command).
    bool press();
    bool isArmed() const;
    // Time left of the current arming, 0 when disarmed.
    qint64 remainingMs() const;

private:
    bool armed_ = false;
    qint64 armedAtMs_ = 0;
};

} // namespace ink
