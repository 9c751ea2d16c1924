#pragma once

#include "model/json_value.h"
#include "model/project.h"
#include "model/settings.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

namespace ink {

// The root of library.json: every novel and the application's settings,
// statistics and companion. Every time in it is integer milliseconds since 1970.
struct Library {
    qint64 version = 1;
    qint64 savedAt = 0; // stamped at each save, compared when the file changes elsewhere
    QList<Project> projects;
    Settings settings;
    JSONValue::Object extra;

    static std::optional<Library> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    // The bytes of a library file, or nothing when they are not JSON, the top
    // level is not an object, or "projects" is missing or not an array.
    // Repairs what older files lack (see finishLoading).
    static std::optional<Library> parse(QByteArrayView data);

    // Fills in what a library written before statistics and per-kind companion
    // growth existed lacks; the flags say which of them the file had.
    void finishLoading(bool hadStats, bool hadXpBy, bool hadStageBy);

    // A new library holding the given example novel; the caller makes it, so
    // the records need not know how an example is written.
    static Library fresh(Project example);

    bool operator==(const Library &) const = default;
};

} // namespace ink
