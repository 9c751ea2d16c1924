/*
 * Holds the table of numbers that the sound recipes read, looked up by profile name.
 */
#include "feedback/sound_profile.h"

namespace ink {

const QHash<QString, SoundProfile> &SoundProfile::all()
{
    // Each row follows the field order of the struct. The electric recipes take only ret from it,
    // so those rows can leave ring empty and ringG and esc at 0.
    static const QHash<QString, SoundProfile> profiles{
        {"upright", {95, 3400, {2650, 3870, 5980}, 0.045, 4600, 1.15, 0.42, false, false}},
        {"portable", {150, 3900, {3100, 4450, 6600}, 0.035, 5200, 0.9, 0.34, false, false}},
        {"compact", {170, 4200, {3300, 4700}, 0.03, 5600, 0.8, 0.3, false, false}},
        {"plastic", {135, 3000, {2400}, 0.015, 4800, 0.85, 0.32, false, false}},
        {"electric", {80, 1500, {}, 0, 0, 1.0, 0.3, true, false}},
        {"daisy", {110, 3600, {}, 0, 0, 0.7, 0.26, true, true}},
    };
    return profiles;
}

}  // namespace ink
