/*
 * Describes each typing sound as a list of short noise bursts and tones, with times in seconds
 * from the start of the buffer and levels as peaks. The SynthBuffer does the rendering; the
 * recipes choose the parts and scale them from the profile, and the ones that take a profile
 * branch on its flags. Jitter and noise draw from the buffer's one generator, so adding or
 * reordering parts changes what a given seed sounds like. hum() and beep() differ in that they
 * assign samples directly and replace what was there.
 */
#include "feedback/type_recipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "feedback/sound_profile.h"
#include "feedback/synth_buffer.h"

namespace ink {

namespace {

constexpr auto bandpass = Biquad::Kind::bandpass;
constexpr auto highpass = Biquad::Kind::highpass;

SynthFilter bp(double frequency, double quality)
{
    return {bandpass, frequency, quality};
}

void manualStrike(SynthBuffer &b, const SoundProfile &p, double k)
{
    const double w = p.weight;
    // All parts but the first burst are timed from here, so a higher k delays them together: 16 ms
    // at k 0, about 21.6 ms at 16/17.
    const double landing = 0.016 + 0.006 * k;
    b.noiseBurst(0, 0.012, bp(b.jitter(1100, 0.08), 1.4), 0.12 * w);
    b.noiseBurst(landing, 0.006, {highpass, b.jitter(p.crack + 900 * k, 0.08), 0.7}, 0.9 * w);
    b.noiseBurst(landing, 0.028, bp(b.jitter(2100 + 500 * k, 0.08), 2.2), 0.45 * w);
    // The glide starts at the jittered pitch but ends at a fixed one: a body of 150 Hz always
    // falls to 82.5.
    b.tone(landing, 0.075, Waveform::sine, {b.jitter(p.body, 0.08), 0.55 * p.body, 0.075}, 0.34 * w);
    // Each further partial lasts 15 ms longer and is weaker by its place. With ringG 0.045 and
    // three partials the peaks are 0.045, 0.0225 and 0.015. An empty list adds nothing.
    for (qsizetype j = 0; j < p.ring.size(); ++j)
        b.tone(landing + 0.001, 0.05 + 0.015 * double(j), Waveform::sine,
               b.jitter((1 + 0.03 * k) * p.ring.at(j), 0.02), p.ringG / double(j + 1));
    b.noiseBurst(landing + 0.028, 0.004, bp(p.esc, 4), 0.16 * w);
    b.noiseBurst(landing + 0.036, 0.003, bp(0.7 * p.esc, 5), 0.07 * w);
    b.noiseBurst(landing + 0.085, 0.018, bp(b.jitter(820, 0.08), 1.8), 0.09 * w);
}

// Takes no profile, so its levels and pitches are the same for each profile that reaches it.
void electricStrike(SynthBuffer &b)
{
    b.noiseBurst(0, 0.012, bp(900, 1), 0.1);
    b.noiseBurst(0.016, 0.022, bp(b.jitter(1450, 0.05), 0.9), 0.6);
    b.tone(0.016, 0.07, Waveform::sine, {78, 52, 0.07}, 0.38);
    // Three ticks at 30, 36 and 42 ms, climbing through 2600, 3000 and 3400 Hz.
    for (int i = 0; i < 3; ++i)
        b.noiseBurst(0.03 + 0.006 * i, 0.006, bp(2600 + 400 * i, 3), 0.06);
    b.tone(0.008, 0.016, Waveform::triangle, {620, 940, 0.016}, 0.03);
}

void daisyStrike(SynthBuffer &b)
{
    b.noiseBurst(0, 0.01, bp(1200, 1.5), 0.12);
    // The one jittered part here; the rest differ between seeds through their noise alone.
    b.noiseBurst(0.012, 0.012, bp(b.jitter(3800, 0.08), 2.5), 0.55);
    b.noiseBurst(0.013, 0.03, bp(1600, 1.2), 0.25);
    b.tone(0.013, 0.05, Waveform::sine, {110, 70, 0.05}, 0.25);
    b.tone(0.03, 0.02, Waveform::square, 210, 0.04);
}

}  // namespace

void TypeRecipes::hum(SynthBuffer &b)
{
    const double sr = b.sampleRate();
    Biquad band;
    band.set(bandpass, 300, 0.6, sr);
    Biquad low;
    low.set(Biquad::Kind::lowpass, 420, 1, sr);
    // Runs half a second of noise through both filters and discards it, so the first stored sample
    // comes from filters that have already settled.
    for (int i = 0; i < int(0.5 * sr); ++i)
        low.process(band.process(b.rng().noise()) * 0.35);
    std::vector<float> &data = b.data();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const double t = double(i) / sr;
        const double s = std::sin(2 * std::numbers::pi * 60 * t);
        // The fraction of the current 120 Hz cycle, from which the next line shapes a triangle.
        // Both 60 and 120 Hz complete whole cycles in a one-second buffer.
        const double q = 120 * t - std::floor(120 * t);
        const double tri = q < 0.5 ? 4 * q - 1 : 3 - 4 * q;
        const double n = band.process(b.rng().noise());
        data[i] = float(low.process(s + 0.5 * tri + 0.35 * n));
    }
}

void TypeRecipes::beep(SynthBuffer &b)
{
    const double sr = b.sampleRate();
    std::vector<float> &data = b.data();
    for (const auto [from, to] : {std::pair{0.0, 0.09}, std::pair{0.14, 0.23}}) {
        const auto first = std::size_t(from * sr);
        const auto last = std::min(std::size_t(to * sr), data.size());
        for (std::size_t i = first; i < last; ++i) {
            // Counted from the start of each pulse, so both begin on the high half of the square
            // wave.
            const double cycles = double(i - first) * 1760 / sr;
            data[i] = cycles - std::floor(cycles) < 0.5 ? 0.04f : -0.04f;
        }
    }
}

void TypeRecipes::bell(SynthBuffer &b, double at, double vol)
{
    // One draw shifts the base by up to 2 percent, and the partials are multiples of it, so their
    // ratios stay fixed.
    const double f0 = 2180 * (1 + 0.02 * (2 * b.rng().uniform() - 1));
    b.noiseBurst(at, 0.004, {highpass, 6000, 0.8}, 0.35 * vol);
    // The second partial lies about 3.5 Hz above the first, which makes the two beat slowly. The
    // higher ones are weaker and fade sooner.
    const struct {
        double ratio, decayEnd, peak;
    } partials[] = {{1.0, 1.6, 0.2}, {1.0016, 1.5, 0.1}, {2.756, 0.7, 0.07}, {5.404, 0.35, 0.04}, {8.933, 0.18, 0.02}};
    for (const auto &partial : partials)
        b.tone(at + 0.001, partial.decayEnd, Waveform::sine, f0 * partial.ratio, partial.peak * vol);
}

void TypeRecipes::carriageReturn(SynthBuffer &b, const SoundProfile &p, bool withBell, double vol, double frac)
{
    // This branch ignores withBell and frac; its length is p.ret alone, and the closing thump
    // begins where the sweep ends.
    if (p.electric) {
        b.tone(0, p.ret, Waveform::sawtooth, {110, 230, p.ret}, 0.07 * vol);
        b.noiseBurst(0, p.ret, bp(600, 0.7), 0.06 * vol);
        b.noiseBurst(p.ret, 0.03, bp(900, 1.2), 0.25 * vol);
        b.tone(p.ret, 0.06, Waveform::sine, 80, 0.2 * vol);
        return;
    }
    for (const double s : {0.0, 0.055}) {
        b.noiseBurst(s, 0.007, bp(2300, 3), 0.4 * vol);
        b.noiseBurst(s + 0.004, 0.004, bp(3600, 5), 0.18 * vol);
    }
    // The travel runs from 35 percent of ret at frac 0 to the whole of it at 1. A ret of 0.42
    // gives 0.147 s at frac 0, while 0.3 gives 0.105, which is raised to 0.12. The floor also
    // keeps zip() from dividing by 0.
    const double travel = std::max((0.65 * frac + 0.35) * p.ret, 0.12);
    b.zip(0.11, travel, vol);
    const double stop = 0.11 + travel;
    b.noiseBurst(stop, 0.045, bp(1400, 1.1), 0.55 * vol);
    b.tone(stop, 0.12, Waveform::sine, {0.9 * p.body, 0.5 * p.body, 0.12}, 0.42 * vol);
    b.tone(stop + 0.002, 0.09, Waveform::sine, 1150, 0.03 * vol);
    b.tone(stop + 0.002, 0.07, Waveform::sine, 2320, 0.02 * vol);
    // Sounds from the very start but is added last, so its draws leave the other parts the same
    // with or without it for one seed.
    if (withBell)
        bell(b, 0, 0.7 * vol);
}

void TypeRecipes::space(SynthBuffer &b, const SoundProfile &p)
{
    if (p.electric) {
        b.noiseBurst(0, 0.03, bp(700, 1.2), 0.28);
        b.tone(0, 0.05, Waveform::sine, 85, 0.2);
        return;
    }
    // The thump scales with the profile's weight; the clicks after it do not.
    b.noiseBurst(0, 0.035, bp(520, 1.1), 0.32 * p.weight);
    b.tone(0, 0.07, Waveform::sine, {90, 60, 0.07}, 0.22 * p.weight);
    b.noiseBurst(0.03, 0.005, bp(p.esc, 4), 0.22);
    b.noiseBurst(0.04, 0.004, bp(0.72 * p.esc, 4), 0.12);
    b.noiseBurst(0.06, 0.012, bp(1300, 3), 0.05);
}

void TypeRecipes::backspace(SynthBuffer &b, const SoundProfile &p)
{
    if (p.electric) {
        b.noiseBurst(0, 0.02, bp(1000, 1.5), 0.2);
        b.tone(0.005, 0.04, Waveform::triangle, {300, 220, 0.04}, 0.05);
        return;
    }
    b.noiseBurst(0, 0.015, bp(1200, 1.5), 0.14);
    // Two clicks below the escapement pitch: an esc of 4600 gives 3680 and then 2760 Hz.
    b.noiseBurst(0.02, 0.005, bp(0.8 * p.esc, 4), 0.2);
    b.noiseBurst(0.032, 0.004, bp(0.6 * p.esc, 4), 0.1);
}

void TypeRecipes::shift(SynthBuffer &b, const SoundProfile &p)
{
    if (p.electric) {
        b.noiseBurst(0, 0.02, bp(700, 1), 0.12);
        return;
    }
    b.noiseBurst(0, 0.045, bp(420, 1), 0.3 * p.weight);
    b.tone(0, 0.09, Waveform::sine, {70, 50, 0.09}, 0.25 * p.weight);
}

void TypeRecipes::strike(SynthBuffer &b, const SoundProfile &p, double seed)
{
    // Daisy must be tested first, because the daisy profile sets electric as well and would
    // otherwise get the electric strike.
    if (p.daisy)
        daisyStrike(b);
    else if (p.electric)
        electricStrike(b);
    else
        manualStrike(b, p, seed);
}

}  // namespace ink
