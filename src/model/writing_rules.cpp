#include "model/writing_rules.h"

#include <algorithm>

namespace ink {

qint64 WritingRules::goalFromText(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isNumber())
            digits.append(c);
    }
    // Only ASCII digits make a decimal number here; other numerals count as
    // nothing usable rather than as a guess at their value.
    const bool ascii = std::all_of(digits.begin(), digits.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits.isEmpty() || !ascii)
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    return ok ? value : 0;
}

qint64 WritingRules::clampFontSize(qint64 size)
{
    return std::clamp(size, minFontSize, maxFontSize);
}

qint64 WritingRules::steppedGoal(qint64 goal)
{
    return std::max(goal, minSteppedGoal);
}

double WritingRules::goalShare(qint64 words, qint64 goal)
{
    if (goal <= 0 || words <= 0)
        return 0;
    return std::min(double(words) / double(goal), 1.0);
}

const QStringList &Fonts::uiFonts()
{
    static const QStringList names{QStringLiteral("Public Sans"), QStringLiteral("Nunito"),
                                   QStringLiteral("Lexend"), QStringLiteral("Atkinson Hyperlegible")};
    return names;
}

const QStringList &Fonts::writeFonts()
{
    static const QStringList names{QStringLiteral("Courier Prime"), QStringLiteral("Special Elite"),
                                   QStringLiteral("IBM Plex Mono"), QStringLiteral("Cutive Mono"),
                                   QStringLiteral("Literata"), QStringLiteral("EB Garamond"),
                                   QStringLiteral("Atkinson Hyperlegible")};
    return names;
}

} // namespace ink
