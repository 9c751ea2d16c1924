#include "typewriter/kr_frame_clock.h"

#include "platform/app_presence.h"
#include "platform/clock.h"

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
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &KRFrameClock::tick);
    connect(&AppPresence::shared(), &AppPresence::activeChanged, this, &KRFrameClock::follow);
}

void KRFrameClock::run(QObject *owner, std::function<bool()> frame)
{
    for (Client &client : clients_) {
        if (client.owner == owner) {
            client.frame = std::move(frame);
            return;
        }
    }
    clients_.append({owner, std::move(frame)});
    follow();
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
    clients_.removeIf([&](const Client &c) { return !c.owner || resting.contains(c.owner.data()); });
    follow();
}

void KRFrameClock::follow()
{
    AppPresence::shared().runWhileActive(timer_, !clients_.isEmpty());
}

}  // namespace ink
