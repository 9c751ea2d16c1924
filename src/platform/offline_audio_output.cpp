/*
 * Keeps the factory behind AudioOutput::make, which builds an offline output until setFactory
 * replaces it, and implements that output: start stores the source and pull calls it.
 */
#include "platform/offline_audio_output.h"

namespace ink {

namespace {

AudioOutput::Factory &factory()
{
    static AudioOutput::Factory make = [] { return std::make_unique<OfflineAudioOutput>(); };
    return make;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::make()
{
    return factory()();
}

void AudioOutput::setFactory(Factory make)
{
    factory() = std::move(make);
}

OfflineAudioOutput::OfflineAudioOutput(bool deviceAvailable)
    : available_(deviceAvailable)
{
}

bool OfflineAudioOutput::start(Source source)
{
    // Refused starts count too.
    ++attempts_;
    if (!available_)
        return false;
    source_ = std::move(source);
    running_ = true;
    return true;
}

void OfflineAudioOutput::stop()
{
    running_ = false;
}

std::vector<float> OfflineAudioOutput::pull(int frames)
{
    // Two floats a frame, zeroed first: pull(3) on a stopped output gives six zeros.
    std::vector<float> stereo(std::size_t(frames) * 2, 0.0f);
    if (running_ && source_)
        source_(stereo.data(), frames);
    return stereo;
}

}  // namespace ink
