/*
 * Passes the typewriter's sound requests on to the application's shared TypeSounds player,
 * arguments unchanged. The forwarding object has no state of its own, so one instance behind the
 * KRSounds interface serves every caller of shared.
 */
#include "typewriter/kr_sounds.h"

namespace ink {

namespace {

class PlayerSounds final : public KRSounds
{
public:
    void sound(TypeSound kind, const Settings &settings, std::optional<QString> character) override
    {
        TypeSounds::shared().sound(kind, settings, std::move(character));
    }
    void fire(const QString &profile, const QString &name, const Settings &settings) override
    {
        TypeSounds::shared().fire(profile, name, settings);
    }
    void hum(bool on, const Settings &settings) override { TypeSounds::shared().hum(on, settings); }
    void renderProfile(const QString &profile) override { TypeSounds::shared().renderProfile(profile); }
    void setStageShown(bool shown) override { TypeSounds::shared().setStageShown(shown); }
};

}  // namespace

KRSounds &KRSounds::shared()
{
    // Built on the first call and kept until the program ends; callers borrow the reference.
    static PlayerSounds player;
    return player;
}

}  // namespace ink
