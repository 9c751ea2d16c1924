#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/frame_pulse.h"

namespace ink {

// The one display-frame clock every moving piece of the typewriter steps on,
// beating with the application's frame pulse. It runs only while something
// moves: a piece asks for frames with `run` and drops out when its step says
// it has come to rest. While the application is inactive the pieces wait
// where they are, and go on when it is back.
class KRFrameClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = FramePulse::intervalMs;

    static KRFrameClock &shared();
    // Seconds on the clock the pieces animate by (the application's clock, so
    // that tests can move it).
    static double now();

    // Calls `frame` once a frame while it returns true and `owner` exists.
    // An owner already running keeps one entry, with the newest step.
    void run(QObject *owner, std::function<bool()> frame);
    // `run` for a piece that repaints what changed in its steps: a change
    // shows at the next frame, with whatever else moves then, and not in a
    // repaint of its own. While the clock waits (the application inactive),
    // the step runs at once, so that the change still shows.
    void runShowing(QObject *owner, std::function<bool()> frame);
    bool isRunning() const;

signals:
    // The clock started or came to rest.
    void runningChanged(bool running);
    // The pieces took a frame's step.
    void framed();

private:
    KRFrameClock();
    void tick();
    void follow();

    struct Client {
        QPointer<QObject> owner;
        std::function<bool()> frame;
    };
    QList<Client> clients_;
    bool running_ = false;
};

}  // namespace ink
