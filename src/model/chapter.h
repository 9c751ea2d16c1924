#pragma once

#include "model/json_value.h"
#include "model/scene.h"
#include "model/text_helpers.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// An entry of a novel's flat chapter list: a chapter, or a part divider when
// its kind is exactly "part". A part divider holds no scenes; the chapters
// after it, up to the next divider, belong to it.
struct Chapter {
    QString id = uid();
    QString title;
    QList<Scene> scenes;
    std::optional<QString> kind;
    JSONValue::Object extra;

    bool isPart() const { return kind && *kind == QLatin1String("part"); }

    static std::optional<Chapter> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Chapter &) const = default;
};

} // namespace ink
