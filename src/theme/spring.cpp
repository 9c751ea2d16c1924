/*
 * Evaluates a damped spring in closed form from elapsed time and moves a value along it. A new
 * target records the starting place, restarts the clock and listens to the shared FramePulse; each
 * pulse samples the curve until it settles, which ends the listening. That registration is the
 * only record of being in motion, so ending it switches value() from the last frame's number to
 * the target itself.
 */
#include "theme/spring.h"

#include "platform/frame_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

constexpr double tolerance = 1e-3;

} // namespace

double Spring::at(double t, double response, double damping)
{
    if (t <= 0)
        return 0;
    if (response <= 0)
        return 1;
    const double w = 2 * std::numbers::pi / response;
    const double z = std::clamp(damping, 0.0, 1.0);
    if (z >= 1)
        return 1 - std::exp(-w * t) * (1 + w * t);
    // Damping is below 1 from here on: at 1, wd would be 0 and the sine term would divide by it.
    // That term makes the spring start with no speed.
    const double wd = w * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w * t) * (std::cos(wd * t) + z * w / wd * std::sin(wd * t));
}

bool Spring::settled(double t, double response, double damping)
{
    if (response <= 0)
        return true;
    const double w = 2 * std::numbers::pi / response;
    const double z = std::clamp(damping, 0.0, 1.0);
    // The envelope of the swing bounds every later distance from the end.
    const double envelope = z >= 1 ? std::exp(-w * t) * (1 + w * t)
                                    : std::exp(-z * w * t) * (1 + z / std::sqrt(1 - z * z));
    return envelope < tolerance;
}

SpringValue::SpringValue(double response, double damping, QObject *parent)
    : QObject(parent), response_(response), damping_(damping)
{
}

double SpringValue::value() const
{
    return moving() ? shown_ : to_;
}

void SpringValue::setTarget(double target)
{
    if (!placed_) {
        jump(target);
        return;
    }
    if (target == to_)
        return;
    // Read before to_ changes, since value() at rest returns to_; a new target in mid-flight
    // starts from the last frame shown.
    from_ = shown_ = value();
    to_ = target;
    clock_.start();
    FramePulse::shared().listen(this, [this] { step(); });
    emit changed();
}

void SpringValue::jump(double value)
{
    placed_ = true;
    stop();
    from_ = to_ = value;
    emit changed();
}

void SpringValue::step()
{
    // The value moves frame by frame: anything repainted between two frames
    // shows it where the last frame left it.
    const double seconds = clock_.elapsed() / 1000.0;
    shown_ = from_ + (to_ - from_) * Spring::at(seconds, response_, damping_);
    if (Spring::settled(seconds, response_, damping_))
        stop();
    emit changed();
}

bool SpringValue::moving() const
{
    return FramePulse::shared().hears(this);
}

void SpringValue::stop()
{
    FramePulse::shared().stop(this);
}

} // namespace ink
