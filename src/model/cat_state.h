#pragma once

#include "model/cat_event.h"
#include "model/json_value.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ink {

struct CatState {
    QString name;
    QString coat = QStringLiteral("orange");
    QString eyes = QStringLiteral("#69b84a");
    qint64 start = 0;  // the cat entry of Pet::xpBy when the cat was made
    qint64 stage = 0;  // 0 to 3
    qint64 tricks = 0;
    QMap<QString, qint64> seen;  // trick id -> times performed
    std::optional<CatEvent> event;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<CatState> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const CatState &) const = default;
};

}  // namespace ink
