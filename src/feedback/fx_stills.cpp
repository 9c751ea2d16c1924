#include "feedback/fx_stills.h"

#include <bit>

namespace ink {

FXStills::Key::Key(const char *word)
{
    add(qHashBits(word, std::strlen(word)));
}

FXStills::Key &FXStills::Key::operator<<(double number)
{
    add(std::bit_cast<quint64>(number));
    return *this;
}

FXStills::Key &FXStills::Key::digest(const void *bytes, qsizetype count)
{
    // Two hashes of different seeds: no two wires of one page share both.
    add(qHashBits(bytes, size_t(count), 0x9e3779b97f4a7c15ULL));
    add(qHashBits(bytes, size_t(count), 0xc2b2ae3d27d4eb4fULL));
    return *this;
}

void FXStills::Key::add(quint64 word)
{
    hash_ = qHashMulti(hash_, word);
    // Past its room, a word folds into the last one.
    if (count_ == room) {
        words_[room - 1] = qHashMulti(0, words_[room - 1], word);
        return;
    }
    words_[count_++] = word;
}

FXStills::Still *FXStills::find(const Key &key)
{
    const auto found = stills_.find(key);
    if (found == stills_.end())
        return nullptr;
    found->idle = 0;
    return &*found;
}

const FXStills::Still &FXStills::keep(const Key &key, Still made, int keep)
{
    made.keep = keep;
    made.idle = 0;
    return *stills_.insert(key, std::move(made));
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
