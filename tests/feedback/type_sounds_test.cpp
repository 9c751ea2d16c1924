/*
 * Plays typewriter sounds through a TypeSounds that sits on an offline output, then checks what it
 * announced, cached, mixed and posted. A sound that is heard emits the fired signal with a
 * profile, a sample name and a voice, while the key itself goes to the shared SensoryFX queue. The
 * tests pull frames from the output themselves to move the mix along, whereas whole profiles are
 * rendered in the background and have to be waited for. The fixture empties the queue before a
 * test and resets the clock after it, as both outlive the test.
 */
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "feedback/sensory_fx.h"
#include "feedback/type_sounds.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/offline_audio_output.h"

using namespace ink;

namespace {

class TypeSoundsTest : public ::testing::Test
{
protected:
    TypeSoundsTest()
    {
        auto made = std::make_unique<OfflineAudioOutput>();
        // The raw pointer is taken before the move, since ownership passes to TypeSounds; it stays
        // valid while `sounds` lives.
        output = made.get();
        sounds = std::make_unique<TypeSounds>(std::move(made));
        SensoryFX::shared().takePending();
    }
    // One test's clock reads a local variable, so it must not stay installed once that test is
    // over.
    ~TypeSoundsTest() override { Clock::setForTesting({}); }

    // What each call fired, as "profile/name".
    QStringList firedBy(const std::function<void()> &calls)
    {
        // The spy lives for this call alone, so what is fired after `calls` returns is not
        // counted.
        QSignalSpy spy(sounds.get(), &TypeSounds::fired);
        calls();
        QStringList names;
        for (const QList<QVariant> &args : spy)
            names << args.at(0).toString() + "/" + args.at(1).toString();
        return names;
    }

    static Settings withModel(const QString &model)
    {
        Settings settings;
        settings.kr.model = model;
        return settings;
    }

    OfflineAudioOutput *output = nullptr;
    std::unique_ptr<TypeSounds> sounds;
};

}  // namespace

TEST_F(TypeSoundsTest, KindsPickTheirSamples)
{
    const Settings portable = withModel("royalqdl");
    const Settings selectric = withModel("selectric");
    // The expected key slots fit character code * 3 modulo 17: a is 97, and 291 mod 17 is 2, as is
    // 138 mod 17 for the full stop. An empty string lands on the slot of A. The electric return is
    // fired without the b in its name.
    const struct {
        TypeSound kind;
        std::optional<QString> typed;
        const Settings &settings;
        QString fired;
        QString posted;
    } cases[] = {
        {TypeSound::character, "a", portable, "portable/k2", "a"},
        {TypeSound::character, ".", portable, "portable/k2", "."},
        {TypeSound::character, "A", portable, "portable/k8", "A"},
        {TypeSound::character, "", portable, "portable/k8", ""},
        {TypeSound::space, std::nullopt, portable, "portable/space", " "},
        {TypeSound::backspace, std::nullopt, portable, "portable/back", "Backspace"},
        {TypeSound::shift, std::nullopt, portable, "portable/shift", "Shift"},
        {TypeSound::bell, std::nullopt, selectric, "bell/bell", "Bell"},
        {TypeSound::carriageReturn, std::nullopt, portable, "portable/ret5b@1.0", "Enter"},
        {TypeSound::carriageReturn, std::nullopt, selectric, "electric/ret5@1.0", "Enter"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(firedBy([&] { sounds->play(c.kind, c.settings, c.typed); }), QStringList{c.fired})
            << qPrintable(c.fired);
        // Taking the queue empties it, so each case sees its own key.
        EXPECT_EQ(SensoryFX::shared().takePending(), QStringList{c.posted});
    }
    // A sample click without a character is a random key, posted as "a".
    const QStringList click = firedBy([&] { sounds->play(TypeSound::character, portable); });
    ASSERT_EQ(click.size(), 1);
    EXPECT_TRUE(click.first().startsWith("portable/k"));
    EXPECT_EQ(SensoryFX::shared().takePending(), QStringList{"a"});
}

TEST_F(TypeSoundsTest, SoundOffStillPostsKeys)
{
    Settings quiet;
    quiet.sound = false;
    EXPECT_TRUE(firedBy([&] { sounds->play(TypeSound::character, quiet, "x"); }).isEmpty());
    EXPECT_EQ(SensoryFX::shared().takePending(), QStringList{"x"});
}

TEST_F(TypeSoundsTest, NamesAndProfileRendering)
{
    const QStringList names = TypeSounds::names("daisy");
    // 17 keys (k0 to k16) with space, back and shift make 20, which leaves 36 returns.
    EXPECT_EQ(names.size(), 56);
    EXPECT_EQ(names.mid(17, 5), QStringList({"space", "back", "shift", "ret0@1.0", "ret0b@1.0"}));
    EXPECT_EQ(names.last(), "ret5b@0.6");
    EXPECT_EQ(TypeSounds::names("bell"), QStringList({"bell", "beep"}));

    QSignalSpy rendered(sounds.get(), &TypeSounds::profileRendered);
    sounds->renderProfile("bell");
    sounds->renderProfile("daisy");
    sounds->renderProfile("daisy");
    // The renders run in turn: once this one is done, a second daisy would be too.
    sounds->renderProfile("plastic");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rendered.size() >= 3; }, 20000));
    QStringList profiles;
    for (const QList<QVariant> &args : rendered)
        profiles << args.at(0).toString();
    EXPECT_EQ(profiles, QStringList({"bell", "daisy", "plastic"})) << "a profile renders once";
    // 118 fits two takes of each of the 17 keys and 36 returns and four of space, back and shift:
    // 34 + 72 + 12.
    EXPECT_EQ(sounds->cachedBuffers("daisy"), 118);
    EXPECT_EQ(sounds->cachedBuffers("bell"), 8);
}

TEST_F(TypeSoundsTest, AMissRendersAtOnceAndStartsOneBackgroundRender)
{
    QSignalSpy rendered(sounds.get(), &TypeSounds::profileRendered);
    const Settings upright = withModel("underwood5");
    sounds->play(TypeSound::character, upright, "q");  // slot 16
    // The miss itself renders a single take before play returns; the background render later tops
    // the name up to two rather than adding two more.
    EXPECT_EQ(sounds->cachedVariants("upright", "k16"), 1);
    sounds->play(TypeSound::space, upright);
    ASSERT_TRUE(rendered.wait(20000));
    EXPECT_EQ(rendered.size(), 1);
    EXPECT_EQ(sounds->cachedVariants("upright", "k16"), 2);
    EXPECT_EQ(sounds->cachedVariants("upright", "space"), 4);
}

TEST_F(TypeSoundsTest, TheFifteenthSoundCutsTheFirstVoice)
{
    const Settings settings;
    QList<int> voices;
    QObject::connect(sounds.get(), &TypeSounds::fired, [&voices](const QString &, const QString &, int voice) {
        voices << voice;
    });
    // Fourteen keys take voices 0 to 13, so the next sound wraps round to 0.
    for (int i = 0; i < 14; ++i)
        sounds->fire("portable", "k1", settings);
    output->pull(64);
    // Read before the next fire, because the fifteenth sound replaces what voice 0 holds.
    const std::size_t keyLength = sounds->mixer().voice(0)->size();
    sounds->fire("portable", "ret5b@1.0", settings);
    output->pull(64);
    EXPECT_EQ(voices.size(), 15);
    EXPECT_EQ(voices.first(), 0);
    EXPECT_EQ(voices.last(), 0);
    EXPECT_GT(sounds->mixer().voice(0)->size(), 4 * keyLength) << "voice 0 now plays the return";
    EXPECT_EQ(sounds->mixer().voice(1)->size(), keyLength);
}

TEST_F(TypeSoundsTest, TheMixStaysFiniteAndWithinFullScale)
{
    for (const double volume : {1e9, std::nan(""), -3.0, 0.8}) {
        Settings settings;
        settings.kr.volume = volume;
        for (int i = 0; i < 14; ++i)
            sounds->fire("upright", "ret5b@1.0", settings);
        const float master = sounds->mixer().masterVolume();
        // NaN fails both comparisons, so these bounds also catch an unreadable volume getting
        // through.
        EXPECT_GE(master, 0.0f);
        EXPECT_LE(master, 0.9f);
        const std::vector<float> mix = output->pull(44100 / 4);
        float peak = 0;
        for (float s : mix) {
            // Checked before the peak, because std::max(peak, NaN) returns peak and would hide the
            // bad sample.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        if (volume == 0.8)
            EXPECT_GT(peak, 0.01f) << "something is heard";
    }
}

TEST_F(TypeSoundsTest, WithoutADeviceItIsSilentAndTriesAgainLater)
{
    qint64 now = 1000000;
    // The lambda reads `now` by reference, so adding to it below moves the time without waiting.
    Clock::setForTesting([&now] { return now; });
    output->setDeviceAvailable(false);
    const Settings settings;
    EXPECT_TRUE(firedBy([&] { sounds->play(TypeSound::space, settings); }).isEmpty());
    EXPECT_TRUE(firedBy([&] { sounds->play(TypeSound::space, settings); }).isEmpty());
    EXPECT_EQ(output->startAttempts(), 1) << "not asked again at once";
    output->setDeviceAvailable(true);
    now += 2500;
    // The play that finds the device again is itself heard, not just the one after it.
    EXPECT_EQ(firedBy([&] { sounds->play(TypeSound::space, settings); }), QStringList{"portable/space"});
    EXPECT_EQ(output->startAttempts(), 2);
}

TEST_F(TypeSoundsTest, TheHumRunsOnlyOnATypewriterStage)
{
    Settings settings = withModel("selectric");
    settings.editorMode = "typewriter";
    settings.kr.volume = std::nan("");
    sounds->play(TypeSound::character, settings, "k");
    EXPECT_FALSE(sounds->humOn()) << "no stage on screen";

    sounds->setStageShown(true);
    sounds->play(TypeSound::character, settings, "k");
    EXPECT_TRUE(sounds->humOn());
    // The level may still be 0 when play returns, so it gets up to two seconds; a timeout shows up
    // in the check that follows.
    QTest::qWaitFor([&] { return sounds->humLevel() > 0.0f; }, 2000);
    EXPECT_GT(sounds->humLevel(), 0.0f);
    EXPECT_LE(sounds->humLevel(), 0.022f) << "an unreadable volume hums at full volume, no louder";
    output->pull(4410);
    EXPECT_TRUE(sounds->mixer().humPlaying());

    settings.kr.model = "royalqdl";
    sounds->hum(false, settings);
    EXPECT_FALSE(sounds->humOn());
    sounds->setStageShown(false);
    // With the electric model back, the missing stage is the one condition left to keep the hum
    // off.
    settings.kr.model = "selectric";
    sounds->hum(true, settings);
    EXPECT_FALSE(sounds->humOn());
}
