#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ink {

// Dates and times as the sync and backup sections word them, in the user's
// locale: an abbreviated date ("Mar 5, 2026"), a short time ("9:41 PM") and
// both together ("Mar 5, 2026 at 9:41 PM").
class SavedTimeFormat
{
public:
    explicit SavedTimeFormat(const QLocale &locale = QLocale());

    QString date(const QDate &date) const;
    QString time(const QTime &time) const;
    QString dateTime(const QDateTime &when) const;

private:
    QLocale locale_;
    QString datePattern_;
    QString timePattern_;
};

} // namespace ink
