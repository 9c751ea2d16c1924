#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ink {

// A local calendar day as text, "%04d-%02d-%02d": the key of a novel's day log,
// part of the daily copies' names, and a novel's deadline.
namespace DayKey {

// The day key of an instant, in the local time zone.
QString key(const QDateTime &instant);
QString key(const QDate &day);

// The first instant of the day a key names, or nothing. Lenient: empty pieces
// and pieces that are not whole numbers are skipped; exactly three numbers must
// remain. Out-of-range months and days roll over (month 13 is next January).
std::optional<QDateTime> date(const QString &text);

// The key of today, by the application clock.
QString today();

} // namespace DayKey

} // namespace ink
