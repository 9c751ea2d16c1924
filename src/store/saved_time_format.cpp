#include "store/saved_time_format.h"

#include <QRegularExpression>

namespace ink {

namespace {

// The locale's long date without the weekday and with the month shortened:
// "dddd, MMMM d, yyyy" becomes "MMM d, yyyy", "dddd, d. MMMM yyyy" "d. MMM yyyy".
QString abbreviatedDatePattern(const QLocale &locale)
{
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression month(QStringLiteral("M{4}"));
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    pattern.remove(weekday);
    pattern.replace(month, QStringLiteral("MMM"));
    return pattern.trimmed();
}

} // namespace

SavedTimeFormat::SavedTimeFormat(const QLocale &locale)
    : locale_(locale), datePattern_(abbreviatedDatePattern(locale)), timePattern_(locale.timeFormat(QLocale::ShortFormat))
{
}

QString SavedTimeFormat::date(const QDate &date) const
{
    return locale_.toString(date, datePattern_);
}

QString SavedTimeFormat::time(const QTime &time) const
{
    return locale_.toString(time, timePattern_);
}

QString SavedTimeFormat::dateTime(const QDateTime &when) const
{
    const QDateTime local = when.toLocalTime();
    const QString joint = locale_.language() == QLocale::English ? QStringLiteral(" at ") : QStringLiteral(", ");
    return date(local.date()) + joint + time(local.time());
}

} // namespace ink
