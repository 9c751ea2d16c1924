#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace ink {

class Notifier;

// Shows a daily pending request when its hour and minute come round, for as
// long as the application runs: nothing runs in the background after it quits.
// A moment counts only when a check before it and one at or after it both ran
// in this process, so a launch after the hour shows nothing; each day shows
// at most once. Local wall-clock readings are compared as they read, so a
// change of clock or of summer time at worst delays the reminder to the next
// check, and a suspend over the time shows it on waking, unless that is
// another day.
class ReminderScheduler : public QObject
{
    Q_OBJECT
public:
    using WallClock = std::function<QDateTime()>;
    static constexpr int intervalMs = 30000;

    ReminderScheduler(Notifier &notifier, const QString &requestId, WallClock clock, QObject *parent = nullptr);

    // Watches from now on, checking every 30 seconds.
    void start();
    // One look at the clock and the pending request; the timer calls it.
    void check();

private:
    Notifier &notifier_;
    QString requestId_;
    WallClock clock_;
    QTimer timer_;
    std::optional<QDateTime> lastCheck_;
    QDate shownDay_;
};

} // namespace ink
