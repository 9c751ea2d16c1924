#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace ink {

// The screen's frame pulse: the one timer, at 60 frames a second, that the
// moving parts of the application step on. What moves at once (a spring, the
// typewriter's carriage, the key beneath it) then changes in one pass of the
// event loop and is repainted in one pass, not once for each timer. It runs
// only while something listens, and wakes no more often than its listeners
// show something.
class FramePulse : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 16;

    static FramePulse &shared();

    // Calls `step` on every pulse until `stop` or until `listener` is gone.
    // A listener listening already keeps its one entry, with the newest step.
    void listen(QObject *listener, std::function<void()> step);
    // The same for a listener that steps on every pulse but shows only every
    // `together` pulses (a mode drawn less often): while no listener asks for
    // fewer, the timer wakes once for that many and `step` is told how many
    // pulses it stands for. Each wake costs the event loop and the system
    // more than a step that moves something unseen.
    void listen(QObject *listener, std::function<void(int pulses)> step, int together);
    void stop(QObject *listener);
    bool hears(const QObject *listener) const;
    // How many pulses each wake of the timer stands for now.
    int pulsesPerWake() const { return timer_.interval() / intervalMs; }

private:
    FramePulse();
    void pulse();
    // Wakes as seldom as every listener lets it.
    void pace();

    struct Listener {
        QPointer<QObject> object;
        std::function<void(int pulses)> step;
        int together = 1;
    };
    QTimer timer_;
    QList<Listener> listeners_;
};

} // namespace ink
