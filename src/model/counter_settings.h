#pragma once

#include "model/json_value.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ink {

// The word-counter dock. The dock keeps whether it is tucked away in the
// extras map under "tucked" (a JSON boolean).
struct CounterSettings {
    QString metric = QStringLiteral("today");  // session, scene, chapter, book, today
    QString style = QStringLiteral("odometer");
    QString pos = QStringLiteral("br");
    bool wpm = true;
    bool show = true;
    bool collapsed = false;
    QString skin = QStringLiteral("glass");
    double scale = 1.0;
    double opacity = 1.0;
    bool free = false;
    double fx = 0.7;  // free position, fractions of the page
    double fy = 0.7;
    QMap<QString, qint64> goals = defaultGoals();

    static QMap<QString, qint64> defaultGoals();
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<CounterSettings> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const CounterSettings &) const = default;
};

}  // namespace ink
