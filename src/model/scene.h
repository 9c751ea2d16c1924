#pragma once

#include "model/json_value.h"
#include "model/text_helpers.h"

#include <QString>
#include <optional>

namespace ink {

// One scene of a chapter.
struct Scene {
    QString id = uid();
    QString title;
    QString synopsis;
    QString notes;
    QString status = QStringLiteral("idea"); // raw SceneStatus text, kept as read
    QString text;                            // the plain text
    qint64 words = 0;                        // wordCount(text); recounted on reading
    std::optional<QString> povId;            // point-of-view character
    std::optional<QString> html;             // formatted text, valid while hasHTML()
    std::optional<QString> hh;               // h32(text) when html was made
    JSONValue::Object extra;

    // The stored HTML counts only while its stamp matches the current plain text.
    bool hasHTML() const;

    static std::optional<Scene> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Scene &) const = default;
};

} // namespace ink
