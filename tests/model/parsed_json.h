#pragma once

#include "model/json_value.h"

#include <gtest/gtest.h>

namespace ink {

// JSON text the test expects to be valid, as a value (null when it is not).
inline JSONValue parsed(const QByteArray &text)
{
    const std::optional<JSONValue> v = JSONValue::parse(text);
    EXPECT_TRUE(v.has_value()) << text.constData();
    return v.value_or(JSONValue());
}

} // namespace ink
