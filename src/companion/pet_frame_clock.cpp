#include "companion/pet_frame_clock.h"

#include "platform/app_presence.h"
#include "platform/clock.h"

namespace ink {

PetFrameClock &PetFrameClock::shared()
{
    static PetFrameClock clock;
    return clock;
}

PetFrameClock::PetFrameClock()
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PetFrameClock::tick);
    connect(&AppPresence::shared(), &AppPresence::activeChanged, this, &PetFrameClock::follow);
}

void PetFrameClock::add(QWidget *canvas)
{
    if (!canvases_.contains(canvas))
        canvases_.append(canvas);
    follow();
}

void PetFrameClock::remove(QWidget *canvas)
{
    canvases_.removeAll(canvas);
    canvases_.removeAll(nullptr);
    follow();
}

void PetFrameClock::follow()
{
    if (!timer_.isActive())
        frameMs_ = Clock::nowMs();
    AppPresence::shared().runWhileActive(timer_, !canvases_.isEmpty());
}

void PetFrameClock::tick()
{
    canvases_.removeAll(nullptr);
    if (canvases_.isEmpty()) {
        timer_.stop();
        return;
    }
    frameMs_ = Clock::nowMs();
    for (const QPointer<QWidget> &canvas : std::as_const(canvases_))
        canvas->update();
}

} // namespace ink
