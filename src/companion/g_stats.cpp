/*
 * Gathers the achievement figures in one pass: totals already kept in the settings are copied,
 * best day and streak are asked of the store, and the rest is counted over the projects. The
 * result is a snapshot and does not follow later changes.
 */
#include "companion/g_stats.h"

#include "companion/companion.h"
#include "store/store.h"

#include <algorithm>

namespace ink {

GStats::GStats(const Store &store)
{
    const Library &library = store.library();
    const Stats &stats = library.settings.stats;
    xp = stats.xp;
    kr = stats.krWords;
    night = stats.night;
    early = stats.early;
    goalHits = stats.goalHits;
    const auto &xpBy = library.settings.pet.xpBy;
    // The further of the two counts, not their sum: stages 2 and 5 give 5.
    stage = std::max(Companion::stageOf(xpBy.value(QStringLiteral("monster")), Companion::stageAt),
                     Companion::stageOf(xpBy.value(QStringLiteral("plant")), Companion::stageAt));
    best = store.bestDay();
    streak = store.globalStreak();
    // Runs on every keystroke's push: read in place, copying no scene or portrait.
    for (const Project &project : library.projects) {
        chars += project.characters.size();
        for (const StoryCharacter &character : project.characters) {
            // A photo that is present but empty is not counted.
            if (character.photo && !character.photo->isEmpty())
                ++photos;
        }
        ideas += project.ideas.size();
        for (const Chapter &chapter : project.chapters) {
            for (const Scene &scene : chapter.scenes) {
                if (scene.status == QLatin1String("final"))
                    ++finals;
            }
        }
    }
}

} // namespace ink
