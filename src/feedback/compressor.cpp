/*
 * Follows the louder channel with an envelope that has separate rise and fall rates, then scales
 * both channels by one gain to keep their balance.
 */
#include "feedback/compressor.h"

#include <algorithm>
#include <cmath>

namespace ink {

Compressor::Compressor(double sampleRate, double thresholdDb, double headRoomDb, double attackSeconds,
                       double releaseSeconds)
    : threshold_(thresholdDb)
    , headRoom_(headRoomDb)
    , attack_(std::exp(-1 / (attackSeconds * sampleRate)))
    , release_(std::exp(-1 / (releaseSeconds * sampleRate)))
{
}

void Compressor::process(float &left, float &right)
{
    const double level = std::max(std::abs(left), std::abs(right));
    const double coefficient = level > envelope_ ? attack_ : release_;
    envelope_ = coefficient * envelope_ + (1 - coefficient) * level;
    // Near silence needs no gain change, and log10 must not see zero.
    if (envelope_ < 1e-6)
        return;
    const double levelDb = 20 * std::log10(envelope_);
    const double over = levelDb - threshold_;
    if (over <= 0)
        return;
    // With threshold -14 and head room 8, a level of -6 dB comes out near -8.9, a gain of about
    // 0.71.
    const double outDb = threshold_ + headRoom_ * (1 - std::exp(-over / headRoom_));
    const auto gain = float(std::pow(10.0, (outDb - levelDb) / 20));
    left *= gain;
    right *= gain;
}

}  // namespace ink
