/*
 * Sends the changes to the typewriter settings through edit, where the store is written. The
 * setters for machine and paper first ask the catalogue about ownership and leave the store
 * untouched on a refusal, while currentSkin only reads.
 */
#include "typewriter/kr_settings_writes.h"

#include <cmath>

#include "model/settings.h"
#include "store/store.h"
#include "typewriter/kr_catalog.h"

namespace ink {

void KRSettingsWrites::edit(Store &store, const std::function<void(KRSettings &)> &change)
{
    // The change runs on a local copy, so the store sees nothing before setSettings hands it the
    // whole settings.
    Settings settings = store.settings();
    change(settings.kr);
    store.setSettings(settings);
}

bool KRSettingsWrites::setMachine(Store &store, const QString &finish)
{
    if (!KRCatalog::owned(QStringLiteral("machine"), finish, store.settings()))
        return false;
    edit(store, [&finish](KRSettings &kr) { kr.machine = finish; });
    return true;
}

bool KRSettingsWrites::setPaper(Store &store, const QString &paper)
{
    if (!KRCatalog::owned(QStringLiteral("paper"), paper, store.settings()))
        return false;
    edit(store, [&paper](KRSettings &kr) { kr.paper = paper; });
    return true;
}

double KRSettingsWrites::steppedVolume(double volume)
{
    // Twenty steps to the unit: 0.53 gives 10.6, rounds to 11 and comes back as 0.55. Nothing is
    // clamped here.
    return std::round(volume * 20) / 20;
}

void KRSettingsWrites::setVolume(Store &store, double volume)
{
    const double stepped = steppedVolume(volume);
    edit(store, [stepped](KRSettings &kr) { kr.volume = stepped; });
}

QString KRSettingsWrites::currentSkin(const Settings &settings)
{
    if (!settings.kr.handSkin.isEmpty())
        return settings.kr.handSkin;
    if (settings.pet.author)
        return settings.pet.author->look.skin;
    return QStringLiteral("#f1c4a5");
}

} // namespace ink
