/*
 * Runs the part of a frame that the effects share, then hands over to the current mode. Each frame
 * goes through begin(), which takes in settings, geometry and pending keys and returns the times
 * and typing speed; frame() then draws, while frameUnseen() only moves the lit modes. The mailbox
 * supplies keys, caret and text span, and also holds the key times from which the speed is
 * counted.
 */
#include "feedback/fx_sim.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "feedback/sensory_fx.h"
#include "model/fx_settings.h"
#include "platform/clock.h"

namespace ink {

namespace {

double nonNegative(double v)
{
    return v >= 0 ? v : 0;  // NaN too
}

}  // namespace

FXSim::FXSim(SensoryFX &mailbox, Random random, Clock clock)
    : mailbox_(mailbox)
    , random_(random ? std::move(random) : Random([] { return QRandomGenerator::global()->generateDouble(); }))
    , clock_(clock ? std::move(clock) : Clock([] { return double(ink::Clock::nowMs()) / 1000; }))
{
}

double FXSim::effectAmount() const
{
    return std::clamp(amount, 0.4, 1.8);
}

// The order matters: measure() and key() subtract the origin, key() dispatches on the mode, and
// speed() comes last so that keys taken in this frame already count.
FXSim::Moment FXSim::begin(const FXSettings &fx, QPointF at, QSizeF size)
{
    const double time = now();
    origin = at;
    // Another device may have stored anything: only a positive finite amount counts.
    amount = std::isfinite(fx.amount) && fx.amount > 0 ? fx.amount : 1.0;
    margins = fx.margins;
    if (fx.mode != mode) {
        reset(fx.mode);
        t0 = time;
        idleSince = time;
    }
    measure(size);
    for (const QString &k : mailbox_.takePending())
        key(k);
    return {time - t0, speed(), time - idleSince};
}

bool FXSim::lit() const
{
    return mode == QLatin1String("halloween") || mode == QLatin1String("christmas");
}

void FXSim::frame(FXCanvas &canvas, const FXSettings &fx, QPointF at, QSizeF size, bool calm)
{
    const auto [t, sp, idle] = begin(fx, at, size);
    if (mode == QLatin1String("bubbles")) {
        drawBubbles(canvas, t, idle, calm);
    } else if (mode == QLatin1String("garden")) {
        drawGarden(canvas, t, calm);
    } else if (mode == QLatin1String("fairies")) {
        drawFairies(canvas, t, sp, calm);
        drawSparkles(canvas, t);
    } else if (lit()) {
        if (mode == QLatin1String("christmas"))
            drawSparkles(canvas, t);
        moveLights(t, sp, idle, calm);
        drawLights(canvas, t, sp, calm);
    }
}

int FXSim::pulsesPerFrame(const QString &mode)
{
    return mode == QLatin1String("christmas") ? 2 : 1;
}

void FXSim::frameUnseen(const FXSettings &fx, QPointF at, QSizeF size, bool calm)
{
    const Moment moment = begin(fx, at, size);
    if (lit())
        moveLights(moment.t, moment.sp, moment.idle, calm);
}

// Leaves t0 and idleSince alone; begin() restarts them after calling this.
void FXSim::reset(const QString &newMode)
{
    mode = newMode;
    parts.clear();
    fairies.clear();
    bats.clear();
    vines.reset();
    lights.reset();
    grow = 40;
    gust = 0;
    chase = 0;
    words = 0;
    dim = 0;
    star = 0;
}

void FXSim::measure(QSizeF size)
{
    if (size.width() != W || size.height() != H) {
        W = size.width();
        H = size.height();
        // Vines and bulbs store positions, which no longer fit once the size changes.
        vines.reset();
        lights.reset();
    }
    if (const auto &span = mailbox_.textSpan) {
        textL = span->first - origin.x();
        textR = span->second - origin.x();
    } else {
        // With no known span the text is taken to fill the middle: a width of 1000 gives 200 to
        // 800, widened below to 190 and 810, so both gutters are 190.
        textL = 0.2 * W;
        textR = 0.8 * W;
    }
    textL -= 10;
    textR += 10;
    gutL = nonNegative(textL);
    gutR = nonNegative(W - textR);
}

double FXSim::inMargin(double side)
{
    // Without a left gutter this still yields 6 to 12, never a reversed range.
    if (side < 0)
        return U(6, std::max(12.0, gutL - 6));
    const double lo = std::min(textR + 6, W - 12);
    return U(lo, std::max(lo, W - 6));
}

double FXSim::speed()
{
    const double time = now();
    QList<double> &times = mailbox_.keyTimes;
    // Trims the mailbox's own list to the last 4 seconds. Sixteen keys left give 0.5; 32 or more,
    // eight a second, give 1.
    times.removeIf([time](double at) { return time - at > 4; });
    return std::min(double(times.size()) / 32, 1.0);
}

std::optional<QPointF> FXSim::localCaret() const
{
    if (!mailbox_.caret)
        return std::nullopt;
    return *mailbox_.caret - origin;
}

void FXSim::key(const QString &k)
{
    const double time = now();
    mailbox_.keyTimes.append(time);
    idleSince = time;
    const std::optional<QPointF> caret = localCaret();
    if (mode == QLatin1String("bubbles"))
        keyBubbles(k, caret);
    else if (mode == QLatin1String("garden"))
        keyGarden(k);
    else if (mode == QLatin1String("fairies"))
        keyFairies(k);
    else if (lit())
        keyLights(k);
}

}  // namespace ink
