#pragma once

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

    bool operator==(const FamilyRecord &) const = default;
};

}  // namespace ink
