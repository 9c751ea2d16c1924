#pragma once

#include <QList>

#include "typewriter/kr_motion.h"

namespace ink {

// One step of a keyframe track: where the value goes, how, and in how long.
struct KRKeyframe {
    enum class Kind {
        linear,  // evenly
        cubic,   // a smooth curve through the keyframes, speeds chosen automatically
        spring,  // a spring without bounce that settles on the value at the step's end
        hold,    // at the value at once, and stays there for the step
    };
    Kind kind = Kind::linear;
    double to = 0;
    double seconds = 0;
};

// One animated number of a drawn piece. Each start runs its keyframes from
// the value shown at that moment, so a strike that comes before the last one
// ended picks the motion up from where it is. Times are in seconds on any one
// clock the owner keeps to.
class KRTrack
{
public:
    explicit KRTrack(double rest = 0) : from_(rest), rest_(rest) {}

    void play(const QList<KRKeyframe> &keys, double now);
    // One step to `to` along a timing curve.
    void moveTo(double to, const KRMotion &motion, double now);
    void jumpTo(double to);

    double value(double now) const;
    bool moving(double now) const;
    // Where the track ends up.
    double target() const;

private:
    double cubicAt(int index, double u) const;

    QList<KRKeyframe> keys_;
    QList<double> velocity_;  // per knot, for the cubic steps
    KRMotion motion_;
    bool useMotion_ = false;
    double from_;
    double rest_;
    double start_ = 0;
};

}  // namespace ink
