#pragma once

#include <QString>
#include <functional>

namespace ink {

struct Settings;

// Strikes one key of the typewriter chosen in `settings`: the sound `soundName`
// ("space", "k0" ... "k16") in the sound profile of `settings.kr.model`, with the
// motor's hum kept running for an electric machine in typewriter mode. The
// caller has already checked that sound is on.
//
// Until the sound player exists this plays nothing; it only reports the strike
// to an observer that tests may set.
void strikeTypewriterKey(const QString &soundName, const Settings &settings);

void setKeyStrikeObserverForTesting(std::function<void(const QString &soundName)> observer);

} // namespace ink
