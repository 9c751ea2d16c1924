#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sink_audio_output.h"

class QAudioSink;
class QIODevice;

namespace ink {

// Lives on the output thread: opens the sink there and keeps its buffer
// topped up a small block at a time, so a new sound waits behind little audio.
class SinkPump : public QObject
{
    Q_OBJECT

public:
    SinkPump(QAudioDevice device, AudioOutput::Source source, SinkAudioOutput::WriteObserver observer,
             std::shared_ptr<std::atomic<bool>> alive);

    void open();

private:
    void pump();
    void fail();

    QAudioDevice device_;
    AudioOutput::Source source_;
    SinkAudioOutput::WriteObserver observer_;
    std::shared_ptr<std::atomic<bool>> alive_;
    QAudioFormat format_;
    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
    QTimer timer_;
    // When the pump first and last found the sink full; none once a block
    // went in.
    std::optional<SinkAudioOutput::FullSpan> full_;
    std::vector<float> block_;
    QByteArray bytes_;
};

}  // namespace ink
