#pragma once

#include "model/json_value.h"
#include "model/person.h"

#include <optional>

namespace ink {

struct AuthorState {
    Person look;
    qint64 start = 0;  // the author entry of Pet::xpBy when the current book began
    qint64 books = 0;
    qint64 level = 0;  // whole 500-word steps of the current book
    std::optional<qint64> readers;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object or "look" is not a readable person.
    static std::optional<AuthorState> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const AuthorState &) const = default;
};

}  // namespace ink
