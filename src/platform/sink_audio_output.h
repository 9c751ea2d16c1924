#pragma once

#include <QAudioDevice>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/audio_output.h"

class QMediaDevices;

namespace ink {

class SinkPump;

// The sound card: one QAudioSink on the default device, fed in push mode in
// small blocks from a thread of its own, 44.1 kHz stereo float (16-bit where
// the device takes no float). No device, or one that fails, is silence.
class SinkAudioOutput : public QObject, public AudioOutput
{
    Q_OBJECT

public:
    // How long a block waited for the sound server to make room in the sink
    // (steady clock, ns): from the first look that found the sink full to the
    // last one. What follows the last look is our own delay.
    struct FullSpan {
        qint64 sinceNs;
        qint64 lastSeenNs;
    };
    // Called on the output's thread after each block is written: the block,
    // how many frames the sink then holds, written but not yet played, and
    // the span the block waited for room; none when it found room at once.
    using WriteObserver =
        std::function<void(const float *stereo, int frames, int queuedFrames, std::optional<FullSpan> full)>;

    SinkAudioOutput();
    ~SinkAudioOutput() override;

    bool start(Source source) override;
    bool running() const override;
    void stop() override;

    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    static std::unique_ptr<AudioOutput> create();

private:
    QMediaDevices *devices_;
    QThread *thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> alive_;
    WriteObserver observer_;
};

}  // namespace ink
