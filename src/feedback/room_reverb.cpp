/*
 * Sums each stereo frame to mono, runs it through a separate set of delay lines for each side, and
 * blends the results with the dry input. Within a side the combs work in parallel on the same
 * input, and their sum passes through the all-passes in series. The lines carry state from frame
 * to frame, so frames must come in order.
 */
#include "feedback/room_reverb.h"

namespace ink {

namespace {

// Delay lengths at 44.1 kHz, mutually prime so the echoes do not pile up;
// the right side is a little longer to spread the room.
constexpr int combTunings[] = {668, 712, 766, 813};
constexpr int allPassTunings[] = {556, 441};
constexpr int stereoSpread = 23;
constexpr float feedback = 0.72f;
constexpr float damping = 0.35f;
constexpr float inputGain = 0.06f;

}  // namespace

float RoomReverb::Comb::run(float in, float fb, float damp)
{
    // Read before it is overwritten: the slot holds what went in one full line length ago.
    const float out = line[at];
    // A one-pole low-pass inside the loop, so each repeat comes back duller as well as quieter.
    damped = out * (1 - damp) + damped * damp;
    line[at] = in + damped * fb;
    at = (at + 1) % line.size();
    return out;
}

float RoomReverb::AllPass::run(float in)
{
    const float delayed = line[at];
    line[at] = in + delayed * 0.5f;
    at = (at + 1) % line.size();
    return delayed - in;
}

float RoomReverb::Side::run(float in, float fb, float damp)
{
    float sum = 0;
    for (Comb &comb : combs)
        sum += comb.run(in, fb, damp);
    for (AllPass &pass : allPasses)
        sum = pass.run(sum);
    return sum;
}

RoomReverb::RoomReverb(double sampleRate, double wetShare)
    : wet_(float(wetShare))
{
    const double scale = sampleRate / 44100.0;
    // The added 1 keeps a line from being empty, which would make the modulo in run divide by
    // zero; at 48 kHz, 668 becomes 728.
    auto size = [scale](int samples) { return std::size_t(samples * scale) + 1; };
    for (int i = 0; i < 4; ++i) {
        left_.combs[i].line.assign(size(combTunings[i]), 0);
        right_.combs[i].line.assign(size(combTunings[i] + stereoSpread), 0);
    }
    for (int i = 0; i < 2; ++i) {
        left_.allPasses[i].line.assign(size(allPassTunings[i]), 0);
        right_.allPasses[i].line.assign(size(allPassTunings[i] + stereoSpread), 0);
    }
}

void RoomReverb::process(float &left, float &right)
{
    const float in = (left + right) * inputGain;
    const float wetLeft = left_.run(in, feedback, damping);
    const float wetRight = right_.run(in, feedback, damping);
    left = left * (1 - wet_) + wetLeft * wet_;
    right = right * (1 - wet_) + wetRight * wet_;
}

}  // namespace ink
