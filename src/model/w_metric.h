#pragma once

#include <QString>
#include <QtGlobal>

namespace ink {

// The one live number of the counter dock: a count, its goal, the caption and
// the key under which reaching that goal is remembered (empty without a
// current novel). Computed afresh whenever it is needed, never stored.
struct WMetric {
    qint64 v = 0;
    qint64 goal = 1;
    QString label;
    QString key;

    bool operator==(const WMetric &) const = default;
};

} // namespace ink
