#pragma once

#include <functional>
#include <memory>

namespace ink {

// Where the key sounds go: a stereo stream at 44.1 kHz that asks its source
// for blocks of frames on a thread of its own. The real one is a sound card;
// tests use an offline one they pull by hand.
class AudioOutput
{
public:
    // Fills `frames` interleaved stereo frames; called on the output's thread.
    using Source = std::function<void(float *stereo, int frames)>;
    using Factory = std::function<std::unique_ptr<AudioOutput>()>;

    virtual ~AudioOutput() = default;

    // Starts pulling from `source`. False, quietly, when no device answers.
    virtual bool start(Source source) = 0;
    // Whether it is still playing: a device that went away answers false.
    virtual bool running() const = 0;
    virtual void stop() = 0;

    // Called on the main thread when the system's outputs change, so the
    // owner can start again on the new default.
    std::function<void()> devicesChanged;

    // The output the application plays to; the offline one until the
    // application installs the sound card's.
    static std::unique_ptr<AudioOutput> make();
    static void setFactory(Factory factory);
};

}  // namespace ink
