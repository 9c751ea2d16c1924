#pragma once

#include "model/json_value.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ink {

// The saved position in the interface.
struct UIState {
    QString view = QStringLiteral("library");  // raw value of AppView
    std::optional<QString> pid;
    std::optional<QString> sid;
    std::optional<QString> cid;
    QString tag;
    QString q;
    std::optional<QString> focusId;  // "__book" or a part, chapter or scene id
    QMap<QString, bool> collapsed;   // binder row id -> collapsed
    std::optional<QString> charTab;
    std::optional<QString> guide;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<UIState> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const UIState &) const = default;
};

}  // namespace ink
