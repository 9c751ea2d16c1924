#pragma once

namespace ink {

// How a drawn value moves to a new target: at once, evenly, or along a timing
// curve given by its two control points (the curve runs from (0, 0) to (1, 1)).
struct KRMotion {
    enum class Kind { jump, linear, curve };
    Kind kind = Kind::jump;
    double seconds = 0;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    static KRMotion jump() { return {}; }
    static KRMotion linear(double seconds) { return {Kind::linear, seconds}; }
    static KRMotion curve(double x1, double y1, double x2, double y2, double seconds)
    {
        return {Kind::curve, seconds, x1, y1, x2, y2};
    }

    // The share of the way covered `elapsed` seconds after the start, 0 to 1.
    double progress(double elapsed) const;

    bool operator==(const KRMotion &) const = default;
};

}  // namespace ink
