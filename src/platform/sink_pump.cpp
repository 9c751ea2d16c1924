#include "platform/sink_pump.h"

#include <QAudioSink>
#include <algorithm>
#include <chrono>

namespace ink {

namespace {

constexpr int sampleRate = 44100;
// 128 frames is 2.9 ms: a key waits at most about that for room in the sink.
constexpr int blockFrames = 128;
// The sink's own buffer: enough to ride out a busy moment of this thread,
// little enough that a key is heard at once.
constexpr int bufferFrames = 1764;  // 40 ms
constexpr int pollMs = 2;

QAudioFormat formatFor(const QAudioDevice &device)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

SinkPump::SinkPump(QAudioDevice device, AudioOutput::Source source, SinkAudioOutput::WriteObserver observer,
                   std::shared_ptr<std::atomic<bool>> alive)
    : device_(std::move(device))
    , source_(std::move(source))
    , observer_(std::move(observer))
    , alive_(std::move(alive))
    , timer_(this)
    , block_(std::size_t(blockFrames) * 2)
{
}

void SinkPump::open()
{
    format_ = formatFor(device_);
    sink_ = new QAudioSink(device_, format_, this);
    sink_->setBufferSize(format_.bytesForFrames(bufferFrames));
    io_ = sink_->start();
    if (!io_ || sink_->error() != QAudio::NoError) {
        fail();
        return;
    }
    connect(sink_, &QAudioSink::stateChanged, this, [this] {
        if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError)
            fail();
    });
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SinkPump::pump);
    timer_.start(pollMs);
    pump();
}

void SinkPump::fail()
{
    timer_.stop();
    alive_->store(false);
}

void SinkPump::pump()
{
    const qsizetype blockBytes = format_.bytesForFrames(blockFrames);
    while (alive_->load() && sink_->bytesFree() >= blockBytes) {
        source_(block_.data(), blockFrames);
        if (format_.sampleFormat() == QAudioFormat::Float) {
            bytes_ = QByteArray::fromRawData(reinterpret_cast<const char *>(block_.data()), blockBytes);
        } else {
            bytes_.resize(blockBytes);
            auto *out = reinterpret_cast<qint16 *>(bytes_.data());
            for (std::size_t i = 0; i < block_.size(); ++i)
                out[i] = qint16(std::clamp(block_[i], -1.0f, 1.0f) * 32767);
        }
        if (io_->write(bytes_) < 0) {
            fail();
            return;
        }
        if (observer_) {
            const qsizetype queued = sink_->bufferSize() - sink_->bytesFree();
            observer_(block_.data(), blockFrames, format_.framesForBytes(queued), full_);
        }
        full_.reset();
    }
    // A key played from now until the server makes room waits for it, not
    // for us; the time between the server making room and our next look at
    // the sink is ours.
    if (observer_) {
        const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
        full_ = SinkAudioOutput::FullSpan{full_ ? full_->sinceNs : now, now};
    }
}

}  // namespace ink
