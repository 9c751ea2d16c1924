#include "theme/armed_latch.h"

#include "platform/clock.h"

namespace ink {

bool ArmedLatch::press()
{
    if (isArmed()) {
        armed_ = false;
        return true;
    }
    armed_ = true;
    armedAtMs_ = Clock::nowMs();
    return false;
}

bool ArmedLatch::isArmed() const
{
    return remainingMs() > 0;
}

qint64 ArmedLatch::remainingMs() const
{
    if (!armed_)
        return 0;
    const qint64 elapsed = Clock::nowMs() - armedAtMs_;
    // A clock set back behind the arming counts as the hold having run out:
    // the button must never stay armed longer than it says.
    if (elapsed < 0 || elapsed >= holdMs)
        return 0;
    return holdMs - elapsed;
}

} // namespace ink
