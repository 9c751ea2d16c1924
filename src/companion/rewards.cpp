/*
 * Brings the saved progress up to date with what was written and announces the news. A check works
 * on a copy of the settings: it unlocks achievements, adjusts the companion's stage, lets the
 * human, author and cat ticks run, and stores the copy once if anything changed. Only then, and
 * only when not silent, come the celebrations, speech, toasts and chatter. The experience seen by
 * the last check is kept between calls and decides whether the companion may chatter.
 */
#include "companion/rewards.h"

#include "companion/achievements.h"
#include "companion/companion.h"
#include "companion/g_stats.h"
#include "companion/pet_bus.h"
#include "companion/prizes.h"
#include "model/text_helpers.h"
#include "platform/clock.h"
#include "platform/later.h"
#include "platform/random_source.h"
#include "store/store.h"

namespace ink {

namespace {

constexpr qint64 trickSpeechMs = 6500;
// The trick is checked for its end 600 ms after its speech bubble runs out.
constexpr qint64 trickEndMs = 7100;
constexpr qint64 chatterMs = 4200;
constexpr qint64 chatterGapMs = 45000;
constexpr qint64 toastGapMs = 2900;
constexpr qint64 toastAfterEvolutionMs = 2600;
constexpr qint64 countdownWords = 60;
constexpr double chatterChance = 0.04;

// The experience of the active kind as the previous check left it; absent
// until the first check, so that launch never chatters.
std::optional<qint64> &lastXP()
{
    static std::optional<qint64> xp;
    return xp;
}

bool isLegacy(const QString &kind)
{
    return kind == QLatin1String("monster") || kind == QLatin1String("plant");
}

QString prizeKindWord(const QString &kind)
{
    if (kind == QLatin1String("hat"))
        return QStringLiteral("pet accessory");
    if (kind == QLatin1String("machine"))
        return QStringLiteral("typewriter");
    return QStringLiteral("typewriter paper");
}

Celebration evolution(const Pet &pet, qint64 stage)
{
    const QStringList &names = Companion::stageNamesOf(pet.kind);
    // Stage 1 is the first growth, so a plant has "sprouted" and a monster "hatched"; from stage 2
    // on both have "evolved".
    const QString verb = stage >= 2                             ? QStringLiteral("evolved")
                         : pet.kind == QLatin1String("plant") ? QStringLiteral("sprouted")
                                                                : QStringLiteral("hatched");
    // Stage 5 is the last, and the test keeps the stage + 1 lookups within the names and
    // thresholds.
    const QString message =
        stage < 5 ? QStringLiteral("Next form: ") + names.at(stage + 1) + QStringLiteral(" at ")
                        + fmt(Companion::stageAt[std::size_t(stage) + 1]) + QStringLiteral(" words.")
                  : QStringLiteral("This is its final, legendary form. Look at it go.");
    return Celebration{.id = QUuid::createUuid(),
                       .kind = QStringLiteral("stage"),
                       .title = pet.name + QLatin1Char(' ') + verb + QStringLiteral(" into a ") + names.at(stage)
                                + QLatin1Char('!'),
                       .message = message,
                       .detail = {},
                       .eyebrow = QStringLiteral("Evolution!"),
                       .stage = stage,
                       .tier = 0,
                       .books = 0,
                       .button = QStringLiteral("Keep writing"),
                       .confetti = 180,
                       .people = {}};
}

// Now and then, when words were written since the last check, the companion
// says something: a countdown just before a legacy companion grows, else
// rarely a random line.
void chatter(const QString &kind, qint64 xp, qint64 stage)
{
    PetBus &bus = PetBus::shared();
    const qint64 now = Clock::nowMs();
    // Stays quiet on the first check, when no words were added, and within 45 seconds of the last
    // remark.
    if (!lastXP() || xp <= *lastXP() || now - bus.lastSpoke() <= chatterGapMs)
        return;
    // Below the last threshold there is always a next one, which makes the stage + 1 lookup valid.
    if (isLegacy(kind) && xp < Companion::stageAt.back()) {
        const qint64 left = Companion::stageAt[std::size_t(stage) + 1] - xp;
        if (left <= countdownWords) {
            bus.speak(fmt(left) + QStringLiteral(" more words and I ")
                          + (stage == 0 ? QStringLiteral("hatch") : QStringLiteral("evolve")) + QLatin1Char('!'),
                      chatterMs);
            bus.setLastSpoke(now);
            return;
        }
    }
    // About one check in 25 that gets this far speaks.
    if (RandomSource::unit() < chatterChance) {
        const QStringList &lines = Companion::petLines();
        bus.speak(lines.at(RandomSource::below(lines.size())), chatterMs);
        bus.setLastSpoke(now);
    }
}

void announceUnlocks(Store &store, const QList<const Achievement *> &unlocked, qint64 baseMs)
{
    for (qsizetype i = 0; i < unlocked.size(); ++i) {
        const Prize &prize = unlocked[i]->prize;
        const QString text = QStringLiteral("Unlocked \u201c") + unlocked[i]->name
                             + QStringLiteral("\u201d. You won the ") + Prizes::name(prize.kind, prize.id)
                             + QLatin1Char(' ') + prizeKindWord(prize.kind) + QLatin1Char('!');
        // Spaces the toasts out: three unlocks appear at 0, 2900 and 5800 ms, or at 2600, 5500 and
        // 8400 after an evolution.
        const qint64 delay = baseMs + i * toastGapMs;
        // The text is captured by value, because the timer fires after this function has returned.
        if (delay > 0)
            Later::after(delay, &store, [&store, text] { store.say(text); });
        else
            store.say(text);
    }
}

} // namespace

void Rewards::check(Store &store, bool silent)
{
    Settings settings = store.settings();
    const QString kind = settings.pet.kind;
    bool changed = false;
    QList<const Achievement *> unlocked;

    const GStats stats(store);
    for (const Achievement &achievement : Achievements::all()) {
        // Skipping what is already unlocked keeps the first unlock time and avoids a second toast.
        if (settings.stats.unlocked.contains(achievement.id) || achievement.value(stats) < achievement.goal)
            continue;
        settings.stats.unlocked.insert(achievement.id, Clock::nowMs());
        // The pointers are used after this loop, so they rely on the achievement list staying
        // alive through the call.
        unlocked.append(&achievement);
        changed = true;
    }

    // A reference into the copied settings, so what the ticks change in the pet is stored with the
    // rest.
    Pet &pet = settings.pet;
    qint64 stage = 0;
    bool evolved = false;
    if (isLegacy(kind)) {
        stage = Companion::stageOf(pet.xpBy.value(kind), Companion::stageAt);
        // Has to be compared before the stored stage is overwritten below.
        evolved = stage > pet.stageBy.value(kind);
        // The stored stage follows the words both ways; only growing is celebrated.
        if (pet.stageBy.value(kind) != stage || pet.stage != stage) {
            pet.stageBy.insert(kind, stage);
            pet.stage = stage;
            changed = true;
        }
    }

    QList<Celebration> batch;
    std::optional<QString> speech;
    // Each tick runs into its own variable; joined directly with ||, the first true one would keep
    // the others from running.
    const bool human = humanTick(pet, silent, batch);
    const bool author = authorTick(pet, silent, batch);
    const bool cat = catTick(pet, silent, batch, speech);
    if (changed || human || author || cat)
        store.setSettings(settings); // marks the library unsaved and schedules the save

    const qint64 xp = pet.xpBy.value(kind);
    // A silent check has saved unlocks and stages by now but shows nothing. It still notes the
    // experience, so the next check compares against it.
    if (silent) {
        lastXP() = xp;
        return;
    }

    // Goes ahead of this check's other celebrations; the whole batch then queues behind those
    // already waiting in the store.
    if (evolved)
        batch.prepend(evolution(pet, stage));
    if (!batch.isEmpty())
        store.setCelebrations(store.celebrations() + batch);

    if (speech) {
        PetBus::shared().speak(*speech, trickSpeechMs);
        store.say(*speech);
        Later::after(trickEndMs, &store, [&store] { endTrickIfDone(store); });
    }

    // After an evolution the first toast waits, so that it does not coincide with the celebration.
    announceUnlocks(store, unlocked, evolved ? toastAfterEvolutionMs : 0);
    // Must come before the experience is noted below, or no words would ever seem to have been
    // added.
    chatter(kind, xp, stage);
    lastXP() = xp;
}

// Makes the next check behave like the first after launch, without chatter.
void Rewards::resetForTesting()
{
    lastXP().reset();
}

} // namespace ink
