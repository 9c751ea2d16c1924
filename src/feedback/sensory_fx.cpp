/*
 * Holds one process-wide queue of key names, trimmed from the front when over its limit.
 */
#include "feedback/sensory_fx.h"

namespace ink {

SensoryFX &SensoryFX::shared()
{
    // Never deleted, so it stays valid during static destruction.
    static SensoryFX *mailbox = new SensoryFX;
    return *mailbox;
}

void SensoryFX::keystroke(const QString &name)
{
    pending_.append(name);
    if (pending_.size() > maxPending)
        pending_.remove(0, pending_.size() - maxPending);
}

QStringList SensoryFX::takePending()
{
    return std::exchange(pending_, {});
}

}  // namespace ink
