/*
 * Keeps a list of owners with their step functions and calls each one per pulse of the shared
 * frame pulse. Adding an entry, finishing a tick and a change of the application's activity all
 * lead to follow, which alone starts or stops listening.
 */
#include "typewriter/kr_frame_clock.h"

#include "platform/app_presence.h"
#include "platform/clock.h"
#include "platform/frame_pulse.h"

namespace ink {

KRFrameClock &KRFrameClock::shared()
{
    static KRFrameClock clock;
    return clock;
}

double KRFrameClock::now()
{
    return double(Clock::nowMs()) / 1000.0;
}

KRFrameClock::KRFrameClock()
{
    connect(&AppPresence::shared(), &AppPresence::activeChanged, this, &KRFrameClock::follow);
}

void KRFrameClock::run(QObject *owner, std::function<bool()> frame)
{
    // Replacing a step leaves the list's length unchanged, so the pulse needs no new decision.
    for (Client &client : clients_) {
        if (client.owner == owner) {
            client.frame = std::move(frame);
            return;
        }
    }
    clients_.append({owner, std::move(frame)});
    follow();
}

void KRFrameClock::runShowing(QObject *owner, std::function<bool()> frame)
{
    run(owner, frame);
    // The step's answer is ignored here. Its entry stays in the list for when frames resume.
    if (!isRunning())
        frame();
}

void KRFrameClock::tick()
{
    // A step may ask for frames again: walk a copy.
    const QList<Client> due = clients_;
    QList<QObject *> resting;
    for (const Client &client : due) {
        if (!client.owner || !client.frame())
            resting.append(client.owner.data());
    }
    // Removal goes by owner, so a step that calls `run` for its own owner and then returns false
    // still drops out.
    clients_.removeIf([&](const Client &c) { return !c.owner || resting.contains(c.owner.data()); });
    follow();
    emit framed();
}

bool KRFrameClock::isRunning() const
{
    return FramePulse::shared().hears(this);
}

void KRFrameClock::follow()
{
    if (!clients_.isEmpty() && AppPresence::shared().active())
        FramePulse::shared().listen(this, [this] { tick(); });
    else
        FramePulse::shared().stop(this);
    // Signals only a real change, however often this is called.
    if (isRunning() != running_) {
        running_ = isRunning();
        emit runningChanged(running_);
    }
}

}  // namespace ink
