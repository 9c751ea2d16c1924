/*
 * Runs one number through timed steps and tells its value at a given time. play() and moveTo()
 * record the value shown, the time and the steps; value() works out the rest from the time passed
 * in, so nothing has to be ticked. play() goes by each step's own kind, while moveTo() makes a
 * single step driven by a KRMotion, and useMotion_ tells value() which applies.
 */
#include "typewriter/kr_track.h"

#include <cmath>
#include <numbers>

namespace ink {

namespace {

// A spring of half a second's response without bounce, scaled so that it
// arrives at the end of its step.
double springProgress(double u, double seconds)
{
    const double omega = 2 * std::numbers::pi / 0.5;
    const auto curve = [omega](double t) { return 1 - (1 + omega * t) * std::exp(-omega * t); };
    // After 0.5 s the bare curve stands at about 0.986; dividing by that makes it end at exactly
    // 1.
    const double whole = curve(seconds);
    return whole > 0 ? curve(u * seconds) / whole : u;
}

}  // namespace

void KRTrack::play(const QList<KRKeyframe> &keys, double now)
{
    // Read before the start and the steps are replaced, since value() depends on both.
    from_ = value(now);
    start_ = now;
    keys_ = keys;
    useMotion_ = false;
    // Knot speeds: zero at both ends and where the track turns back, else the
    // mean of the slopes on either side.
    QList<double> values{from_};
    QList<double> times{0};
    for (const KRKeyframe &k : keys) {
        values.append(k.to);
        times.append(times.last() + k.seconds);
    }
    velocity_ = QList<double>(values.size(), 0.0);
    for (qsizetype i = 1; i + 1 < values.size(); ++i) {
        const double before = values[i] - values[i - 1];
        const double after = values[i + 1] - values[i];
        // A product of zero or less means a turn or a flat stretch, where the speed stays 0.
        // Rising 4 and then 2 in steps of 0.1 s gives slopes 40 and 20, so 30 at the knot.
        if (before * after <= 0)
            continue;
        const double dtBefore = times[i] - times[i - 1];
        const double dtAfter = times[i + 1] - times[i];
        if (dtBefore > 0 && dtAfter > 0)
            velocity_[i] = (before / dtBefore + after / dtAfter) / 2;
    }
}

void KRTrack::moveTo(double to, const KRMotion &motion, double now)
{
    from_ = value(now);
    start_ = now;
    // A jump is a step of no length, which value() passes over at once.
    keys_ = {{KRKeyframe::Kind::linear, to, motion.kind == KRMotion::Kind::jump ? 0 : motion.seconds}};
    motion_ = motion;
    useMotion_ = true;
}

void KRTrack::jumpTo(double to)
{
    keys_.clear();
    from_ = to;
}

double KRTrack::target() const
{
    return keys_.isEmpty() ? from_ : keys_.last().to;
}

bool KRTrack::moving(double now) const
{
    double total = 0;
    for (const KRKeyframe &k : keys_)
        total += k.seconds;
    return !keys_.isEmpty() && now - start_ < total - 1e-9;
}

double KRTrack::cubicAt(int index, double u) const
{
    const double p0 = index == 0 ? from_ : keys_[index - 1].to;
    const double p1 = keys_[index].to;
    const double dt = keys_[index].seconds;
    // Speeds are per second; times the step's length they fit `u`, which runs from 0 to 1.
    const double m0 = velocity_.value(index) * dt;
    const double m1 = velocity_.value(index + 1) * dt;
    const double u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

double KRTrack::value(double now) const
{
    if (keys_.isEmpty())
        return from_;
    double t = now - start_;
    double before = from_;
    for (int i = 0; i < keys_.size(); ++i) {
        const KRKeyframe &k = keys_[i];
        // Finished steps are taken off `t` one by one: with two steps of 0.06 s, 0.08 s in is 0.02
        // s into the second. A step of no length is passed without dividing by it.
        if (t < k.seconds) {
            const double u = std::max(0.0, t / k.seconds);
            switch (useMotion_ ? KRKeyframe::Kind::linear : k.kind) {
            case KRKeyframe::Kind::linear:
                return before + (k.to - before) * (useMotion_ ? motion_.progress(t) : u);
            case KRKeyframe::Kind::cubic:
                return cubicAt(i, u);
            case KRKeyframe::Kind::spring:
                return before + (k.to - before) * springProgress(u, k.seconds);
            case KRKeyframe::Kind::hold:
                return k.to;
            }
        }
        t -= k.seconds;
        before = k.to;
    }
    return keys_.last().to;
}

}  // namespace ink
