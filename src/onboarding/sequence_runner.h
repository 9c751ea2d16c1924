#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace ink {

// Runs the timed steps of a page's sequence (reveals, demos) on the monotonic
// clock, each a given time after the sequence started. Made a child of the
// widget that owns the sequence, it stops with that widget: no step of a page
// that is gone ever runs.
class SequenceRunner : public QObject
{
    Q_OBJECT
public:
    // The sequence starts now.
    explicit SequenceRunner(QObject *owner);
    ~SequenceRunner() override;

    // Runs `step` `ms` milliseconds after the start; at once (on the event
    // loop) when that moment has passed.
    void at(qint64 ms, std::function<void()> step);
    // Runs `step` `ms` milliseconds after the moment the step now running was
    // due (after now outside a step), so a chain of steps keeps its own time
    // line however late each of them runs.
    void after(qint64 ms, std::function<void()> step);
    // Starts the count again from now (from its own due moment when a step
    // calls it, as a loop does); steps already asked for keep their times.
    void restart();
    // Drops every step still to come.
    void cancel();
    // The count of steps still to come.
    int pending() const { return int(pending_.size()); }

    // Runs at once, in time order, every step of every live runner whose time
    // has come on the monotonic clock, with the steps those steps ask for in
    // turn. Tests move the clock and call this instead of waiting.
    static void runDue();

private:
    struct Step
    {
        qint64 dueMs;
        std::function<void()> run;
    };

    void run(quint64 id);
    qint64 base() const;

    qint64 startMs_;
    std::map<quint64, Step> pending_;
    quint64 nextId_ = 0;
    std::optional<qint64> runningDueMs_;
};

} // namespace ink
