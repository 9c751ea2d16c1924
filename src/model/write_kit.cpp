#include "model/write_kit.h"

#include <array>

namespace ink {

Scene WriteKit::blankScene()
{
    // A default scene already is the blank one: a fresh id, status "idea",
    // every text empty and nothing optional set.
    return Scene();
}

QString WriteKit::numWord(qint64 n)
{
    static const std::array<const char *, 21> words = {
        "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven",
        "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen",
        "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
    if (n >= 0 && n < qint64(words.size()))
        return QString::fromLatin1(words[size_t(n)]);
    return QString::number(n);
}

} // namespace ink
