#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <functional>

namespace ink {

// The one source of "now" for day keys, hours, save stamps, identifiers and
// typing speed, so that tests can move time without sleeping.
class Clock
{
public:
    static qint64 nowMs();
    static QDateTime now(); // local time

    // Replaces the system clock until reset with an empty function.
    static void setForTesting(std::function<qint64()> source);
};

} // namespace ink
