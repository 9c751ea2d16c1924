#include "model/grapheme.h"

#include <QChar>
#include <algorithm>
#include <iterator>

namespace ink::Grapheme {

namespace {

// Characters that join the one before them: combining and spacing marks,
// the joiners, emoji modifiers, tag characters and the halfwidth voicing
// marks. (Qt's own boundary finder tailors Indic marks by context, which
// would let the writer and the tokenizer disagree about the same text.)
bool extends(char32_t c)
{
    return QChar::isMark(c) || c == 0x200C || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF)
           || (c >= 0xE0020 && c <= 0xE007F) || c == 0xFF9E || c == 0xFF9F;
}

// Characters that join the one after them (prepended concatenation marks).
bool prepends(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
        {0x08E2, 0x08E2},   {0x0D4E, 0x0D4E},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x111C2, 0x111C3}, {0x1193F, 0x1193F}, {0x11941, 0x11941}, {0x11A3A, 0x11A3A},
        {0x11A84, 0x11A89}, {0x11D46, 0x11D46}, {0x11F02, 0x11F02},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const auto &r) { return c >= r.first && c <= r.second; });
}

char32_t codePointAt(QStringView s, qsizetype i)
{
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    return s[i].unicode();
}

char32_t codePointBefore(QStringView s, qsizetype end)
{
    if (s[end - 1].isLowSurrogate() && end >= 2 && s[end - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(s[end - 2], s[end - 1]);
    return s[end - 1].unicode();
}

} // namespace

bool isWholeCharacter(QStringView s, qsizetype i)
{
    if (s[i].isSurrogate())
        return false;
    return !(i + 1 < s.size() && extends(codePointAt(s, i + 1)))
           && !(i > 0 && prepends(codePointBefore(s, i)));
}

bool joinsPrevious(QStringView text)
{
    return !text.isEmpty() && extends(codePointAt(text, 0));
}

bool joinsNext(QStringView text)
{
    return !text.isEmpty() && prepends(codePointBefore(text, text.size()));
}

} // namespace ink::Grapheme
