#pragma once

#include <vector>

#include "platform/audio_output.h"

namespace ink {

// An output without a device: nothing plays until `pull` asks for frames, on
// the caller's thread. It can also act as a missing device.
class OfflineAudioOutput : public AudioOutput
{
public:
    explicit OfflineAudioOutput(bool deviceAvailable = true);

    bool start(Source source) override;
    bool running() const override { return running_; }
    void stop() override;

    // Renders `frames` stereo frames (empty when not running).
    std::vector<float> pull(int frames);
    int startAttempts() const { return attempts_; }
    void setDeviceAvailable(bool available) { available_ = available; }

private:
    Source source_;
    bool available_;
    bool running_ = false;
    int attempts_ = 0;
};

}  // namespace ink
