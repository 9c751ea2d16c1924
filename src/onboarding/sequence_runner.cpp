#include "onboarding/sequence_runner.h"

#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/monotonic_clock.h"

namespace ink {

SequenceRunner::SequenceRunner(QObject *owner)
    : QObject(owner), startMs_(MonotonicClock::nowMs())
{}

void SequenceRunner::at(qint64 ms, std::function<void()> step)
{
    const qint64 wait = std::max<qint64>(0, startMs_ + ms - MonotonicClock::nowMs());
    // The runner is the timer's context: deleting it (with its owner) drops the step.
    QTimer::singleShot(int(std::min<qint64>(wait, std::numeric_limits<int>::max())), this, std::move(step));
}

void SequenceRunner::restart()
{
    startMs_ = MonotonicClock::nowMs();
}

} // namespace ink
