#pragma once

#include "model/json_value.h"

#include <QString>
#include <optional>

namespace ink {

struct FXSettings {
    QString mode = QStringLiteral("off");  // off, bubbles, garden, fairies, halloween, christmas
    double amount = 1.0;
    bool margins = false;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<FXSettings> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const FXSettings &) const = default;
};

}  // namespace ink
