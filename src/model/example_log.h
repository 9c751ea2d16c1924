#pragma once

#include <QString>

namespace ink {

struct Project;

// The example novel comes with a log made up for the days before it was made:
// it fills the example's own chart, but no writer wrote those words.
bool isMadeUpDay(const Project &project, const QString &dayKey);

} // namespace ink
