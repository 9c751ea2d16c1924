#pragma once

namespace ink {

// How far one key cap is down, 0 at rest to 1 fully pressed: it goes down
// evenly in 25 ms and springs back (response 0.18 s, damping 0.45), passing
// its rest a little before it settles. Each change starts from where it is.
class KRKeyPress
{
public:
    static constexpr double downSeconds = 0.025;
    static constexpr double response = 0.18;
    static constexpr double damping = 0.45;

    void set(bool down, double now);
    double value(double now) const;
    bool moving(double now) const;
    bool down() const { return down_; }

private:
    bool down_ = false;
    double from_ = 0;
    double start_ = -1;
};

}  // namespace ink
