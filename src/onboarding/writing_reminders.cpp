/*
 * Turns the stored minute of the day into a clock label and into a daily request for the notifier.
 * schedule() brings the parts together: it drops the pending request, reads the time through
 * minutes() and adds a new one with the composed texts.
 */
#include "onboarding/writing_reminders.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTime>

#include "model/text_helpers.h"
#include "platform/notifier.h"

namespace ink::WritingReminders {

int minutes()
{
    bool ok = false;
    // 0 and 1439 pass; -1, 1440 and a missing value give the default.
    const int stored = QSettings().value(minutesKey).toInt(&ok);
    // A damaged value must neither empty the clock nor stop the reminder.
    return ok && stored >= 0 && stored < 24 * 60 ? stored : defaultMinutes;
}

QString shortTimeFormat(const QLocale &locale)
{
    // Takes the separator along with the seconds: "HH:mm:ss" becomes "HH:mm".
    static const QRegularExpression seconds(QStringLiteral("[:.]?ss?"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString timeLabel(int minutes, const QLocale &locale)
{
    // 1140 gives 19:00. 1440 would be hour 24, which is invalid, so the current time is shown.
    const QTime time(minutes / 60, minutes % 60);
    return locale.toString(time.isValid() ? time : QTime::currentTime(), shortTimeFormat(locale));
}

QString title()
{
    return QStringLiteral("Your typewriter misses you");
}

QString unavailable()
{
    return QStringLiteral("No notification service answered on this computer, so Inkvale can't show a reminder.");
}

QString body(const QString &companion, qint64 goal)
{
    return companion + QStringLiteral(" is hungry for words. Just ") + fmt(goal) +
           QStringLiteral(" today? One sentence is a start.");
}

void schedule(const QString &companion, qint64 goal, Notifier &notifier)
{
    notifier.removePending({requestId});
    const int at = minutes();
    notifier.add(Notifier::Request{requestId, title(), body(companion, goal), at / 60, at % 60});
}

void schedule(const QString &companion, qint64 goal)
{
    schedule(companion, goal, Notifier::shared());
}

} // namespace ink::WritingReminders
