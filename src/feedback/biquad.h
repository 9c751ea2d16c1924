#pragma once

namespace ink {

// The two-pole filter of every recipe, in direct form I, with the coefficient
// formulas of the usual web-audio biquad: a plain quality for the band-pass,
// a resonance in decibels for the low- and high-pass.
class Biquad
{
public:
    enum class Kind { bandpass, lowpass, highpass };

    // Replaces the coefficients only: the filter's memory carries on.
    void set(Kind kind, double frequency, double qualityOrResonance, double sampleRate);
    double process(double x);

private:
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace ink
