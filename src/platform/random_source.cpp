#include "platform/random_source.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {
std::function<double()> &override()
{
    static std::function<double()> source;
    return source;
}
} // namespace

double RandomSource::unit()
{
    const auto &source = override();
    return source ? source() : QRandomGenerator::global()->generateDouble();
}

qint64 RandomSource::below(qint64 count)
{
    if (count < 1)
        return 0;
    // A scripted source may answer 1 or more; the pick still stays in range.
    const double scaled = std::floor(std::clamp(unit(), 0.0, 1.0) * double(count));
    return std::min(qint64(scaled), count - 1);
}

void RandomSource::setForTesting(std::function<double()> source)
{
    override() = std::move(source);
}

} // namespace ink
