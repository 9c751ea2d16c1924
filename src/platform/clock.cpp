/*
 * Gives the time from a replaceable source, and from the system clock while that source is empty.
 */
#include "platform/clock.h"

namespace ink {

namespace {
std::function<qint64()> &override()
{
    static std::function<qint64()> source;
    return source;
}
} // namespace

qint64 Clock::nowMs()
{
    const auto &source = override();
    return source ? source() : QDateTime::currentMSecsSinceEpoch();
}

// Goes through nowMs(), so a replaced source moves both forms of the time together.
QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

void Clock::setForTesting(std::function<qint64()> source)
{
    override() = std::move(source);
}

} // namespace ink
