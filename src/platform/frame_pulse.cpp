/*
 * Steps the registered listeners from one precise timer, whose interval follows the most demanding
 * of them. Joining and leaving both recompute that interval, and the timer stops with the last
 * listener. Each wake tells the steps how many base pulses it covers, so motion keeps its speed at
 * a slower rate.
 */
#include "platform/frame_pulse.h"

#include <algorithm>
#include <limits>

namespace ink {

FramePulse &FramePulse::shared()
{
    static FramePulse pulse;
    return pulse;
}

FramePulse::FramePulse()
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FramePulse::pulse);
}

void FramePulse::listen(QObject *listener, std::function<void()> step)
{
    listen(listener, [step = std::move(step)](int) { step(); }, 1);
}

void FramePulse::listen(QObject *listener, std::function<void(int pulses)> step, int together)
{
    const auto known = std::find_if(listeners_.begin(), listeners_.end(),
                                    [listener](const Listener &l) { return l.object == listener; });
    if (known != listeners_.end())
        *known = {listener, std::move(step), std::max(together, 1)};
    else
        listeners_.append({listener, std::move(step), std::max(together, 1)});
    // Sets the interval before a resting timer starts, so that its first wake already comes at the
    // right pace.
    pace();
    if (!timer_.isActive())
        timer_.start();
}

void FramePulse::stop(QObject *listener)
{
    listeners_.removeIf([listener](const Listener &known) { return !known.object || known.object == listener; });
    if (listeners_.isEmpty())
        timer_.stop();
    else
        pace();
}

// The smallest `together` wins: listeners at 1 and 4 give 16 ms, and with only the 4 left the
// timer wakes every 64 ms and passes 4. An unchanged interval is left alone, since restarting the
// timer on each call would put off the next wake.
void FramePulse::pace()
{
    int together = std::numeric_limits<int>::max();
    for (const Listener &listener : std::as_const(listeners_))
        together = std::min(together, listener.together);
    // Setting the interval starts a running timer anew.
    if (!listeners_.isEmpty() && timer_.interval() != together * intervalMs)
        timer_.setInterval(together * intervalMs);
}

bool FramePulse::hears(const QObject *listener) const
{
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](const Listener &known) { return known.object == listener; });
}

void FramePulse::pulse()
{
    // A step may start or stop listeners: walk a copy, skipping those stopped on the way.
    const QList<Listener> due = listeners_;
    // Read before the steps run, because a step that starts or stops a listener can change the
    // interval, while this wake still stands for the old one.
    const int pulses = pulsesPerWake();
    for (const Listener &listener : due)
        if (listener.object && hears(listener.object))
            listener.step(pulses);
    // Drops the listeners destroyed meanwhile, and rests when none is left.
    stop(nullptr);
}

} // namespace ink
