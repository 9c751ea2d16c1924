/*
 * Turns a project into the texts, counts and chart measures shown on the desk. The functions keep
 * no state, and those that need the current date are handed the time by the caller. The chart
 * functions belong together: chartDays() gives the days, chartTop() the scale, and barHeight() and
 * goalY() must both get that same top.
 */
#include "planning/desk_figures.h"

#include <QLocale>
#include <cmath>

#include "model/day_key.h"
#include "model/scene_status.h"

namespace ink::DeskFigures {

namespace {

QString plural(qint64 count, const QString &word)
{
    return fmt(count) + u' ' + word + (count == 1 ? QString() : QStringLiteral("s"));
}

// Division rounded up, for counts that are not negative.
qint64 ceilDiv(qint64 a, qint64 b)
{
    // Taking 1 off first keeps exact multiples from rounding up: 500 by 250 is 499 / 250 + 1 = 2,
    // while 501 gives 3. The divisor must be at least 1.
    return a <= 0 ? 0 : (a - 1) / b + 1;
}

} // namespace

std::optional<QString> paceText(const Project &project, const QDateTime &now)
{
    if (project.deadline.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> deadline = DayKey::date(project.deadline);
    if (!deadline)
        return std::nullopt;
    // Adding 86399 seconds makes the deadline day itself count. If it starts at midnight today and
    // it is now noon, 43199 seconds are left, which rounds up to 1 day.
    const qint64 seconds = now.secsTo(deadline->addSecs(86399));
    const qint64 daysLeft = qint64(std::ceil(double(seconds) / 86400.0));
    const qint64 remaining = std::max<qint64>(project.target - project.totalWords(), 0);
    // Returning here also guarantees a divisor of at least 1 below. With 10000 words to go and 30
    // days left, the pace is 9999 / 30 + 1 = 334.
    if (daysLeft < 1)
        return remaining == 0 ? QStringLiteral("You hit your goal.")
                              : QStringLiteral("Your deadline has passed. Pick a new date to see your pace.");
    return fmt(ceilDiv(remaining, daysLeft)) + QStringLiteral(" words a day gets you there by your deadline (")
        + plural(daysLeft, QStringLiteral("day")) + QStringLiteral(" left).");
}

// A target of 0 counts as 1, so a single word already reads 100%. The format is picked before
// rounding: 996 of 10000 is 9.96, still below 10, and prints as "10.0%".
QString percentText(qint64 total, qint64 target)
{
    const double percent = std::min(double(total) / double(std::max<qint64>(target, 1)) * 100.0, 100.0);
    return QString::asprintf(percent < 10 ? "%.1f" : "%.0f", percent) + u'%';
}

qint64 pages(qint64 total)
{
    return ceilDiv(total, 250);
}

qint64 wordsOn(const Project &project, const QDate &day)
{
    return std::max<qint64>(project.log.value(DayKey::key(day), 0), 0);
}

QList<Tile> tiles(const Project &project, const QDateTime &now)
{
    const qint64 total = project.totalWords();
    return {
        {fmt(total), QStringLiteral("words in the manuscript")},
        {fmt(pages(total)), QStringLiteral("manuscript pages (250 words each)")},
        {percentText(total, project.target), QStringLiteral("of ") + fmt(project.target) + QStringLiteral(" word goal")},
        {fmt(wordsOn(project, now.date())),
         QStringLiteral("words today · ") + plural(project.streak(), QStringLiteral("day")) + QStringLiteral(" streak")},
    };
}

// A scene whose status matches none of the known ones is counted nowhere, so the counts can add up
// to less than statusBase().
QList<StatusCount> statusCounts(const Project &project)
{
    const QList<Scene> scenes = project.allScenes();
    QList<StatusCount> out;
    for (const SceneStatus each : allSceneStatuses()) {
        const QString status = rawValue(each);
        const qint64 count = std::count_if(scenes.begin(), scenes.end(),
                                           [&status](const Scene &scene) { return scene.status == status; });
        out.append({status, count});
    }
    return out;
}

qint64 statusBase(const Project &project)
{
    return std::max<qint64>(project.allScenes().size(), 1);
}

QString statusLegend(const StatusCount &count)
{
    return count.status.left(1).toUpper() + count.status.mid(1) + u' ' + QString::number(count.count);
}

QList<ChartDay> chartDays(const Project &project, const QDateTime &now)
{
    QList<ChartDay> days;
    // Both ends are included, which makes the 14 entries that DeskChart14::helpAt() insists on.
    for (int offset = -13; offset <= 0; ++offset) {
        const QDate date = now.addDays(offset).date();
        days.append({date, wordsOn(project, date)});
    }
    return days;
}

// The floor of 100 keeps the divisor in barHeight() and goalY() above zero, and keeps a quiet
// fortnight from looking busy: with no goal and a best day of 40 words, that bar fills 40% of the
// plot.
double chartTop(const QList<ChartDay> &days, qint64 goal)
{
    double top = std::max<double>(double(goal), 100.0);
    for (const ChartDay &day : days)
        top = std::max(top, double(day.words));
    return top;
}

// With a top of 1000, 500 words give 47 units; 1 word would give 0.094 and is raised to 2 so that
// it can be seen.
double barHeight(qint64 words, double top)
{
    const double h = double(words) / top * 94;
    return std::max(h, words > 0 ? 2.0 : 1.5);
}

// Measured down from the top of the chart: 108 is the baseline, so a goal equal to top lies at 14
// and one of half of it at 61.
double goalY(qint64 goal, double top)
{
    return 108 - double(goal) / top * 94;
}

QString shortDay(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMM d"));
}

QString chartDescription(const QList<ChartDay> &days)
{
    QStringList parts;
    for (const ChartDay &day : days)
        parts.append(shortDay(day.date) + QStringLiteral(": ") + fmt(day.words));
    return parts.join(QStringLiteral(", "));
}

QString chartHelp(const ChartDay &day)
{
    return QLocale().toString(day.date, QStringLiteral("ddd, MMM d, yyyy")) + QStringLiteral(": ") + fmt(day.words)
        + QStringLiteral(" words");
}

// addMonths() falls back to the last day of a shorter month, so November 30 leads to the end of
// February. Today is used if the result is no valid date.
QString deadlineFromNow(const QDateTime &now)
{
    const QDate later = now.date().addMonths(3);
    return DayKey::key(later.isValid() ? later : now.date());
}

} // namespace ink::DeskFigures
