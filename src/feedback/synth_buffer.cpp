/*
 * Renders sounds by adding enveloped noise and waveforms into one array of samples. Each component
 * asks span() which samples it may touch, then adds its signal times its envelope from there on.
 * The noise comes from a single generator that advances with each draw, so the order and length of
 * the calls are part of the result for a given seed. Once the components are in, trimmed() returns
 * a copy without the quiet end.
 */
#include "feedback/synth_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

// The exponential fall from `peak` at `from` to 0.0005 of full scale at
// `decayEnd`. A peak of 0 or less makes nothing (its power would not be finite).
double decay(double peak, double t, double from, double decayEnd)
{
    if (peak <= 0)
        return 0;
    // The exponent runs from 0 at the start to 1 at the end. A peak of 0.5 is at about 0.0158
    // halfway and at 0.0005 at the end. The lower bound on the length prevents a division by zero.
    return peak * std::pow(0.0005 / peak, (t - from) / std::max(decayEnd - from, 0.000001));
}

// Rises in a straight line to the peak over the attack, then falls exponentially, and is 0 from
// decayEnd on.
double envelope(double peak, double t, double attack, double decayEnd)
{
    if (peak <= 0)
        return 0;
    if (t < attack)
        return peak * t / attack;
    if (t < decayEnd)
        return decay(peak, t, attack, decayEnd);
    return 0;
}

double wave(Waveform waveform, double p)
{
    switch (waveform) {
    case Waveform::sine:
        return std::sin(2 * std::numbers::pi * p);
    case Waveform::triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Waveform::sawtooth:
        return 2 * p - 1;
    case Waveform::square:
        return p < 0.5 ? 1 : -1;
    }
    return 0;
}

}  // namespace

// The state must never be 0, because shifts and exclusive-ors of 0 stay 0 for good.
std::uint64_t SynthRNG::next()
{
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
}

// The top 53 bits fit a double exactly, so the largest result is still just below 1.
double SynthRNG::uniform()
{
    return double(next() >> 11) * 0x1.0p-53;
}

double SynthRNG::noise()
{
    return 2 * uniform() - 1;
}

// Equal times give equal ratios: a glide from 110 to 230 Hz passes about 159 Hz at its middle. A
// fixed pitch returns before the division by sweep.
double SynthPitch::at(double t) const
{
    if (sweep <= 0 || t >= sweep)
        return sweep <= 0 ? from : to;
    return from * std::pow(to / from, t / sweep);
}

SynthBuffer::SynthBuffer(double seconds, double sampleRate, std::uint64_t seed)
    : sr_(sampleRate)
    , data_(std::max<std::size_t>(std::size_t(std::max(seconds * sampleRate, 0.0)), 1), 0.0f)
{
    // Setting the lowest bit keeps the state off 0, even for seed 0, which gives 1.
    rng_.s = (seed * 0x9E3779B97F4A7C15ull) | 1;
}

double SynthBuffer::jitter(double frequency, double x)
{
    return frequency * (1 + x * (2 * rng_.uniform() - 1));
}

// A start past the end yields a count of 0, so the callers' loops do not run. At 1000 samples a
// second, a 0.1 s part at 0.2 s in a 0.25 s buffer gets first 200 and count 50.
std::pair<std::size_t, std::size_t> SynthBuffer::span(double at, double length) const
{
    const auto first = std::size_t(std::max(at * sr_, 0.0));
    const auto wanted = std::size_t(std::max(length * sr_, 0.0));
    if (first >= data_.size())
        return {first, 0};
    return {first, std::min(wanted, data_.size() - first)};
}

// The last 0.03 s lie after the envelope has reached 0 but still draw noise, so changing that
// margin changes the noise of later components.
void SynthBuffer::noiseBurst(double at, double decayEnd, SynthFilter filter, double peak)
{
    const auto [first, count] = span(at, decayEnd + 0.03);
    Biquad biquad;
    biquad.set(filter.kind, filter.frequency, filter.q, sr_);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sr_;
        const double filtered = biquad.process(rng_.noise());
        data_[first + i] += float(filtered * envelope(peak, t, 0.0006, decayEnd));
    }
}

void SynthBuffer::tone(double at, double decayEnd, Waveform waveform, SynthPitch pitch, double peak)
{
    const auto [first, count] = span(at, decayEnd + 0.03);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sr_;
        // Phase is summed sample by sample, so a gliding pitch stays continuous. One subtraction
        // is enough to wrap it while the pitch is below the sample rate.
        phase += pitch.at(t) / sr_;
        if (phase >= 1)
            phase -= 1;
        data_[first + i] += float(wave(waveform, phase) * envelope(peak, t, 0.0015, decayEnd));
    }
}

// A square gate chops band-passed noise while its rate falls from 70 to 38 a second and the
// filter's centre drops an octave, from 1900 to 950 Hz. The level rises for 0.02 s, sinks slightly
// until four fifths of the way, then dies off. travel must be above 0, as it is a divisor.
void SynthBuffer::zip(double at, double travel, double level)
{
    const auto [first, count] = span(at, travel + 0.05);
    const double top = 0.22 * level;
    const double hold = 0.2 * level;
    const double plateauEnd = 0.8 * travel;
    Biquad biquad;
    double centreSet = -1;
    double gatePhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sr_;
        const double along = std::min(t / travel, 1.0);
        const double centre = 1900 * std::pow(2.0, -along);
        const double rate = 70 - 32 * along;
        // The filter is retuned at every sixteenth sample at most. The starting -1 matches no
        // centre, so the first sample sets it, and once the glide ends it is left alone.
        if (i % 16 == 0 && centre != centreSet) {
            biquad.set(Biquad::Kind::bandpass, centre, 2.2, sr_);
            centreSet = centre;
        }
        gatePhase += rate / sr_;
        if (gatePhase >= 1)
            gatePhase -= 1;
        const double gate = gatePhase < 0.5 ? 1 : 0;
        double env = 0;
        if (level <= 0)
            env = 0;
        else if (t < 0.02)
            env = top * t / 0.02;
        else if (t < plateauEnd)
            env = top - 0.02 * level * (t - 0.02) / std::max(plateauEnd - 0.02, 0.000001);
        else if (t < travel)
            env = hold * std::pow(0.001 / hold, (t - plateauEnd) / (0.2 * travel));
        const double filtered = biquad.process(rng_.noise());
        data_[first + i] += float(env * gate * filtered);
    }
}

std::vector<float> SynthBuffer::trimmed() const
{
    // Walks back to the last sample that reaches the threshold; the test before the decrement
    // keeps the unsigned index from wrapping. A buffer with none falls through to its first
    // sample, which the constructor makes sure exists.
    for (std::size_t i = data_.size(); i-- > 0;)
        if (std::abs(data_[i]) >= 0.00005f)
            return {data_.begin(), data_.begin() + std::ptrdiff_t(i + 1)};
    return {data_.front()};
}

}  // namespace ink
