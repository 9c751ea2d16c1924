/*
 * Renders typewriter sounds and checks the sample arrays by length, loudness and timing, without
 * opening an audio output. Some tests go through TypeSounds::render with a profile, a sample name
 * and a seed; others drive SynthBuffer, Biquad and SynthPitch directly, so a failure there points
 * at the building block. The fixed seeds are what allow floats to be compared exactly. The last
 * test leaves WAV files to listen to.
 */
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

#include "feedback/sound_profile.h"
#include "feedback/synth_buffer.h"
#include "feedback/type_recipes.h"
#include "feedback/type_sounds.h"
#include "feedback/wav_file.h"

using namespace ink;

namespace {

constexpr double sr = 44100;
const QStringList profiles{"upright", "portable", "compact", "plastic", "electric", "daisy"};

// The time of the first sample louder than `level` at or after `from`.
double firstLoud(const std::vector<float> &samples, double from, float level)
{
    for (auto i = std::size_t(from * sr); i < samples.size(); ++i)
        if (std::abs(samples[i]) > level)
            return double(i) / sr;
    return -1;
}

// The window is half open and cut at the end of the buffer, so a `to` of 1 covers the whole of a
// shorter one.
float loudest(const std::vector<float> &samples, double from, double to)
{
    float peak = 0;
    for (auto i = std::size_t(from * sr); i < std::min(std::size_t(to * sr), samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}  // namespace

TEST(SynthesisTest, BufferLengthTruncatesButHoldsAtLeastOneSample)
{
    // 0.00001 s is 0.441 samples, which truncates to 0 and is raised to 1; 0.0001 s is 4.41 and
    // gives 4.
    EXPECT_EQ(SynthBuffer(0.00001, sr, 1).data().size(), 1u);
    EXPECT_EQ(SynthBuffer(0.0001, sr, 1).data().size(), 4u);
    EXPECT_EQ(SynthBuffer(0.25, sr, 1).data().size(), 11025u);
}

TEST(SynthesisTest, AFixedSeedRendersBitIdenticalSamples)
{
    QStringList names{"k0", "k9", "k16", "space", "back", "shift", "ret5b@1.0", "ret0@0.6"};
    for (const QString &profile : profiles + QStringList{"bell"}) {
        for (const QString &name : profile == "bell" ? QStringList{"bell", "beep"} : names) {
            const std::vector<float> once = TypeSounds::render(profile, name, 4242);
            EXPECT_EQ(once, TypeSounds::render(profile, name, 4242)) << qPrintable(profile + " " + name);
            // A silent render shrinks to one sample, so a longer one shows that the name produced
            // sound.
            EXPECT_GT(once.size(), 1u) << qPrintable(profile + " " + name);
            if (name != "beep")  // the beep has no noise: every seed sounds alike
                EXPECT_NE(once, TypeSounds::render(profile, name, 4243)) << qPrintable(profile + " " + name);
        }
    }
    SynthBuffer a(1, sr, 99), b(1, sr, 99);
    TypeRecipes::hum(a);
    TypeRecipes::hum(b);
    EXPECT_EQ(a.data(), b.data());
}

TEST(SynthesisTest, CarriageStopsAfterItsTravel)
{
    // Each stop is 0.11 s plus the travel: 0.53 s for the full line and 0.257 s for the short one,
    // while compact is held at the 0.12 s minimum and stops at 0.23 s.
    const struct {
        const char *profile;
        double frac;
        double stop;
    } cases[] = {
        {"upright", 1, 0.53},                       // the full 0.42 s travel
        {"upright", 0, 0.11 + 0.35 * 0.42},         // a short line travels 35 %
        {"compact", 0, 0.11 + 0.12},                // never under 0.12 s
    };
    for (const auto &c : cases) {
        SynthBuffer b(1.0, sr, 7);
        TypeRecipes::carriageReturn(b, SoundProfile::all()[c.profile], false, 1, c.frac);
        // The search begins at 0.15 s to pass over the opening of the sound, still ahead of the
        // earliest stop at 0.23 s.
        const double heard = firstLoud(b.data(), 0.15, 0.2);
        EXPECT_GE(heard, c.stop) << c.profile << " " << c.frac;
        EXPECT_LT(heard, c.stop + 0.006) << c.profile << " " << c.frac;
    }
    // An electric return is the same whatever the travel and the bell.
    EXPECT_EQ(TypeSounds::render("electric", "ret1@1.0", 3), TypeSounds::render("electric", "ret5b@1.0", 3));
}

TEST(SynthesisTest, BeepIsTwoPulses)
{
    SynthBuffer b(0.3, sr, 1);
    TypeRecipes::beep(b);
    EXPECT_FLOAT_EQ(loudest(b.data(), 0, 0.09), 0.04f);
    EXPECT_EQ(loudest(b.data(), 0.0901, 0.14), 0.0f);
    EXPECT_FLOAT_EQ(loudest(b.data(), 0.14, 0.23), 0.04f);
    EXPECT_EQ(loudest(b.data(), 0.2301, 0.3), 0.0f);
}

TEST(SynthesisTest, TrimmedDropsOnlyTheSilentTail)
{
    SynthBuffer silent(0.01, sr, 1);
    EXPECT_EQ(silent.trimmed().size(), 1u);
    SynthBuffer quietEnd(0.01, sr, 1);
    // 0.0001 still counts as sound while 0.00004 below does not, so the cut-off lies between them.
    quietEnd.data().back() = 0.0001f;
    EXPECT_EQ(quietEnd.trimmed().size(), quietEnd.data().size());
    SynthBuffer tail(0.01, sr, 1);
    tail.data()[10] = 0.5f;
    tail.data()[20] = 0.00004f;
    EXPECT_EQ(tail.trimmed().size(), 11u);
}

TEST(SynthesisTest, ComponentsBeyondTheEndDrawNothing)
{
    SynthBuffer b(0.01, sr, 5);
    // An unchanged generator state proves that no random number was drawn; one extra draw would
    // shift the noise of whatever is rendered next from the same seed.
    const std::uint64_t before = b.rng().s;
    b.noiseBurst(0.5, 0.01, {Biquad::Kind::bandpass, 1000, 1}, 0.5);
    b.zip(0.5, 0.2, 1);
    EXPECT_EQ(b.rng().s, before);
    EXPECT_EQ(loudest(b.data(), 0, 1), 0.0f);
}

TEST(SynthesisTest, ZeroLevelAddsNothingAndStaysFinite)
{
    for (const QString &profile : profiles) {
        const std::vector<float> samples = TypeSounds::render(profile, "ret3@0", 11);
        // Comparing with one exact zero also rules out NaN, which equals nothing.
        EXPECT_EQ(samples, std::vector<float>{0.0f}) << qPrintable(profile);
    }
    SynthBuffer b(0.1, sr, 1);
    b.tone(0, 0.05, Waveform::sine, 440, -0.3);
    b.noiseBurst(0, 0.05, {Biquad::Kind::highpass, 3000, 0.7}, 0);
    EXPECT_EQ(loudest(b.data(), 0, 1), 0.0f);
}

TEST(SynthesisTest, FilterFrequencyIsLimitedBelowNyquist)
{
    // Nyquist is 5512.5 Hz here, so 6000 Hz is out of reach and must act as 0.49 * 11025 = 5402.25
    // Hz.
    const double rate = 11025;
    Biquad asked, limited;
    asked.set(Biquad::Kind::bandpass, 6000, 2, rate);
    limited.set(Biquad::Kind::bandpass, 0.49 * rate, 2, rate);
    SynthRNG rng{77};
    for (int i = 0; i < 200; ++i) {
        const double x = rng.noise();
        ASSERT_EQ(asked.process(x), limited.process(x));
    }
}

TEST(SynthesisTest, SweepFallsAndHolds)
{
    const SynthPitch sweep(400, 100, 0.1);
    EXPECT_DOUBLE_EQ(sweep.at(0), 400);
    // The fall is geometric: halfway from 400 to 100 is 400 * sqrt(1/4) = 200, where a straight
    // line would give 250.
    EXPECT_NEAR(sweep.at(0.05), 200, 1e-9);
    EXPECT_DOUBLE_EQ(sweep.at(0.2), 100);
}

// Each profile's key, space, return and bell, written to be heard.
TEST(SynthesisTest, WritesListeningFiles)
{
    const QString folder = QStringLiteral(INKVALE_SOUNDS_DIR);
    // The writes below need the folder, so the test ends here without it.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &profile : profiles)
        for (const QString &name : {"k4", "space", "ret5b@1.0"})
            EXPECT_TRUE(writeWav(folder + "/" + profile + "-" + name + ".wav", TypeSounds::render(profile, name, 1)));
    EXPECT_TRUE(writeWav(folder + "/bell-bell.wav", TypeSounds::render("bell", "bell", 1)));
    EXPECT_TRUE(writeWav(folder + "/bell-beep.wav", TypeSounds::render("bell", "beep", 1)));
}
