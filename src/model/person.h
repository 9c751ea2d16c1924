#pragma once

#include "model/json_value.h"

#include <QString>
#include <optional>

namespace ink {

// One drawn person of the human and author companions. The look editor keeps
// the beard in the extras map under "beard" (a JSON boolean).
struct Person {
    QString sex = QStringLiteral("girl");
    QString name;
    QString skin = QStringLiteral("#f1c4a5");
    QString hair = QStringLiteral("#3b2a20");
    QString eyes = QStringLiteral("#3a2a1e");
    QString style = QStringLiteral("long");
    qint64 outfit = 200;  // hue of the clothes, degrees
    std::optional<bool> glasses;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<Person> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Person &) const = default;
};

}  // namespace ink
