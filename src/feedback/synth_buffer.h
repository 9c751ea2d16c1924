#pragma once

#include <cstdint>
#include <vector>

#include "feedback/biquad.h"

namespace ink {

// The xorshift generator private to one buffer being rendered.
struct SynthRNG {
    std::uint64_t s = 1;

    std::uint64_t next();
    double uniform();  // [0, 1)
    double noise();    // [-1, 1)
};

// A filter as a recipe names it: kind, frequency and quality (band-pass) or
// resonance in dB (low- and high-pass).
struct SynthFilter {
    Biquad::Kind kind;
    double frequency;
    double q;
};

// A pitch that is fixed (sweep 0) or glides exponentially from `from` to `to`
// over `sweep` seconds and then holds `to`.
struct SynthPitch {
    double from;
    double to;
    double sweep = 0;

    SynthPitch(double fixed) : from(fixed), to(fixed) {}
    SynthPitch(double from, double to, double sweep) : from(from), to(to), sweep(sweep) {}
    double at(double t) const;
};

enum class Waveform { sine, triangle, sawtooth, square };

// One sound being rendered: mono samples, all additive, with its own
// generator so that a seed fixes the result bit for bit.
class SynthBuffer
{
public:
    SynthBuffer(double seconds, double sampleRate, std::uint64_t seed);

    double sampleRate() const { return sr_; }
    std::vector<float> &data() { return data_; }
    const std::vector<float> &data() const { return data_; }
    SynthRNG &rng() { return rng_; }
    // Frequency jitter: `frequency` times 1 + x(2u - 1), one draw.
    double jitter(double frequency, double x);

    void noiseBurst(double at, double decayEnd, SynthFilter filter, double peak);
    void tone(double at, double decayEnd, Waveform waveform, SynthPitch pitch, double peak);
    // The carriage ratchet running for `travel` seconds.
    void zip(double at, double travel, double level);

    // The samples without their silent tail (at least one sample).
    std::vector<float> trimmed() const;

private:
    // The first sample and how many a component may write, cut at the end.
    std::pair<std::size_t, std::size_t> span(double at, double length) const;

    double sr_;
    std::vector<float> data_;
    SynthRNG rng_;
};

}  // namespace ink
