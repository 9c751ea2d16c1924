/*
 * Runs a SinkPump on a thread of its own between start and stop. start first ends an earlier run,
 * then makes a new flag, thread and pump; stop, which the destructor also calls, clears the flag
 * and joins the thread.
 */
#include "platform/sink_audio_output.h"

#include <QMediaDevices>

#include "platform/sink_pump.h"

namespace ink {

SinkAudioOutput::SinkAudioOutput()
    : devices_(new QMediaDevices(this))
{
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, [this] {
        if (devicesChanged)
            devicesChanged();
    });
}

SinkAudioOutput::~SinkAudioOutput()
{
    stop();
}

std::unique_ptr<AudioOutput> SinkAudioOutput::create()
{
    return std::make_unique<SinkAudioOutput>();
}

bool SinkAudioOutput::start(Source source)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    alive_ = std::make_shared<std::atomic<bool>>(true);
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("inkvale.sounds.output"));
    auto *pump = new SinkPump(device, std::move(source), observer_, alive_);
    pump->moveToThread(thread_);
    connect(thread_, &QThread::started, pump, &SinkPump::open);
    // The pump lives on that thread, so it is deleted there as the thread finishes.
    connect(thread_, &QThread::finished, pump, &QObject::deleteLater);
    thread_->start(QThread::TimeCriticalPriority);
    return true;
}

bool SinkAudioOutput::running() const
{
    return thread_ && alive_ && alive_->load();
}

void SinkAudioOutput::stop()
{
    if (!thread_)
        return;
    alive_->store(false);
    thread_->quit();
    // A QThread must have ended before it is deleted.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

}  // namespace ink
