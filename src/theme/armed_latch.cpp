#include "theme/armed_latch.h"

#include "platform/clock.h"

namespace ink {

bool ArmedLatch::press()
{
    if (isArmed()) {
        m_armed = false;
        return true;
    }
    m_armed = true;
    m_armedAtMs = Clock::nowMs();
    return false;
}

bool ArmedLatch::isArmed() const
{
    return remainingMs() > 0;
}

qint64 ArmedLatch::remainingMs() const
{
    if (!m_armed)
        return 0;
    const qint64 elapsed = Clock::nowMs() - m_armedAtMs;
    // A clock set back behind the arming counts as the hold having run out:
    // the button must never stay armed longer than it says.
    if (elapsed < 0 || elapsed >= holdMs)
        return 0;
    return holdMs - elapsed;
}

} // namespace ink
