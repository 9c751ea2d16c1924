#include "feedback/fx_stills.h"

#include <algorithm>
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
    if (found == stills_.end() || forgotten(*found))
        return nullptr;
    found->askedAt = sweeps_;
    return &*found;
}

const FXStills::Still &FXStills::keep(const Key &key, Still made, int keep)
{
    made.keep = keep;
    made.askedAt = sweeps_;
    return *stills_.insert(key, std::move(made));
}

void FXStills::sweep()
{
    ++sweeps_;
    // The forgotten are let go only now and then: a walk of every still at
    // each frame (thousands, with the bulbs' steps of brightness) costs a
    // miss of the cache for each.
    constexpr int sweepsBetweenWalks = 32;
    if (sweeps_ % sweepsBetweenWalks == 0)
        stills_.removeIf([this](const auto &still) { return forgotten(still.value()); });
}

qsizetype FXStills::size() const
{
    return std::count_if(stills_.cbegin(), stills_.cend(), [this](const Still &still) { return !forgotten(still); });
}

}  // namespace ink
