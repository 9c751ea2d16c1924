#include "platform/frame_pulse.h"

#include <algorithm>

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
    for (Listener &known : listeners_) {
        if (known.object == listener) {
            known.step = std::move(step);
            return;
        }
    }
    listeners_.append({listener, std::move(step)});
    if (!timer_.isActive())
        timer_.start();
}

void FramePulse::stop(QObject *listener)
{
    listeners_.removeIf([listener](const Listener &known) { return !known.object || known.object == listener; });
    if (listeners_.isEmpty())
        timer_.stop();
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
    for (const Listener &listener : due)
        if (listener.object && hears(listener.object))
            listener.step();
    // Drops the listeners destroyed meanwhile, and rests when none is left.
    stop(nullptr);
}

} // namespace ink
