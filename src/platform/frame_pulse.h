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
// only while something listens.
class FramePulse : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 16;

    static FramePulse &shared();

    // Calls `step` on every pulse until `stop` or until `listener` is gone.
    // A listener listening already keeps its one entry, with the newest step.
    void listen(QObject *listener, std::function<void()> step);
    void stop(QObject *listener);
    bool hears(const QObject *listener) const;

private:
    FramePulse();
    void pulse();

    struct Listener {
        QPointer<QObject> object;
        std::function<void()> step;
    };
    QTimer timer_;
    QList<Listener> listeners_;
};

} // namespace ink
