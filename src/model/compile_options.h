#pragma once

#include "model/json_value.h"

#include <QString>
#include <optional>

namespace ink {

// A novel's choices for compiling the manuscript.
struct CompileOptions {
    bool chapterTitles = true; // chapter headings carry the chapter's title
    bool sceneTitles = false;
    QString sep = QStringLiteral("#"); // the scene separator
    JSONValue::Object extra;

    static std::optional<CompileOptions> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const CompileOptions &) const = default;
};

} // namespace ink
