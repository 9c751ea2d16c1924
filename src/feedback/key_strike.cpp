/*
 * Passes a strike's sound name to one process-wide observer, if set; the settings go unused.
 */
#include "feedback/key_strike.h"

#include "model/settings.h"

namespace ink {

namespace {

std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> watcher;
    return watcher;
}

} // namespace

void strikeTypewriterKey(const QString &soundName, const Settings &)
{
    // Calling an empty std::function would throw bad_function_call.
    if (observer())
        observer()(soundName);
}

void setKeyStrikeObserverForTesting(std::function<void(const QString &soundName)> watcher)
{
    observer() = std::move(watcher);
}

} // namespace ink
