#pragma once

#include "model/family_record.h"
#include "model/json_value.h"
#include "model/person.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

struct HumanState {
    Person me;
    std::optional<Person> partner;
    qint64 gen = 1;
    qint64 start = 0;  // the human entry of Pet::xpBy when this generation began
    QList<FamilyRecord> family;  // oldest first
    qint64 stage = 0;
    std::optional<QString> partnerSex;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object or "me" is not a readable person.
    static std::optional<HumanState> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const HumanState &) const = default;
};

}  // namespace ink
