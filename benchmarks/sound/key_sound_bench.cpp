// From a key event to the first sample of its sound written into the sound
// card's buffer: 200 keys at random moments into a focused widget whose key
// handler plays the key, with the profile's sounds already rendered. A key
// waits either on our side (the key's handling, the sound thread, the pump
// that feeds the sink) or for the sound server to make room in the sink: the
// second is told apart, so the figure of our own part stands alone.
//
// The keys start once the server's sink takes our audio. An idle null sink
// renders up to two seconds of silence ahead, and a stream asking for low
// latency may only take back a few milliseconds of it, so the first second
// or two of a fresh stream waits for the server whatever the stream asks:
// that wait is told on a line of its own.

#include "feedback/type_sounds.h"
#include "model/settings.h"
#include "platform/sink_audio_output.h"
#include "private_sound_server.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

using namespace ink;

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class TypingTarget : public QWidget
{
public:
    Settings settings;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        TypeSounds::shared().play(TypeSound::character, settings, event->text());
    }
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::PrivateSoundServer server;
    QApplication app(argc, argv);
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::printf("key to sound: no sound server and no pulseaudio to start one\n");
        return 0;
    }
    AudioOutput::setFactory(&SinkAudioOutput::create);
    TypeSounds &sounds = TypeSounds::shared();
    auto *sink = dynamic_cast<SinkAudioOutput *>(&sounds.output());

    // Written by the key loop before each key; read by the output thread,
    // which measures every key in order, so a slow one is never skipped.
    constexpr int keys = 200;
    std::array<qint64, keys> keyAt{};
    std::array<std::uint64_t, keys> keyPlay{};
    std::atomic<int> posted{0};
    int measured = 0;
    std::mutex resultsLock;
    std::vector<double> latencies;
    std::vector<double> serverWaits;
    std::vector<double> ours;
    std::vector<double> queuedMs;
    // The output's first block, and the first the sink took after it was full.
    std::optional<qint64> openedAt;
    std::optional<qint64> sinkTookAt;
    sink->setWriteObserver([&](const float *stereo, int frames, int queued,
                               std::optional<SinkAudioOutput::FullSpan> full) {
        const qint64 written = nowNs();
        std::lock_guard locker(resultsLock);
        if (!openedAt)
            openedAt = written;
        if (full && !sinkTookAt)
            sinkTookAt = written;
        if (std::none_of(stereo, stereo + 2 * frames, [](float s) { return s != 0; }))
            return;
        while (measured < posted.load() && sounds.mixer().playsTaken() >= keyPlay[std::size_t(measured)]) {
            const qint64 key = keyAt[std::size_t(measured)];
            // The part of the key's wait in which the sink was full.
            const qint64 server = full ? std::max<qint64>(0, full->lastSeenNs - std::max(key, full->sinceNs)) : 0;
            latencies.push_back(double(written - key) / 1e6);
            serverWaits.push_back(double(server) / 1e6);
            ours.push_back(double(written - key - server) / 1e6);
            queuedMs.push_back(queued * 1000.0 / 44100);
            ++measured;
        }
    });

    TypingTarget target;
    target.resize(200, 100);
    target.show();
    target.activateWindow();
    target.setFocus();
    QSignalSpy rendered(&sounds, &TypeSounds::profileRendered);
    sounds.renderProfile(TypeSounds::profileFor(target.settings));
    rendered.wait(30000);
    QTest::keyClick(&target, Qt::Key_A);  // starts the output
    const auto sinkTakes = [&] {
        std::lock_guard locker(resultsLock);
        return sinkTookAt.has_value();
    };
    if (!QTest::qWaitFor(sinkTakes, 30000)) {
        std::printf("key to sound: the sound server's sink took no audio in 30 s\n");
        return 1;
    }

    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    auto *random = QRandomGenerator::global();
    for (std::size_t i = 0; i < keys; ++i) {
        QTest::qWait(int(random->bounded(40, 140)));
        keyPlay[i] = sounds.mixer().playsSent() + 1;
        keyAt[i] = nowNs();
        posted.store(int(i) + 1);
        const QChar letter = letters.at(random->bounded(letters.size()));
        QTest::keyClick(&target, letter.toLatin1());
    }
    const auto allMeasured = [&] {
        std::lock_guard locker(resultsLock);
        return measured == keys;
    };
    if (!QTest::qWaitFor(allMeasured, 10000))
        std::printf("key to sound: not every key reached the sink within 10 s of the last\n");
    sounds.output().stop();

    std::lock_guard locker(resultsLock);
    const double p95 = percentile(latencies, 0.95);
    std::vector<double> queuedAtLateKeys;
    for (std::size_t i = 0; i < latencies.size(); ++i)
        if (latencies[i] >= p95)
            queuedAtLateKeys.push_back(queuedMs[i]);
    std::printf("start-up wait for the sound server's sink to take our stream's first audio, ms %.1f\n",
                double(*sinkTookAt - *openedAt) / 1e6);
    std::printf("key sounds measured %zu of %d\n", latencies.size(), keys);
    std::printf("key to sound median ms %.2f\n", percentile(latencies, 0.5));
    std::printf("audio queued in the sink, median ms %.1f\n", percentile(queuedMs, 0.5));
    std::printf("audio queued in the sink at the keys from the p95 on, median ms %.1f\n",
                percentile(queuedAtLateKeys, 0.5));
    std::printf("key to sound p95 (goal < 20 ms) %.2f\n", p95);
    std::printf("key waiting for the sound server to make room, p95 ms %.2f\n", percentile(serverWaits, 0.95));
    std::printf("key to our sink's buffer, apart from the server, p95 (goal < 20 ms) %.2f\n", percentile(ours, 0.95));
    return 0;
}
