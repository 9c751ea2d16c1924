#pragma once

#include <QList>
#include <optional>
#include <utility>

namespace ink {

// The heights a wrapped text gave at the last few widths asked. Layouts ask
// a widget the same widths again and again (its size hints, with and without
// a scroll bar, after every change below it), and each answer would lay the
// text out anew. Cleared when the text or its font changes.
class HeightsByWidth
{
public:
    std::optional<int> find(int width) const;
    void keep(int width, int height);
    void clear() { heights_.clear(); }

private:
    static constexpr qsizetype kept = 6;
    QList<std::pair<int, int>> heights_; // width, height; newest first
};

} // namespace ink
