#pragma once

#include "model/json_value.h"
#include "model/person.h"

#include <QString>
#include <optional>

namespace ink {

// One past generation of the human companion.
struct FamilyRecord {
    qint64 gen = 1;
    Person me;
    std::optional<Person> partner;
    QString child;
    qint64 born = 0;  // ms since 1970
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object or "me" is not a readable person.
    static std::optional<FamilyRecord> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const FamilyRecord &) const = default;
};

}  // namespace ink
