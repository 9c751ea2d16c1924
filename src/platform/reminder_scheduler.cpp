#include "platform/reminder_scheduler.h"

#include "platform/notifier.h"

namespace ink {

namespace {

// The local reading of a moment as a plain date and time, free of zone rules,
// so that readings compare the way a wall clock reads.
QDateTime wallReading(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace

ReminderScheduler::ReminderScheduler(Notifier &notifier, const QString &requestId, WallClock clock, QObject *parent)
    : QObject(parent), notifier_(notifier), requestId_(requestId), clock_(std::move(clock))
{
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &ReminderScheduler::check);
}

void ReminderScheduler::start()
{
    lastCheck_ = wallReading(clock_());
    timer_.start();
}

void ReminderScheduler::check()
{
    if (!lastCheck_)
        return;
    const QDateTime now = wallReading(clock_());
    const QDateTime previous = *lastCheck_;
    lastCheck_ = now;
    const std::optional<Notifier::Request> request = notifier_.pending(requestId_);
    if (!request)
        return;
    // Only today's time counts: a reminder missed in a suspend over midnight is
    // stale by morning.
    const QDateTime due(now.date(), QTime(request->hour, request->minute), Qt::UTC);
    if (now.date() == shownDay_ || !(previous < due && due <= now))
        return;
    shownDay_ = now.date();
    notifier_.post(request->title, request->body);
}

} // namespace ink
