#pragma once

#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <functional>

namespace ink {

// A main-thread call some milliseconds from now, bound to an owner: it never
// runs once the owner is gone. Tests switch to a manual mode in which the
// calls wait for runDue, measured against Clock, instead of real time.
class Later
{
public:
    // One pending call; cancelling a call that already ran does nothing.
    class Handle
    {
    public:
        void cancel();

    private:
        friend class Later;
        QPointer<QTimer> m_timer;
        quint64 m_manualId = 0;
    };

    static Handle after(qint64 ms, QObject *owner, std::function<void()> call);

    static void setManualForTesting(bool manual);
    // Runs every waiting call due by Clock::nowMs(), earliest first, including
    // calls that those calls schedule when they are due too.
    static void runDue();
};

} // namespace ink
