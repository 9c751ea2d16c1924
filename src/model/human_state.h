#pragma once

#include "model/family_record.h"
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

    bool operator==(const HumanState &) const = default;
};

}  // namespace ink
