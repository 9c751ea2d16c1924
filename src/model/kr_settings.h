#pragma once

#include "model/json_value.h"

#include <QString>
#include <optional>

namespace ink {

// Typewriter mode.
struct KRSettings {
    double volume = 0.8;
    bool hands = false;
    QString handSkin;
    QString model = QStringLiteral("royalqdl");
    QString machine = QStringLiteral("classic");
    QString paper = QStringLiteral("white");
    QString ribbon = QStringLiteral("black");
    QString font = QStringLiteral("Courier Prime");
    qint64 cols = 60;
    bool keys = true;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<KRSettings> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const KRSettings &) const = default;
};

}  // namespace ink
