/*
 * Separates the example novel's invented log days from real ones.
 */
#include "model/example_log.h"

#include "model/day_key.h"
#include "model/project.h"

namespace ink {

bool isMadeUpDay(const Project &project, const QString &dayKey)
{
    // Zero-padded keys compare as text in date order for four-digit years. The day of creation
    // itself does not count as made up.
    return project.example.value_or(false) && dayKey < DayKey::key(QDateTime::fromMSecsSinceEpoch(project.created));
}

} // namespace ink
