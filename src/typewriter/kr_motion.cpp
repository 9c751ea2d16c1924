/*
 * Turns elapsed time into the share of a movement that is done. The ends and even motion are
 * settled directly; a curve is solved for the parameter whose x is the elapsed share, and its y
 * there is the result.
 */
#include "typewriter/kr_motion.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

double bezier(double a, double b, double t)
{
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t)
{
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

}  // namespace

double KRMotion::progress(double elapsed) const
{
    if (kind == Kind::jump || seconds <= 0 || elapsed >= seconds)
        return 1;
    if (elapsed <= 0)
        return 0;
    const double x = elapsed / seconds;
    if (kind == Kind::linear)
        return x;
    // Find the curve's parameter for this x (Newton, then halving as a net),
    // and read its y.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double slope = bezierSlope(x1, x2, t);
        // Dividing by a nearly flat slope would throw the step far off; the halving below then
        // takes over if x is not yet met.
        if (std::abs(slope) < 1e-6)
            break;
        t = std::clamp(t - (bezier(x1, x2, t) - x) / slope, 0.0, 1.0);
    }
    if (std::abs(bezier(x1, x2, t) - x) > 1e-5) {
        double lo = 0, hi = 1;
        // Halving relies on x not falling as t grows, which holds while x1 and x2 lie within 0 to
        // 1.
        for (int i = 0; i < 40; ++i) {
            t = (lo + hi) / 2;
            (bezier(x1, x2, t) < x ? lo : hi) = t;
        }
    }
    return bezier(y1, y2, t);
}

}  // namespace ink
