/*
 * Looks up object members and hashes values in step with operator==, so that equal values hash
 * alike.
 */
#include "model/json_value.h"

#include <QHash>

namespace ink {

// The pointer leads into this value's own map and holds only while that map is unchanged.
const JSONValue *JSONValue::member(const QString &key) const
{
    const Object *o = object();
    if (!o)
        return nullptr;
    const auto it = o->constFind(key);
    return it == o->cend() ? nullptr : &it.value();
}

size_t qHash(const JSONValue &value, size_t seed)
{
    // Mixed in first, so an empty array and an empty object do not share a starting seed. Objects
    // are then walked in map order, which makes insertion order irrelevant.
    const size_t kind = size_t(value.kind());
    switch (value.kind()) {
    case JSONValue::Kind::Null:
        return qHashMulti(seed, kind);
    case JSONValue::Kind::Bool:
        return qHashMulti(seed, kind, *value.boolValue());
    case JSONValue::Kind::Number: {
        const double d = *value.number();
        return qHashMulti(seed, kind, d == 0 ? 0.0 : d); // 0 and -0 are one value
    }
    case JSONValue::Kind::String:
        return qHashMulti(seed, kind, *value.string());
    case JSONValue::Kind::Array:
        return qHashRange(value.array()->cbegin(), value.array()->cend(), qHashMulti(seed, kind));
    case JSONValue::Kind::Object: {
        size_t h = qHashMulti(seed, kind);
        const JSONValue::Object &o = *value.object();
        for (auto it = o.cbegin(); it != o.cend(); ++it)
            h = qHashMulti(h, it.key(), it.value());
        return h;
    }
    }
    return seed;
}

} // namespace ink
