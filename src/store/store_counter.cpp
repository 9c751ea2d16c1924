/*
 * Works out a count, a goal, a label and a key for the metric chosen in the settings, always for
 * the novel that is open. Nothing is stored or changed: the figures are read from the library at
 * each call. The key of a named metric ends in the id it was counted for, so it changes when
 * another session, scene, chapter or novel is counted. A metric that no branch matches falls
 * through to today's words.
 */
#include "store/store.h"

#include "model/day_key.h"
#include "model/saturating.h"
#include "platform/clock.h"

namespace ink {

namespace {

qint64 goalNamed(const CounterSettings &counter, const QString &name, qint64 fallback)
{
    // The fallback stands in only for a missing entry; a stored goal of 0 is returned as 0.
    const auto found = counter.goals.constFind(name);
    return found == counter.goals.cend() ? fallback : *found;
}

} // namespace

WMetric Store::writeCounterMetric() const
{
    const Project *project = currentProject();
    if (!project)
        return {0, 1, QStringLiteral("Today"), QString()};
    const Settings &s = m_library.settings;
    const QString &metric = s.counter.metric;
    const QString sid = s.ui.sid.value_or(QString());
    if (metric == QLatin1String("session")) {
        const qint64 total = project->totalWords();
        // A novel without a recorded start counts from its present total and shows 0. Cutting
        // below the start also shows 0: 1000 words against a start of 1200 gives -200, raised to
        // 0.
        const qint64 start = m_sessionStart.value(project->id, total);
        return {std::max<qint64>(0, total - start), goalNamed(s.counter, metric, 500), QStringLiteral("This session"),
                QStringLiteral("session:") + m_sessionId};
    }
    if (metric == QLatin1String("scene")) {
        const auto scene = project->scene(s.ui.sid);
        return {scene ? scene->words : 0, goalNamed(s.counter, metric, 1500), QStringLiteral("This scene"),
                QStringLiteral("scene:") + sid};
    }
    if (metric == QLatin1String("chapter")) {
        const auto chapter = s.ui.sid ? project->chapterOf(sid) : std::nullopt;
        qint64 words = 0;
        if (chapter) {
            for (const Scene &scene : chapter->scenes)
                words = saturatingAdd(words, scene.words);
        }
        return {words, goalNamed(s.counter, metric, 4000), QStringLiteral("This chapter"),
                QStringLiteral("chapter:") + (chapter ? chapter->id : QString())};
    }
    if (metric == QLatin1String("book"))
        return {project->totalWords(), project->target, QStringLiteral("Whole book"),
                QStringLiteral("book:") + project->id};
    const QString today = DayKey::key(Clock::now());
    return {dayWords(today), s.dailyGoal, QStringLiteral("Today"), QStringLiteral("today:") + today};
}

} // namespace ink
