#include "typewriter/kr_key_press.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {
// Settled once the swing is under a thousandth of the travel.
constexpr double settleSeconds = 1.2;
}

void KRKeyPress::set(bool down, double now)
{
    if (down == down_)
        return;
    from_ = value(now);
    down_ = down;
    start_ = now;
}

double KRKeyPress::value(double now) const
{
    if (start_ < 0)
        return down_ ? 1 : 0;
    const double t = std::max(0.0, now - start_);
    if (down_) {
        const double covered = std::min(1.0, t / downSeconds);
        return from_ + (1 - from_) * covered;
    }
    if (t >= settleSeconds)
        return 0;
    // An underdamped spring released from `from_` with no speed.
    const double omega = 2 * M_PI / response;
    const double decay = damping * omega;
    const double ringing = omega * std::sqrt(1 - damping * damping);
    return from_ * std::exp(-decay * t) * (std::cos(ringing * t) + decay / ringing * std::sin(ringing * t));
}

bool KRKeyPress::moving(double now) const
{
    if (start_ < 0)
        return false;
    return now - start_ < (down_ ? downSeconds : settleSeconds);
}

}  // namespace ink
