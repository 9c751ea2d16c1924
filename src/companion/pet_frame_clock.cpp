#include "companion/pet_frame_clock.h"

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
}

void PetFrameClock::add(QWidget *canvas)
{
    if (!canvases_.contains(canvas))
        canvases_.append(canvas);
    if (!timer_.isActive())
        timer_.start();
}

void PetFrameClock::remove(QWidget *canvas)
{
    canvases_.removeAll(canvas);
    canvases_.removeAll(nullptr);
    if (canvases_.isEmpty())
        timer_.stop();
}

void PetFrameClock::tick()
{
    canvases_.removeAll(nullptr);
    if (canvases_.isEmpty()) {
        timer_.stop();
        return;
    }
    for (const QPointer<QWidget> &canvas : std::as_const(canvases_))
        canvas->update();
}

} // namespace ink
