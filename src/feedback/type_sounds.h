#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

#include "feedback/audio_mixer.h"
#include "platform/audio_output.h"

namespace ink {

struct Settings;

// The six kinds of key sound.
enum class TypeSound { character, space, backspace, shift, bell, carriageReturn };

// Plays the sound of every key typed, with the character of the chosen
// typewriter. Sounds are synthesised: a profile is rendered once on a worker
// thread into a cache, so a key normally only picks a buffer and sends it to a
// voice of the mixer; the output pulls the mix on its own thread. Without a
// sound device it stays silent and tries again at a later key.
class TypeSounds : public QObject
{
    Q_OBJECT

public:
    static TypeSounds &shared();
    explicit TypeSounds(std::unique_ptr<AudioOutput> output, QObject *parent = nullptr);
    ~TypeSounds() override;

    // Posts the key to the sensory effects, then sounds it. `character` is
    // what was typed; none for a sample click (a random key).
    void play(TypeSound kind, const Settings &settings, std::optional<QString> character = std::nullopt);
    // Sounds a key when sound is on; an electric machine's motor starts too.
    void sound(TypeSound kind, const Settings &settings, std::optional<QString> character = std::nullopt);
    // Plays one sample of a profile, whether sound is on or not.
    void fire(const QString &profile, const QString &name, const Settings &settings);
    // Starts or stops the motor of an electric machine. It only starts while a
    // typewriter stage is on screen.
    void hum(bool on, const Settings &settings);
    // Renders a whole profile on the worker, once per profile.
    void renderProfile(const QString &profile);
    // The typewriter stage tells whether it is on screen; leaving stops the hum.
    void setStageShown(bool shown);

    // The profile of the machine chosen in `settings`.
    static QString profileFor(const Settings &settings);
    // The sample names of a profile, in render order.
    static QStringList names(const QString &profile);
    // A carriage return's sample: travel in fifths of the line, bell, level.
    static QString returnName(int fifths, bool withBell, double level);
    // The name a key is posted under to the sensory effects.
    static QString keyName(TypeSound kind, const std::optional<QString> &character);
    // The key slot (0 to 16) of a typed character; random for none.
    static int keySlot(const std::optional<QString> &character);
    // One rendering of a sample, trimmed; the same seed gives the same samples.
    static std::vector<float> render(const QString &profile, const QString &name, std::uint64_t seed);

    AudioMixer &mixer() { return *mixer_; }
    AudioOutput &output() { return *output_; }
    int cachedBuffers(const QString &profile) const;
    int cachedVariants(const QString &profile, const QString &name) const;
    bool humOn() const { return humOn_; }
    float humLevel() const { return humLevel_; }

signals:
    void fired(const QString &profile, const QString &name, int voice);
    void profileRendered(const QString &profile);

private:
    struct Cache {
        mutable QMutex lock;
        QHash<QString, QHash<QString, QList<Samples>>> profiles;
        QSet<QString> rendering;
        std::atomic<bool> closing{false};  // the player is going: stop rendering
    };

    // Stops the output and the worker; nothing plays or renders after it.
    void shutDown();
    bool ensureStarted();
    void restartOutput();
    Samples buffer(const QString &profile, const QString &name);
    static Samples renderVariant(const QString &profile, const QString &name, int variant);
    void runHumRamp(double tau);
    void stepHumRamp();

    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<Cache> cache_;
    QThread renderThread_;
    QObject *renderContext_ = nullptr;
    int nextVoice_ = 0;
    qint64 lastStartAttemptMs_ = 0;
    bool attempted_ = false;

    Samples humBuffer_;
    bool humOn_ = false;
    bool humPlaying_ = false;
    bool stageShown_ = false;
    float humLevel_ = 0;
    float humTarget_ = 0;
    double humTau_ = 0.4;
    QTimer humTimer_;
};

}  // namespace ink
