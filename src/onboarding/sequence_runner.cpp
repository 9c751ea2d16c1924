#include "onboarding/sequence_runner.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/monotonic_clock.h"

namespace ink {

namespace {

// Every runner alive, for `runDue`; runners live on the main thread only.
std::vector<SequenceRunner *> &liveRunners()
{
    static std::vector<SequenceRunner *> runners;
    return runners;
}

} // namespace

SequenceRunner::SequenceRunner(QObject *owner)
    : QObject(owner), startMs_(MonotonicClock::nowMs())
{
    liveRunners().push_back(this);
}

SequenceRunner::~SequenceRunner()
{
    std::erase(liveRunners(), this);
}

qint64 SequenceRunner::base() const
{
    return runningDueMs_.value_or(MonotonicClock::nowMs());
}

void SequenceRunner::at(qint64 ms, std::function<void()> step)
{
    const qint64 due = startMs_ + ms;
    const quint64 id = nextId_++;
    pending_.emplace(id, Step{due, std::move(step)});
    const qint64 wait = std::max<qint64>(0, due - MonotonicClock::nowMs());
    // The runner is the timer's context: deleting it (with its owner) drops the
    // step. A step that `runDue` or `cancel` took first is no longer pending.
    QTimer::singleShot(int(std::min<qint64>(wait, std::numeric_limits<int>::max())), Qt::PreciseTimer, this,
                       [this, id] { run(id); });
}

void SequenceRunner::after(qint64 ms, std::function<void()> step)
{
    at(base() + ms - startMs_, std::move(step));
}

void SequenceRunner::restart()
{
    startMs_ = base();
}

void SequenceRunner::cancel()
{
    pending_.clear();
}

void SequenceRunner::run(quint64 id)
{
    const auto found = pending_.find(id);
    if (found == pending_.end())
        return;
    Step step = std::move(found->second);
    pending_.erase(found);
    runningDueMs_ = step.dueMs;
    // The step may delete this runner (with the view that owns it): nothing of
    // it is touched afterwards unless it is still alive.
    QPointer<SequenceRunner> alive(this);
    step.run();
    if (alive)
        runningDueMs_.reset();
}

void SequenceRunner::runDue()
{
    for (;;) {
        const qint64 now = MonotonicClock::nowMs();
        SequenceRunner *first = nullptr;
        std::pair<qint64, quint64> earliest{std::numeric_limits<qint64>::max(), 0};
        for (SequenceRunner *runner : liveRunners()) {
            for (const auto &[id, step] : runner->pending_) {
                if (step.dueMs <= now && std::pair(step.dueMs, id) < earliest) {
                    earliest = {step.dueMs, id};
                    first = runner;
                }
            }
        }
        if (!first)
            return;
        first->run(earliest.second);
    }
}

} // namespace ink
