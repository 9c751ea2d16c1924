#include "companion/pet_frame_clock.h"

#include "platform/app_presence.h"
#include "platform/clock.h"

#include <cmath>
#include <limits>

namespace ink {

namespace {

// The figure whose breathing moves a fifth of a pixel a frame at the idle rate.
constexpr int fullRateSide = 86;

} // namespace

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

int PetFrameClock::idleTicksFor(int side)
{
    return std::max(1, int(std::lround(double(fullRateSide) / std::max(side, 1))));
}

qint64 PetFrameClock::frameFor(const Canvas &canvas) const
{
    if (canvas.quick())
        return frameMs_;
    auto onTick = [](qint64 ms) { return std::llround(double(ms) / idleIntervalMs) * idleIntervalMs; };
    // A tick the event loop held up (a long paint, a busy machine) stands for
    // the tick it was due at: rounded on, it would show the frame after, and
    // the next tick would draw that pose a second time.
    const qint64 due = onTick(canvas.frameMs) + qint64(canvas.idleTicks) * idleIntervalMs;
    if (canvas.frameMs > 0 && frameMs_ >= due && frameMs_ - due < idleIntervalMs)
        return due;
    return onTick(pacedFrom_) + onTick(frameMs_ - pacedFrom_);
}

qint64 PetFrameClock::frameMs(const QWidget *canvas) const
{
    for (const Canvas &c : canvases_)
        if (c.widget == canvas)
            return c.frameMs;
    return frameMs_;
}

void PetFrameClock::add(QWidget *canvas, Lively lively, IdleTicks idleTicks, Redraw redraw)
{
    const auto known = std::find_if(canvases_.begin(), canvases_.end(),
                                    [canvas](const Canvas &c) { return c.widget == canvas; });
    if (known == canvases_.end()) {
        canvases_.append({canvas, std::move(lively), std::move(redraw), std::move(idleTicks)});
        Canvas &added = canvases_.back();
        added.frameMs = frameFor(added);
        added.idleTicks = added.ticksToFrame = added.ticksToNext();
    } else {
        known->ticksAfterFrame = std::move(idleTicks);
        known->idleTicks = known->ticksToNext();
        known->redraw = std::move(redraw);
    }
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
    if (!timer_.isActive()) {
        frameMs_ = pacedFrom_ = Clock::nowMs();
        for (Canvas &canvas : canvases_)
            canvas.frameMs = frameFor(canvas);
    }
    AppPresence::shared().runWhileActive(timer_, !canvases_.isEmpty());
}

void PetFrameClock::pace()
{
    const bool quick = std::any_of(canvases_.cbegin(), canvases_.cend(), [](const Canvas &c) { return c.quick(); });
    int ticks = std::numeric_limits<int>::max();
    for (const Canvas &canvas : std::as_const(canvases_))
        ticks = std::min(ticks, canvas.idleTicks);
    const int wanted = quick || canvases_.isEmpty() ? intervalMs : idleIntervalMs * ticks;
    if (timer_.interval() != wanted) {
        // Setting the interval starts a running timer anew.
        timer_.setInterval(wanted);
        pacedFrom_ = Clock::nowMs();
    }
}

void PetFrameClock::tick()
{
    canvases_.removeIf([](const Canvas &c) { return !c.widget; });
    if (canvases_.isEmpty()) {
        timer_.stop();
        return;
    }
    frameMs_ = Clock::nowMs();
    // A canvas idling slower than the clock keeps its frame until its own is due.
    const int elapsed = std::max(1, timer_.interval() / idleIntervalMs);
    for (Canvas &canvas : canvases_) {
        canvas.ticksToFrame -= elapsed;
        if (canvas.ticksToFrame > 0 && !canvas.quick())
            continue;
        canvas.frameMs = frameFor(canvas);
        canvas.idleTicks = canvas.ticksToFrame = canvas.ticksToNext();
        if (canvas.redraw)
            canvas.redraw();
        else
            canvas.widget->update();
    }
    pace();
}

} // namespace ink
