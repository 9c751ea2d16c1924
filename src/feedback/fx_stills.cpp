#include "feedback/fx_stills.h"

namespace ink {

const FXStills::Still &FXStills::find(const QByteArray &key, const std::function<Still()> &make, int keep)
{
    auto found = stills_.find(key);
    if (found == stills_.end()) {
        found = stills_.insert(key, make());
        found->keep = keep;
    }
    found->idle = 0;
    return *found;
}

void FXStills::sweep()
{
    for (auto it = stills_.begin(); it != stills_.end();) {
        if (it->idle >= it->keep) {
            it = stills_.erase(it);
            continue;
        }
        ++it->idle;
        ++it;
    }
}

}  // namespace ink
