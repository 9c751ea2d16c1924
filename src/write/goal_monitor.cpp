/*
 * Compares successive values of the counter's metric and rewards the one that crosses its goal.
 * poll keeps the last value and its novel as the baseline and hands each change within one novel
 * to goalCheck, which relies on the saved goalDone map to count a key only once.
 */
#include "write/goal_monitor.h"

#include "companion/rewards.h"
#include "model/saturating.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "store/store.h"
#include "editor/write_controller.h"

namespace ink {

GoalMonitor::GoalMonitor(Store &store, QObject *parent) : QObject(parent), store_(store)
{
    connect(&store_, &Store::libraryChanged, this, &GoalMonitor::poll);
    // A library read anew starts a new run of values: nothing is compared with
    // what was counted before it arrived.
    connect(&store_, &Store::loaded, this, [this] {
        last_.reset();
        poll();
    });
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &GoalMonitor::poll);
    timer_.start();
    // Sets the first baseline, so a goal already met at the start is not celebrated.
    poll();
}

const QStringList &GoalMonitor::cheers()
{
    static const QStringList lines{QStringLiteral("Goal smashed!"), QStringLiteral("You did it! Snack time."),
                                   QStringLiteral("Goal reached. I'm so proud of us.")};
    return lines;
}

void GoalMonitor::poll()
{
    if (store_.isLoading())
        return;
    const WMetric now = store_.writeCounterMetric();
    const std::optional<QString> project = store_.settings().ui.pid;
    if (last_ && *last_ == now && lastProject_ == project)
        return;
    const std::optional<WMetric> old = last_;
    const bool sameProject = lastProject_ == project;
    // Kept before the check: its writes signal at once and come back here.
    last_ = now;
    lastProject_ = project;
    // After a switch of novel the new value only becomes the baseline: moving from 400 words to a
    // novel with 900 crosses no goal of 500.
    if (old && sameProject)
        goalCheck(store_, *old, now);
}

void GoalMonitor::goalCheck(Store &store, const WMetric &old, const WMetric &now)
{
    if (old.key != now.key || now.key.isEmpty())
        return;
    // Both values are held against the new goal: 480 to 510 crosses 500, but lowering the goal to
    // 400 at 450 words crosses nothing.
    if (!(old.v < now.goal && now.v >= now.goal))
        return;
    if (store.settings().stats.goalDone.contains(now.key))
        return;
    Settings settings = store.settings();
    // Marked and saved before the celebration; falling below the goal and climbing again under the
    // same key then stops at the check above.
    settings.stats.goalDone.insert(now.key, 1);
    settings.stats.goalHits = saturatingAdd(settings.stats.goalHits, 1);
    store.setSettings(settings);
    WriteController &hub = WriteController::shared();
    hub.setConfettiAt(Clock::now());
    hub.say(cheers().at(int(RandomSource::below(cheers().size()))), cheerSeconds);
    Rewards::check(store, false);
}

} // namespace ink
