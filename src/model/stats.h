#pragma once

#include "model/json_value.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ink {

struct Stats {
    qint64 xp = 0;  // words written in all, increases only
    qint64 krWords = 0;
    qint64 night = 0;
    qint64 early = 0;
    qint64 goalHits = 0;
    QMap<QString, qint64> unlocked;  // achievement id -> ms unlocked
    QMap<QString, qint64> goalDone;  // "kind:id" -> 1
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<Stats> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Stats &) const = default;
};

}  // namespace ink
