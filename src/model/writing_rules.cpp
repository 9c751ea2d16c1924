/*
 * Turns what is typed into a goal field into a word goal, and keeps font sizes, stepped goals and
 * progress shares within their limits. goalFromText strips the text down to its digits and hands
 * them to goalFromDigits, which tells a usable goal from an unreadable one and from one too large
 * to store. The functions keep no state, and the font lists are built once on first use.
 */
#include "model/writing_rules.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace ink {

namespace {

// The numbers of a typed text in order; empty unless there are some and all
// are ASCII digits: other numerals count as nothing usable rather than as a
// guess at their value.
QString asciiDigits(const QString &text)
{
    // isNumber also accepts signs such as "½", so "12½" keeps all three characters, fails the
    // check below and gives an empty string, not 12.
    QString digits;
    for (const QChar c : text) {
        if (c.isNumber())
            digits.append(c);
    }
    const bool ascii = std::all_of(digits.begin(), digits.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ascii ? digits : QString();
}

} // namespace

WritingRules::TypedGoal WritingRules::goalFromDigits(const QString &digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    // An empty string and a value past 64 bits both fail here and give goal 0 without the refusal.
    if (!ok)
        return {};
    if (value > largestGoal)
        return {0, true};
    return {value, false};
}

WritingRules::TypedGoal WritingRules::goalFromText(const QString &text)
{
    return goalFromDigits(asciiDigits(text));
}

QString WritingRules::goalTooLargeText()
{
    // The limit is grouped the English way whatever the system locale is.
    return QCoreApplication::translate("WritingRules", "A goal can be at most %1 words.")
        .arg(QLocale(QLocale::English).toString(largestGoal));
}

qint64 WritingRules::clampFontSize(qint64 size)
{
    return std::clamp(size, minFontSize, maxFontSize);
}

qint64 WritingRules::steppedGoal(qint64 goal)
{
    // Stepping down to 0 therefore stores 50.
    return std::max(goal, minSteppedGoal);
}

double WritingRules::goalShare(qint64 words, qint64 goal)
{
    // This also keeps a goal of 0 out of the division below.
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
