#pragma once

#include "model/json_value.h"

#include <QString>
#include <optional>

namespace ink {

// The trick the cat is performing. Read strictly and carries no extras.
struct CatEvent {
    QString id;
    qint64 until = 0;  // ms since 1970

    // Empty when the value is not an object or "id" or "until" is not exactly a text and a whole number.
    static std::optional<CatEvent> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const CatEvent &) const = default;
};

}  // namespace ink
