/*
 * Turns queued commands into sound. The main thread's calls only queue commands or store atomics;
 * render() drains the queue before it mixes, so voices and hum change on the audio thread alone. A
 * block is summed in mono, limited, then passed sample by sample through reverb and compressor
 * into interleaved stereo.
 */
#include "feedback/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace ink {

AudioMixer::AudioMixer()
    : reverb_(sampleRate, 0.14)
    , compressor_(sampleRate, -14, 8, 0.002, 0.12)
{
}

void AudioMixer::send(Command command)
{
    commands_.push(std::move(command));
}

void AudioMixer::play(int voice, Samples samples)
{
    // Counted before the push, so the count of plays taken can never run ahead of the count sent.
    sent_.fetch_add(1, std::memory_order_acq_rel);
    send({Command::Kind::play, voice, std::move(samples)});
}

void AudioMixer::startHum(Samples loop)
{
    send({Command::Kind::startHum, 0, std::move(loop)});
}

void AudioMixer::stopHum()
{
    send({Command::Kind::stopHum, 0, {}});
}

void AudioMixer::apply(Command &command)
{
    switch (command.kind) {
    case Command::Kind::play:
        // The modulo keeps the index in range: voice 15 lands on 1.
        voices_[std::size_t(command.voice) % voiceCount] = {std::move(command.samples), 0};
        taken_.fetch_add(1, std::memory_order_acq_rel);
        break;
    case Command::Kind::startHum:
        hum_ = {std::move(command.samples), 0};
        // Starting from silence lets the next render ramp the hum up to its level.
        humGain_ = 0;
        break;
    case Command::Kind::stopHum:
        hum_ = {};
        break;
    case Command::Kind::none:
        break;
    }
}

void AudioMixer::render(float *stereo, int frames)
{
    Command command;
    while (commands_.pop(command))
        apply(command);

    mono_.assign(std::size_t(frames), 0.0f);
    for (Voice &v : voices_) {
        if (!v.samples)
            continue;
        const std::vector<float> &s = *v.samples;
        // `at` never passes the size, so the subtraction cannot wrap; an empty sound gives n = 0
        // and is released below.
        const std::size_t n = std::min(std::size_t(frames), s.size() - v.at);
        for (std::size_t i = 0; i < n; ++i)
            mono_[i] += s[v.at + i];
        v.at += n;
        if (v.at >= s.size())
            v.samples.reset();
    }
    if (hum_.samples && !hum_.samples->empty()) {
        // The level moves across the block, so a ramp step never clicks.
        const std::vector<float> &s = *hum_.samples;
        const float target = humLevel_.load(std::memory_order_relaxed);
        const float step = (target - humGain_) / float(std::max(frames, 1));
        for (int i = 0; i < frames; ++i) {
            humGain_ += step;
            mono_[std::size_t(i)] += s[hum_.at] * humGain_;
            hum_.at = (hum_.at + 1) % s.size();
        }
        // Set exactly, so rounding in the summed steps does not carry into the next block.
        humGain_ = target;
    }

    const float master = master_.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) {
        float x = mono_[std::size_t(i)];
        // A NaN let through would stay in the compressor's running envelope and spoil every later
        // sample.
        x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
        float left = x;
        float right = x;
        reverb_.process(left, right);
        compressor_.process(left, right);
        stereo[2 * i] = std::clamp(left * master, -1.0f, 1.0f);
        stereo[2 * i + 1] = std::clamp(right * master, -1.0f, 1.0f);
    }
}

}  // namespace ink
