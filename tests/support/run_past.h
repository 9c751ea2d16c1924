#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

namespace ink::test {

// Runs the event loop until a timer of `ms`, set now, has fired. Timers run
// in the order they come due, however late a busy machine runs them: every
// step already set to run within `ms` has had its turn by then, so what such
// a step would have done has been done. False if the loop never got there.
// A timer object of its own, not a single shot: a test that counts the
// single shots fired meanwhile counts none of its own.
inline bool runPast(int ms)
{
    QTimer past; // a timeout leaves no timer behind pointing at `passed`
    past.setSingleShot(true);
    past.setTimerType(Qt::PreciseTimer);
    bool passed = false;
    QObject::connect(&past, &QTimer::timeout, [&passed] { passed = true; });
    past.start(ms);
    return QTest::qWaitFor([&passed] { return passed; }, ms + 10'000);
}

} // namespace ink::test
