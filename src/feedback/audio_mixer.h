#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "feedback/command_queue.h"
#include "feedback/compressor.h"
#include "feedback/room_reverb.h"

namespace ink {

// A rendered sound, shared read-only between the cache and the voices.
using Samples = std::shared_ptr<const std::vector<float>>;

// The sound engine behind the key sounds: 14 key voices and a looping hum,
// mixed to stereo, through a small room and a compressor, at a master volume.
// The main thread sends commands that never lock; the audio thread renders.
class AudioMixer
{
public:
    static constexpr int voiceCount = 14;
    static constexpr double sampleRate = 44100;

    AudioMixer();

    // Main thread. A voice given a new sound drops whatever it was playing.
    void play(int voice, Samples samples);
    void startHum(Samples loop);
    void stopHum();
    void setHumLevel(float level) { humLevel_.store(level, std::memory_order_relaxed); }
    void setMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }
    // How many sounds were sent to voices, and how many the audio thread took.
    std::uint64_t playsSent() const { return sent_.load(std::memory_order_acquire); }
    std::uint64_t playsTaken() const { return taken_.load(std::memory_order_acquire); }

    // Audio thread: `frames` interleaved stereo frames.
    void render(float *stereo, int frames);
    // Audio thread: what a voice is playing (tests look at it after a render).
    const Samples &voice(int index) const { return voices_[std::size_t(index)].samples; }
    bool humPlaying() const { return bool(hum_.samples); }

private:
    struct Command {
        enum class Kind { none, play, startHum, stopHum } kind = Kind::none;
        int voice = 0;
        Samples samples;
    };
    struct Voice {
        Samples samples;
        std::size_t at = 0;
    };

    void apply(Command &command);
    void send(Command command);

    CommandQueue<Command, 256> commands_;
    std::array<Voice, voiceCount> voices_;
    Voice hum_;
    float humGain_ = 0;
    std::atomic<float> humLevel_{0};
    std::atomic<float> master_{0.9f};
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<std::uint64_t> taken_{0};
    std::vector<float> mono_;
    RoomReverb reverb_;
    Compressor compressor_;
};

}  // namespace ink
