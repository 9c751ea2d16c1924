/*
 * Counts milliseconds from the first reading that no test source answers, so only differences
 * between readings mean anything.
 */
#include "platform/monotonic_clock.h"

#include <QElapsedTimer>

namespace ink {

namespace {
std::function<qint64()> &override()
{
    static std::function<qint64()> source;
    return source;
}
} // namespace

qint64 MonotonicClock::nowMs()
{
    if (const auto &source = override())
        return source();
    // Started once, on first use, so the first reading is about 0.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void MonotonicClock::setForTesting(std::function<qint64()> source)
{
    override() = std::move(source);
}

} // namespace ink
