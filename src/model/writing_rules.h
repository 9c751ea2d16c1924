#pragma once

#include <QString>
#include <QStringList>

#include "model/json_value.h"

namespace ink {

// The rules the writing settings apply before they store a value.
namespace WritingRules {

constexpr qint64 minFontSize = 13;
constexpr qint64 maxFontSize = 32;
constexpr qint64 minSteppedGoal = 50;
constexpr qint64 maxSteppedGoal = 100000;
constexpr qint64 goalStep = 50;

// library.json keeps whole numbers exactly only up to 2^53 - 1.
constexpr qint64 largestGoal = JSONValue::largestExactInteger;

// What a goal field makes of what was typed in it.
struct TypedGoal
{
    qint64 goal = 0;
    // Past largestGoal yet within a signed 64-bit integer: the file would give
    // it back altered, so nothing is stored and the field says why.
    bool refused = false;
};

// The goal a whole number typed as `digits` (ASCII digits, a minus sign
// before them allowed) stands for: 0 when there are none or they make a
// number past a signed 64-bit integer, as every goal field has it.
TypedGoal goalFromDigits(const QString &digits);
// The goal a typed text stands for: its numbers, in order, read as one
// decimal integer; 0 when none remain or they are no such integer (digits of
// other scripts, fractions, a value past 64 bits). "1,500" gives 1500.
TypedGoal goalFromText(const QString &text);
// What a field says under a refused goal.
QString goalTooLargeText();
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
