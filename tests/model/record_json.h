#pragma once

#include "model/json_value.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace ink::test {

inline JSONValue json(const QByteArray &text)
{
    std::optional<JSONValue> v = JSONValue::parse(text);
    EXPECT_TRUE(v.has_value()) << text.constData();
    return v.value_or(JSONValue());
}

// Reads a record from JSON text; a record that fails reads as its default so
// that a wrong failure shows up as a wrong field rather than a crash.
template<typename T>
T read(const QByteArray &text)
{
    std::optional<T> r = T::fromJSON(json(text));
    EXPECT_TRUE(r.has_value()) << text.constData();
    return r.value_or(T());
}

// A written member, or nullptr when the writer left it out.
inline const JSONValue *written(const JSONValue &object, const char *key)
{
    return object.member(QString::fromUtf8(key));
}

}  // namespace ink::test
