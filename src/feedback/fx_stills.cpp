#include "feedback/fx_stills.h"

namespace ink {

const FXStills::Still &FXStills::find(const QByteArray &key, const std::function<Still()> &make)
{
    auto found = stills_.find(key);
    if (found == stills_.end())
        found = stills_.insert(key, make());
    found->used = true;
    return *found;
}

void FXStills::sweep()
{
    for (auto it = stills_.begin(); it != stills_.end();) {
        if (!it->used) {
            it = stills_.erase(it);
            continue;
        }
        it->used = false;
        ++it;
    }
}

}  // namespace ink
