#pragma once

#include <QString>
#include <optional>

#include "feedback/type_sounds.h"

namespace ink {

struct Settings;

// The requests the typewriter makes of the key-strike sound player, apart
// from it so that the typewriter can be driven without sound in tests.
class KRSounds
{
public:
    virtual ~KRSounds() = default;

    // The player the application plays through.
    static KRSounds &shared();

    virtual void sound(TypeSound kind, const Settings &settings, std::optional<QString> character) = 0;
    virtual void fire(const QString &profile, const QString &name, const Settings &settings) = 0;
    virtual void hum(bool on, const Settings &settings) = 0;
    virtual void renderProfile(const QString &profile) = 0;
    virtual void setStageShown(bool shown) = 0;
};

}  // namespace ink
