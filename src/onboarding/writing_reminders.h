#pragma once

#include <QLocale>
#include <QString>

namespace ink {

class Notifier;

// The one daily reminder: the time the writer chose, kept on this computer
// (not in the library), how that time reads, and the request that shows the
// reminder every day at it.
namespace WritingReminders {

inline const QString minutesKey = QStringLiteral("ik.reminder.minutes");
inline const QString requestId = QStringLiteral("ik.daily-writing-reminder");
constexpr int defaultMinutes = 1140;

// The stored time in minutes after local midnight; a missing, non-integer or
// out-of-day value reads as 19:00.
int minutes();
// The locale's short time format, hours and minutes only (some locales' short
// format carries seconds).
QString shortTimeFormat(const QLocale &locale = QLocale());
// The time of day of `minutes` in that format.
QString timeLabel(int minutes, const QLocale &locale = QLocale());
QString title();
// What the writer is told when no notification service answers.
QString unavailable();
QString body(const QString &companion, qint64 goal);
// Replaces the pending reminder with one for `companion` and `goal` at the
// stored time. The caller has stored the time and has permission.
void schedule(const QString &companion, qint64 goal, Notifier &notifier);
void schedule(const QString &companion, qint64 goal);

} // namespace WritingReminders

} // namespace ink
