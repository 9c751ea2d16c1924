#pragma once

// The longest time the main thread's event loop went without a turn: what a
// writer feels as the window holding still.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace ink::bench {

// The longest time the event loop went without serving a 1 ms heartbeat.
class StallMeter
{
public:
    StallMeter()
    {
        m_clock.start();
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        QObject::connect(&m_heartbeat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_worst = std::max(m_worst, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_worst = 0;
        m_last = m_clock.nsecsElapsed();
        m_heartbeat.start();
    }
    double stopMs()
    {
        m_heartbeat.stop();
        return m_worst / 1e6;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_heartbeat;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

} // namespace ink::bench
