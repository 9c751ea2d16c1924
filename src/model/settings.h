#pragma once

#include "model/counter_settings.h"
#include "model/fx_settings.h"
#include "model/json_value.h"
#include "model/kr_settings.h"
#include "model/object_reader.h"
#include "model/pet.h"
#include "model/stats.h"
#include "model/ui_state.h"

#include <QString>
#include <optional>

namespace ink {

// The user's settings, stored inside the library so they travel with it.
struct Settings {
    QString theme = QStringLiteral("system");  // the look's earlier key, kept as read
    bool sound = true;
    bool typewriter = true;  // typewriter scrolling in the editor
    qint64 fontSize = 19;
    qint64 dailyGoal = 1000;
    bool binder = true;
    bool inspector = false;
    UIState ui;
    QString look = QStringLiteral("system");
    QString uiFont = QStringLiteral("Public Sans");
    QString writeFont = QStringLiteral("Courier Prime");
    QString editorMode = QStringLiteral("editor");  // editor or typewriter
    std::optional<QString> lastAuthor;
    KRSettings kr;
    CounterSettings counter;
    Pet pet;
    Stats stats;
    std::optional<FXSettings> fx;  // empty reads as mode "off", amount 1, no margins
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<Settings> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    // The keys the reader reads itself, "theme" to "fx".
    static const KnownKeys &known();

    bool operator==(const Settings &) const = default;
};

}  // namespace ink
