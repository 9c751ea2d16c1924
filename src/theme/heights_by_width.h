#pragma once

#include <QList>
#include <optional>
#include <utility>

namespace ink {

// The heights a wrapped text gave at the last few widths asked. Layouts ask
// a widget the same widths again and again (its size hints, with and without
// a scroll bar, after every change below it), and each answer would lay the
// text out anew. Cleared when the text or its font changes.
template<typename Length>
class HeightsByWidthOf
{
public:
    std::optional<Length> find(Length width) const
    {
        for (const auto &[known, height] : heights_)
            if (known == width)
                return height;
        return std::nullopt;
    }

    void keep(Length width, Length height)
    {
        if (heights_.size() == kept)
            heights_.removeLast();
        heights_.prepend({width, height});
    }

    void clear() { heights_.clear(); }

    // Measures every kept width again; true when a height changed.
    template<typename Measure>
    bool remeasure(Measure measure)
    {
        bool changed = false;
        for (auto &[width, height] : heights_) {
            const Length now = measure(width);
            changed |= now != height;
            height = now;
        }
        return changed;
    }

private:
    static constexpr qsizetype kept = 6;
    QList<std::pair<Length, Length>> heights_; // width, height; newest first
};

using HeightsByWidth = HeightsByWidthOf<int>;

} // namespace ink
