/*
 * Turns calendar days into text keys and back. Writing is strict and zero-padded, while reading
 * accepts loose forms and lets the calendar carry overflow.
 */
#include "model/day_key.h"

#include "platform/clock.h"

#include <QList>

namespace ink::DayKey {

QString key(const QDate &day)
{
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

QString key(const QDateTime &instant)
{
    // The change to local time comes before the date is taken, since near midnight the two zones
    // can name different days.
    return key(instant.toLocalTime().date());
}

QString today()
{
    return key(Clock::now());
}

namespace {

// A whole base-10 number: an optional plus sign, then digits only.
std::optional<qint64> wholeNumber(QStringView piece)
{
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    // Eighteen digits stay below ten to the eighteenth, so the sum built below cannot overflow
    // qint64.
    if (piece.isEmpty() || piece.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<QDateTime> date(const QString &text)
{
    QList<qint64> numbers;
    for (const QStringView piece : QStringView(text).split(u'-', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> n = wholeNumber(piece))
            numbers.append(*n);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // Beyond these the calendar has no day to give.
    if (numbers[0] > 1000000 || numbers[1] > 12000000 || numbers[2] > 365000000)
        return std::nullopt;
    // Starting from 1 January and adding makes overflow roll over: 2023-02-30 becomes 1 February
    // plus 29 days, which is 2 March. Year 0 gives an invalid date and is caught below.
    const QDate day = QDate(int(numbers[0]), 1, 1).addMonths(int(numbers[1]) - 1).addDays(numbers[2] - 1);
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay();
}

} // namespace ink::DayKey
