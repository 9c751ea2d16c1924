/*
 * Turns typed text into a goal and keeps it where the counter's metric points. parse filters and
 * checks the text, current reads the goal in force, and store writes only when the two differ.
 * current and store have to branch on the metric alike, or the comparison would look at another
 * place than the write.
 */
#include "write/counter_goal.h"

#include "model/writing_rules.h"
#include "store/store.h"
#include "theme/graphemes.h"

#include <cmath>

namespace ink {

namespace {

bool isNumeric(const QString &grapheme)
{
    // Decoding to UCS-4 keeps digits stored as surrogate pairs whole. The first code point decides
    // for the entire grapheme.
    const char32_t first = grapheme.isEmpty() ? 0 : grapheme.toUcs4().value(0);
    return QChar::isNumber(first);
}

} // namespace

std::optional<qint64> CounterGoal::parse(const QString &text)
{
    QString kept;
    for (const QString &grapheme : graphemes(text)) {
        if (isNumeric(grapheme))
            kept += grapheme;
    }
    if (kept.isEmpty())
        return std::nullopt;
    // "1,200 words" arrives here as "1200" and passes, while "2½" is refused outright instead of
    // being read as 2.
    for (const QChar c : kept) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const WritingRules::TypedGoal typed = WritingRules::goalFromDigits(kept);
    if (typed.refused || typed.goal < 1)
        return std::nullopt;
    return typed.goal;
}

qint64 CounterGoal::current(const Store &store)
{
    const Settings &s = store.settings();
    const QString &metric = s.counter.metric;
    if (metric == QLatin1String("today"))
        return s.dailyGoal;
    if (metric == QLatin1String("book")) {
        const Project *project = store.currentProject();
        return project ? project->target : 80000;
    }
    return s.counter.goals.value(metric, 500);
}

QString CounterGoal::label(const QString &metric)
{
    if (metric == QLatin1String("today"))
        return QStringLiteral("Goal for each day");
    if (metric == QLatin1String("book"))
        return QStringLiteral("Goal for the whole book");
    return QStringLiteral("Goal for each ") + metric;
}

void CounterGoal::store(Store &store, const QString &text)
{
    const std::optional<qint64> n = parse(text);
    if (!n || *n == current(store))
        return;
    Settings settings = store.settings();
    const QString metric = settings.counter.metric;
    if (metric == QLatin1String("today")) {
        settings.dailyGoal = *n;
    } else if (metric == QLatin1String("book")) {
        // The target belongs to the novel, so it goes through edit; the settings copy is unchanged
        // and need not be saved.
        store.edit([n](Project &project) { project.target = *n; });
        return;
    } else {
        settings.counter.goals.insert(metric, *n);
    }
    store.setSettings(settings);
}

double CounterGoal::snap(double value)
{
    // For example 0.97 / 0.05 is about 19.4, which rounds to 19 and gives 0.95.
    return std::round(value / 0.05) * 0.05;
}

} // namespace ink
