#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

namespace ink::test {

// Runs the event loop until a timer of `ms`, set now, has fired. Timers run
// in the order they come due, however late a busy machine runs them: every
// step already set to run within `ms` has had its turn by then, so what such
// a step would have done has been done. False if the loop never got there.
inline bool runPast(int ms)
{
    QObject guard; // a timeout leaves no timer behind pointing at `past`
    bool past = false;
    QTimer::singleShot(ms, &guard, [&past] { past = true; });
    return QTest::qWaitFor([&past] { return past; }, ms + 10'000);
}

} // namespace ink::test
