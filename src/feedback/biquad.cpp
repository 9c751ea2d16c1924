/*
 * Derives second-order filter coefficients and applies them one sample at a time, using the last
 * two inputs and outputs. Until set() is called the coefficients are zero and the output is
 * silence.
 */
#include "feedback/biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

void Biquad::set(Kind kind, double frequency, double qualityOrResonance, double sampleRate)
{
    // At half the sample rate sin(w), and with it alpha, would reach zero; at 44100 the cap is
    // 21609.
    const double f = std::min(frequency, 0.49 * sampleRate);
    const double w = 2 * std::numbers::pi * f / sampleRate;
    const double cosw = std::cos(w);
    const double sinw = std::sin(w);
    const double q = kind == Kind::bandpass ? qualityOrResonance : std::pow(10.0, qualityOrResonance / 20);
    const double alpha = sinw / (2 * q);
    const double norm = 1 + alpha;
    switch (kind) {
    case Kind::bandpass:
        b0_ = alpha / norm;
        b1_ = 0;
        b2_ = -alpha / norm;
        break;
    case Kind::lowpass:
        b0_ = (1 - cosw) / 2 / norm;
        b1_ = (1 - cosw) / norm;
        b2_ = b0_;
        break;
    case Kind::highpass:
        b0_ = (1 + cosw) / 2 / norm;
        b1_ = -(1 + cosw) / norm;
        b2_ = b0_;
        break;
    }
    // Everything is divided by norm, so process() needs no division.
    a1_ = -2 * cosw / norm;
    a2_ = (1 - alpha) / norm;
}

double Biquad::process(double x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace ink
