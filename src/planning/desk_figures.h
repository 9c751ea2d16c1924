#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "model/project.h"

namespace ink {

// What the desk shows of a novel, worked out from the novel and the time
// alone: the pace its deadline asks for, the statistic tiles, the scenes by
// status and the last fourteen days.
namespace DeskFigures {

// The pace line; none without a readable deadline.
std::optional<QString> paceText(const Project &project, const QDateTime &now);

struct Tile {
    QString value;
    QString caption;
    bool operator==(const Tile &) const = default;
};
// Words, pages; percent of the goal, today with the streak.
QList<Tile> tiles(const Project &project, const QDateTime &now);
// "%.1f" below 10 and "%.0f" from 10 on, of the unrounded share, capped at 100.
QString percentText(qint64 total, qint64 target);
// Manuscript pages of 250 words, the last one begun counting.
qint64 pages(qint64 total);
// The words logged on a day; a missing or negative entry is 0.
qint64 wordsOn(const Project &project, const QDate &day);

struct StatusCount {
    QString status;
    qint64 count;
};
// The five statuses in order with their scene counts (exact, case-sensitive).
QList<StatusCount> statusCounts(const Project &project);
// The number of scenes, at least 1.
qint64 statusBase(const Project &project);
// "Drafted 12".
QString statusLegend(const StatusCount &count);

struct ChartDay {
    QDate date;
    qint64 words;
};
// The last fourteen days, oldest first, today last.
QList<ChartDay> chartDays(const Project &project, const QDateTime &now);
// The value that fills the plot: the largest day, the goal and 100.
double chartTop(const QList<ChartDay> &days, qint64 goal);
// A bar's height in design units (plot 94): at least 2 with words, 1.5 without.
double barHeight(qint64 words, double top);
// The goal line's y in design units.
double goalY(qint64 goal, double top);
// "Mar 3", in English whatever the user's language.
QString shortDay(const QDate &date);
// The accessible value: every day as "Mar 3: 1,250", oldest first.
QString chartDescription(const QList<ChartDay> &days);
// A day's hover text in the user's locale: "Tue, Mar 3, 2026: 1,250 words".
QString chartHelp(const ChartDay &day);

// The deadline "Set a deadline" proposes: three calendar months on, as a day key.
QString deadlineFromNow(const QDateTime &now);

} // namespace DeskFigures

} // namespace ink
