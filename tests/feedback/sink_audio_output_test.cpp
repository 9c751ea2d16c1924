#include <QMediaDevices>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/sink_audio_output.h"

using namespace ink;

// Wherever it runs (CI has no sound server), the sound card's output either
// plays or answers false; it never fails loudly and stops cleanly.
TEST(SinkAudioOutputTest, StartsOrStaysQuietlySilent)
{
    SinkAudioOutput output;
    std::atomic<int> pulls{0};
    const bool started = output.start([&pulls](float *stereo, int frames) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        ++pulls;
    });
    EXPECT_EQ(started, !QMediaDevices::defaultAudioOutput().isNull());
    if (started)
        QTest::qWait(50);
    else
        EXPECT_FALSE(output.running());
    output.stop();
    EXPECT_FALSE(output.running());
}
