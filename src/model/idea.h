/*
 * Holds one idea with its starting values, JSON conversion and memberwise equality.
 */
#pragma once

#include "model/json_value.h"
#include "model/text_helpers.h"
#include "platform/clock.h"

#include <QString>
#include <optional>

namespace ink {

// An entry of a novel's ideas notebook.
struct Idea {
    // Default construction runs uid() and the clock; fromJSON starts from such an object and then
    // overwrites both.
    QString id = uid();
    QString text;
    qint64 created = Clock::nowMs();
    std::optional<bool> pinned;
    JSONValue::Object extra;

    Idea() = default;
    explicit Idea(const QString &text) : text(text) {}

    static std::optional<Idea> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Idea &) const = default;
};

} // namespace ink
