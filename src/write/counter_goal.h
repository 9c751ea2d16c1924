#pragma once

#include "model/writing_rules.h"

#include <QString>
#include <optional>

namespace ink {

class Store;

// The goal of the word counter's chosen count, as the Word counter sheet reads
// and writes it: the daily goal, the current novel's target, or an entry of the
// counter's goals map.
namespace CounterGoal {

// library.json keeps whole numbers exactly only up to 2^53 - 1: a larger goal
// would come back altered, so none is stored.
constexpr qint64 largest = WritingRules::largestGoal;

// The whole number in a typed text: its numeric characters kept in order,
// every other one dropped, then read as ASCII digits. Nothing when none is
// left, when a kept character is no ASCII digit (½, ²), when the number is
// below 1 or above `largest`.
std::optional<qint64> parse(const QString &text);

// The goal of the chosen metric: the daily goal for "today", the current
// novel's target for "book" (80000 without one), else the goals map's entry
// or 500.
qint64 current(const Store &store);

// The goal field's title for a metric.
QString label(const QString &metric);

// Stores the goal a typed text gives, unless it gives none or the goal it
// already is. A book goal without a current novel changes nothing.
void store(Store &store, const QString &text);

// The nearest multiple of 0.05, halves away from zero, in double precision:
// what the size and opacity sliders store.
double snap(double value);

} // namespace CounterGoal

} // namespace ink
