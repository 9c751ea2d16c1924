#pragma once

#include <QString>
#include <QStringList>

namespace ink {

// The rules the writing settings apply before they store a value.
namespace WritingRules {

constexpr qint64 minFontSize = 13;
constexpr qint64 maxFontSize = 32;
constexpr qint64 minSteppedGoal = 50;
constexpr qint64 maxSteppedGoal = 100000;
constexpr qint64 goalStep = 50;

// The daily goal a typed text stands for: its numbers, in order, read as one
// decimal integer; 0 when none remain or they are no such integer (digits of
// other scripts, fractions, a value past 64 bits). "1,500" gives 1500.
qint64 goalFromText(const QString &text);
// True when the numbers typed make a goal past what library.json keeps
// exactly (the word counter's limit): such a goal is refused, not stored.
bool goalTooLarge(const QString &text);
qint64 clampFontSize(qint64 size);
// What the goal stepper stores for a value it stepped to.
qint64 steppedGoal(qint64 goal);
// The share of the goal written, 0 to 1; a goal of 0 (or less) has no share.
double goalShare(qint64 words, qint64 goal);

} // namespace WritingRules

// The families the font pickers offer, in the order they are shown.
struct Fonts
{
    static const QStringList &uiFonts();
    static const QStringList &writeFonts();
};

} // namespace ink
