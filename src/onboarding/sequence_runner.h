#pragma once

#include <QObject>
#include <functional>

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

    // Runs `step` `ms` milliseconds after the start; at once (on the event
    // loop) when that moment has passed.
    void at(qint64 ms, std::function<void()> step);
    // Starts the count again from now; steps already asked for keep their times.
    void restart();

private:
    qint64 startMs_;
};

} // namespace ink
