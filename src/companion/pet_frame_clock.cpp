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

void PetFrameClock::add(QWidget *canvas, Lively lively)
{
    const auto known = std::find_if(canvases_.begin(), canvases_.end(),
                                    [canvas](const Canvas &c) { return c.widget == canvas; });
    if (known == canvases_.end())
        canvases_.append({canvas, std::move(lively)});
    pace();
    follow();
}

void PetFrameClock::remove(QWidget *canvas)
{
    canvases_.removeIf([canvas](const Canvas &c) { return !c.widget || c.widget == canvas; });
    follow();
}

void PetFrameClock::follow()
{
    if (!timer_.isActive())
        frameMs_ = Clock::nowMs();
    AppPresence::shared().runWhileActive(timer_, !canvases_.isEmpty());
}

void PetFrameClock::pace()
{
    const bool quick = std::any_of(canvases_.cbegin(), canvases_.cend(),
                                   [](const Canvas &c) { return !c.lively || c.lively(); });
    const int wanted = quick ? intervalMs : idleIntervalMs;
    if (timer_.interval() != wanted)
        timer_.setInterval(wanted);
}

void PetFrameClock::tick()
{
    canvases_.removeIf([](const Canvas &c) { return !c.widget; });
    if (canvases_.isEmpty()) {
        timer_.stop();
        return;
    }
    frameMs_ = Clock::nowMs();
    for (const Canvas &canvas : std::as_const(canvases_))
        canvas.widget->update();
    pace();
}

} // namespace ink
