/*
 * Turns typing events into sound. sound() picks a profile and a buffer name, and fire() makes sure
 * the output runs, fetches the samples and gives them to the next mixer voice. A name missing from
 * the cache is rendered on the spot, and the rest of its profile is queued on a low-priority
 * thread that shares the cache under its lock. The motor hum takes its own path: a looping state
 * in the mixer whose level a timer moves towards a target. shutDown() has to end the thread before
 * the objects it uses are destroyed.
 */
#include "feedback/type_sounds.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <cmath>

#include "feedback/sensory_fx.h"
#include "feedback/sound_profile.h"
#include "feedback/synth_buffer.h"
#include "feedback/type_recipes.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

// Shared by keySlot(), names() and render(), which must agree on it for a key to find its buffer
// and its pitch.
constexpr int keySlots = 17;
// A missing device is asked again at a later key, but not at every key: the
// question can take the sound server's time-out.
constexpr qint64 startRetryMs = 2000;
constexpr double rampTick = 1.0 / 60;

// `volume` as the master gain takes it: 0 to 1, anything unreadable as full.
double limitedVolume(double volume)
{
    // The comparison is negated so that NaN, which fails it, also gives 1. So 1.7 becomes 1 and
    // -0.5 becomes 0.
    if (!(volume < 1))
        return 1;
    return std::max(volume, 0.0);
}

// Key and return names get two variants, the remaining ones four.
int variantsOf(const QString &name)
{
    return name.startsWith(QLatin1Char('k')) || name.startsWith(QLatin1String("ret")) ? 2 : 4;
}

// The samples are const behind a shared pointer, so the cache and a playing voice can hold the
// same ones without a copy.
Samples share(std::vector<float> samples)
{
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> renderReturn(const SoundProfile &profile, const QString &name, std::uint64_t seed)
{
    const QStringList pieces = name.mid(3).split(QLatin1Char('@'), Qt::SkipEmptyParts);
    const QString head = pieces.value(0);
    bool read = false;
    double level = pieces.size() > 1 ? pieces.at(1).toDouble(&read) : 1.0;
    if (!read && pieces.size() > 1)
        level = 1.0;
    const bool withBell = head.endsWith(QLatin1Char('b'));
    QString digits;
    for (QChar c : head)
        if (c.isDigit())
            digits.append(c);
    bool fracRead = false;
    const int fifths = digits.toInt(&fracRead);
    const double frac = fracRead ? fifths / 5.0 : 1.0;
    // The longer buffer leaves room for the bell, whose slowest partial takes 1.6 s to fade.
    SynthBuffer b(withBell ? 2.4 : 1.0, AudioMixer::sampleRate, seed);
    TypeRecipes::carriageReturn(b, profile, withBell, level, frac);
    return b.trimmed();
}

}  // namespace

TypeSounds &TypeSounds::shared()
{
    static TypeSounds *player = new TypeSounds(AudioOutput::make());
    // The one player lives as long as the process, but its threads must end
    // with the application, before the statics they use are torn down.
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine([] { player->shutDown(); });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    return *player;
}

TypeSounds::TypeSounds(std::unique_ptr<AudioOutput> output, QObject *parent)
    : QObject(parent)
    , mixer_(std::make_shared<AudioMixer>())
    , output_(std::move(output))
    , cache_(std::make_shared<Cache>())
{
    renderThread_.setObjectName(QStringLiteral("inkvale.sounds.render"));
    // Has no parent, since an object with one cannot be moved to another thread. Calls sent to it
    // run on the render thread.
    renderContext_ = new QObject;
    renderContext_->moveToThread(&renderThread_);
    humTimer_.setInterval(int(rampTick * 1000));
    humTimer_.setTimerType(Qt::PreciseTimer);
    connect(&humTimer_, &QTimer::timeout, this, &TypeSounds::stepHumRamp);
    output_->devicesChanged = [this] { restartOutput(); };
}

TypeSounds::~TypeSounds()
{
    shutDown();
    // Deleted from this thread only once its own thread has ended, which shutDown() has waited
    // for.
    delete renderContext_;
}

void TypeSounds::shutDown()
{
    output_->stop();
    // Set before the wait, because quit() takes effect only when the running job returns; the job
    // looks at this flag between names.
    cache_->closing = true;
    renderThread_.quit();
    renderThread_.wait();
}

QString TypeSounds::profileFor(const Settings &settings)
{
    return KRModel::get(settings.kr.model).soundProfile();
}

// The list that renderProfile() works through. A name left out would have just the single variant
// that buffer() makes on a miss.
QStringList TypeSounds::names(const QString &profile)
{
    if (profile == QLatin1String("bell"))
        return {QStringLiteral("bell"), QStringLiteral("beep")};
    QStringList list;
    for (int slot = 0; slot < keySlots; ++slot)
        list.append(QStringLiteral("k%1").arg(slot));
    list << QStringLiteral("space") << QStringLiteral("back") << QStringLiteral("shift");
    for (int fifths = 0; fifths <= 5; ++fifths)
        for (const double level : {1.0, 0.8, 0.6})
            list << returnName(fifths, false, level) << returnName(fifths, true, level);
    return list;
}

QString TypeSounds::returnName(int fifths, bool withBell, double level)
{
    return QStringLiteral("ret%1%2@%3")
        .arg(fifths)
        .arg(withBell ? QStringLiteral("b") : QString())
        .arg(QString::number(level, 'f', 1));
}

// These names go to SensoryFX and are separate from the buffer names.
QString TypeSounds::keyName(TypeSound kind, const std::optional<QString> &character)
{
    switch (kind) {
    case TypeSound::character:
        return character.value_or(QStringLiteral("a"));
    case TypeSound::space:
        return QStringLiteral(" ");
    case TypeSound::backspace:
        return QStringLiteral("Backspace");
    case TypeSound::shift:
        return QStringLiteral("Shift");
    case TypeSound::bell:
        return QStringLiteral("Bell");
    case TypeSound::carriageReturn:
        return QStringLiteral("Enter");
    }
    return {};
}

// The same character always lands in the same slot, so it keeps its sound: 'a' is 97, times 37 is
// 3589, and the remainder by 17 is 2. Only the first UTF-16 unit counts. No character at all takes
// a random slot, and an empty one the middle slot.
int TypeSounds::keySlot(const std::optional<QString> &character)
{
    if (!character)
        return int(QRandomGenerator::global()->bounded(keySlots));
    if (character->isEmpty())
        return 8;
    return int(character->front().unicode()) * 37 % keySlots;
}

std::vector<float> TypeSounds::render(const QString &profileName, const QString &name, std::uint64_t seed)
{
    const double sr = AudioMixer::sampleRate;
    // Handled before the lookup, as "bell" is not in the profile table.
    if (profileName == QLatin1String("bell")) {
        const bool beep = name == QLatin1String("beep");
        SynthBuffer b(beep ? 0.3 : 1.7, sr, seed);
        if (beep)
            TypeRecipes::beep(b);
        else
            TypeRecipes::bell(b, 0, 1);
        return b.trimmed();
    }
    const QHash<QString, SoundProfile> &profiles = SoundProfile::all();
    // On a const QHash the operator returns a copy and inserts nothing, so the shared table stays
    // unchanged, and the reference keeps the copy alive. An unknown profile falls back to
    // "portable".
    const SoundProfile &profile = profiles.contains(profileName) ? profiles[profileName] : profiles["portable"];
    if (name.startsWith(QLatin1String("ret")))
        return renderReturn(profile, name, seed);
    SynthBuffer b(0.25, sr, seed);
    if (name == QLatin1String("space"))
        TypeRecipes::space(b, profile);
    else if (name == QLatin1String("back"))
        TypeRecipes::backspace(b, profile);
    else if (name == QLatin1String("shift"))
        TypeRecipes::shift(b, profile);
    else
        TypeRecipes::strike(b, profile, name.mid(1).toInt() / double(keySlots));
    return b.trimmed();
}

Samples TypeSounds::renderVariant(const QString &profile, const QString &name, int variant)
{
    // Names hash with a fixed seed; the random part makes every run differ.
    const std::uint64_t hashed = std::uint64_t(qHash(profile, 0)) + std::uint64_t(qHash(name, 0));
    const auto magnitude = std::uint64_t(std::llabs(std::int64_t(hashed)));
    // The random part is 0 to 999 and variants lie 7919 apart, so two variants of one name cannot
    // get the same seed in a run.
    const std::uint64_t seed =
        magnitude + 7919 * std::uint64_t(variant) + QRandomGenerator::global()->bounded(1000u);
    return share(render(profile, name, seed));
}

void TypeSounds::play(TypeSound kind, const Settings &settings, std::optional<QString> character)
{
    // Comes before sound(), which returns early when sound is off, so the effect still reacts; the
    // next line also moves the character away.
    SensoryFX::shared().keystroke(keyName(kind, character));
    sound(kind, settings, std::move(character));
}

void TypeSounds::sound(TypeSound kind, const Settings &settings, std::optional<QString> character)
{
    if (!settings.sound)
        return;
    const KRModel &model = KRModel::get(settings.kr.model);
    const QString profile = model.soundProfile();
    // Asked for at each key, which both starts the motor and updates its volume target when it is
    // already on.
    if (model.electric && settings.editorMode == QLatin1String("typewriter"))
        hum(true, settings);
    switch (kind) {
    case TypeSound::character:
        fire(profile, QStringLiteral("k%1").arg(keySlot(character)), settings);
        break;
    case TypeSound::space:
        fire(profile, QStringLiteral("space"), settings);
        break;
    case TypeSound::backspace:
        fire(profile, QStringLiteral("back"), settings);
        break;
    case TypeSound::shift:
        fire(profile, QStringLiteral("shift"), settings);
        break;
    case TypeSound::bell:
        fire(QStringLiteral("bell"), QStringLiteral("bell"), settings);
        break;
    case TypeSound::carriageReturn:
        fire(profile, returnName(5, !model.electric, 1.0), settings);
        break;
    }
}

bool TypeSounds::ensureStarted()
{
    if (output_->running())
        return true;
    const qint64 now = Clock::nowMs();
    // A failure at 0 ms makes a key at 1500 ms silent without asking again, and one at 2000 ms
    // tries anew. attempted_ lets the very first key through.
    if (attempted_ && now - lastStartAttemptMs_ < startRetryMs)
        return false;
    attempted_ = true;
    lastStartAttemptMs_ = now;
    // The callback holds its own share of the mixer, so it does not depend on this object staying
    // alive.
    std::shared_ptr<AudioMixer> mixer = mixer_;
    return output_->start([mixer](float *stereo, int frames) { mixer->render(stereo, frames); });
}

void TypeSounds::restartOutput()
{
    output_->stop();
    // Lifts the retry delay, so the changed device is tried at once. With no hum running, the next
    // key opens it.
    attempted_ = false;
    // The mixer keeps its voices and the hum, so a motor that was running
    // carries on from the new device.
    if (humOn_)
        ensureStarted();
}

void TypeSounds::fire(const QString &profile, const QString &name, const Settings &settings)
{
    if (!ensureStarted())
        return;
    mixer_->setMasterVolume(float(0.9 * limitedVolume(settings.kr.volume)));
    // On a cache miss this renders on the calling thread, so the first use of a name takes longer.
    Samples samples = buffer(profile, name);
    if (!samples)
        return;
    // Voices are handed out in turn, so a new sound replaces the one started longest ago when they
    // have all been used.
    const int voice = nextVoice_;
    nextVoice_ = (nextVoice_ + 1) % AudioMixer::voiceCount;
    mixer_->play(voice, std::move(samples));
    emit fired(profile, name, voice);
}

// The lock is held for the lookup and for the insert but not while rendering, so neither thread
// waits for the other's synthesis.
Samples TypeSounds::buffer(const QString &profile, const QString &name)
{
    {
        QMutexLocker locker(&cache_->lock);
        const QList<Samples> variants = cache_->profiles.value(profile).value(name);
        if (!variants.isEmpty())
            return variants.at(qsizetype(QRandomGenerator::global()->bounded(quint32(variants.size()))));
    }
    Samples made = renderVariant(profile, name, 0);
    {
        QMutexLocker locker(&cache_->lock);
        QList<Samples> &entry = cache_->profiles[profile][name];
        // Checked again because the render thread may have filled the entry meanwhile; its
        // variants are then kept, and this buffer is still the one played.
        if (entry.isEmpty())
            entry = {made};
    }
    renderProfile(profile);
    return made;
}

void TypeSounds::renderProfile(const QString &profile)
{
    {
        QMutexLocker locker(&cache_->lock);
        // Nothing takes a profile out of the set again, so each is queued once at most.
        if (cache_->closing || cache_->rendering.contains(profile))
            return;
        cache_->rendering.insert(profile);
    }
    if (!renderThread_.isRunning())
        renderThread_.start(QThread::LowPriority);
    // The context lives on the render thread, so the call is queued there. The job shares
    // ownership of the cache, and its use of this holds because shutDown() waits for the thread.
    QMetaObject::invokeMethod(renderContext_, [this, cache = cache_, profile] {
        QHash<QString, QList<Samples>> fresh;
        for (const QString &name : names(profile)) {
            // Tested for each name, so closing waits for at most one name's variants.
            if (cache->closing)
                return;
            for (int variant = 0; variant < variantsOf(name); ++variant)
                fresh[name].append(renderVariant(profile, name, variant));
        }
        {
            QMutexLocker locker(&cache->lock);
            // The finished set goes in as a whole and replaces the single buffers made on a miss.
            // A voice still playing one of those keeps it alive through its own pointer.
            cache->profiles.insert(profile, fresh);
        }
        // Queued back so that the signal is emitted on this object's thread.
        QMetaObject::invokeMethod(this, [this, profile] { emit profileRendered(profile); }, Qt::QueuedConnection);
    });
}

// After a full render a profile other than "bell" holds 118: 17 keys and 36 returns at two
// variants, and three names at four.
int TypeSounds::cachedBuffers(const QString &profile) const
{
    QMutexLocker locker(&cache_->lock);
    int count = 0;
    for (const QList<Samples> &variants : cache_->profiles.value(profile))
        count += int(variants.size());
    return count;
}

int TypeSounds::cachedVariants(const QString &profile, const QString &name) const
{
    QMutexLocker locker(&cache_->lock);
    return int(cache_->profiles.value(profile).value(name).size());
}

// Hiding fades the hum out, but showing does not start it; that takes the next call to hum().
void TypeSounds::setStageShown(bool shown)
{
    stageShown_ = shown;
    if (!shown && humOn_) {
        humOn_ = false;
        humTarget_ = 0;
        runHumRamp(0.15);
    }
}

void TypeSounds::hum(bool on, const Settings &settings)
{
    if (on && settings.sound && stageShown_ && KRModel::get(settings.kr.model).electric) {
        // Clamped like the key volume: a wild value neither blares nor leaves
        // the ramp chasing a target it can never reach.
        const double volume = limitedVolume(settings.kr.volume);
        humTarget_ = float(volume * 0.022);
        mixer_->setMasterVolume(float(0.9 * volume));
        if (humOn_)
            return;
        if (!ensureStarted())
            return;
        if (!humBuffer_) {
            // Made once with a fixed seed and stored untrimmed, so its length stays exactly one
            // second.
            SynthBuffer b(1.0, AudioMixer::sampleRate, 99);
            TypeRecipes::hum(b);
            humBuffer_ = share(b.data());
        }
        humOn_ = true;
        // The hum still plays while it fades out, so switching it on again then continues from the
        // present level. From silence, the level goes to 0 before the start so that it begins
        // without a jump.
        if (!humPlaying_) {
            humLevel_ = 0;
            mixer_->setHumLevel(0);
            mixer_->startHum(humBuffer_);
            humPlaying_ = true;
        }
        runHumRamp(0.4);
    } else if (humOn_) {
        humOn_ = false;
        humTarget_ = 0;
        runHumRamp(0.15);
    }
}

// tau is the time constant in seconds, so the hum fades in at 0.4 more slowly than it fades out at
// 0.15.
void TypeSounds::runHumRamp(double tau)
{
    humTau_ = tau;
    humTimer_.start();
}

void TypeSounds::stepHumRamp()
{
    // The share of the remaining distance covered in one tick: about 4 percent for a tau of 0.4
    // and 10.5 percent for 0.15.
    const double k = 1 - std::exp(-rampTick / humTau_);
    humLevel_ += float((humTarget_ - humLevel_) * k);
    // An exponential approach never quite arrives, so the level snaps to the target when close,
    // which lets the timer stop. The hum itself is stopped only after it has faded to 0.
    if (std::abs(humTarget_ - humLevel_) < 0.0005f) {
        humLevel_ = humTarget_;
        humTimer_.stop();
        if (humTarget_ == 0 && humPlaying_) {
            mixer_->stopHum();
            humPlaying_ = false;
        }
    }
    mixer_->setHumLevel(humLevel_);
}

}  // namespace ink
