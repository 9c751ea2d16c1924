#pragma once

#include "model/json_value.h"

#include <QList>
#include <QMap>
#include <QString>
#include <cmath>
#include <concepts>
#include <optional>

namespace ink {

// Writes one record as a JSON object. The record's extras map goes in first
// (constructor), then its own fields one by one, so a field of the record wins
// over an extra of the same key. Each field is written on its own: one that
// cannot be written (a double that is not finite) is left out and the rest of
// the record is still written. Typical writer:
//     JSONValue Idea::toJSON() const
//     {
//         ObjectWriter w(extra);
//         w.put("id", id);
//         w.put("text", text);
//         w.put("created", created);
//         w.putIfSet("pinned", pinned);
//         return w.take();
//     }
// Records (anything with toJSON()) and lists and maps of them, of texts,
// numbers or flags are written by the same put().
class ObjectWriter
{
public:
    explicit ObjectWriter(const JSONValue::Object &extra = {}) : m_object(extra) {}

    void put(const QString &key, const JSONValue &value)
    {
        if (value.isWritable())
            m_object.insert(key, value);
    }
    void put(const QString &key, const QString &value) { m_object.insert(key, JSONValue(value)); }
    void put(const QString &key, const char *value) { m_object.insert(key, JSONValue(value)); }
    void put(const QString &key, bool value) { m_object.insert(key, JSONValue(value)); }
    void put(const QString &key, double value)
    {
        if (std::isfinite(value))
            m_object.insert(key, JSONValue(value));
    }
    template<typename I>
        requires(std::integral<I> && !std::same_as<I, bool>)
    void put(const QString &key, I value)
    {
        m_object.insert(key, JSONValue(value));
    }
    template<typename T>
        requires requires(const T &t) { { t.toJSON() } -> std::convertible_to<JSONValue>; }
    void put(const QString &key, const T &record)
    {
        put(key, record.toJSON());
    }
    template<typename T>
    void put(const QString &key, const QList<T> &list)
    {
        JSONValue::Array array;
        array.reserve(list.size());
        for (const T &item : list) {
            JSONValue v = encode(item);
            if (v.isWritable())
                array.append(std::move(v));
        }
        m_object.insert(key, JSONValue(std::move(array)));
    }
    template<typename T>
    void put(const QString &key, const QMap<QString, T> &map)
    {
        JSONValue::Object object;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            JSONValue v = encode(it.value());
            if (v.isWritable())
                object.insert(it.key(), std::move(v));
        }
        m_object.insert(key, JSONValue(std::move(object)));
    }

    // Optional fields: left out when empty, or written as null when empty.
    template<typename T>
    void putIfSet(const QString &key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
    }
    template<typename T>
    void putOrNull(const QString &key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
        else
            m_object.insert(key, JSONValue());
    }

    const JSONValue::Object &object() const { return m_object; }
    JSONValue take() { return JSONValue(std::move(m_object)); }

private:
    JSONValue::Object m_object;

    template<typename T>
    static JSONValue encode(const T &item)
    {
        if constexpr (requires { item.toJSON(); })
            return item.toJSON();
        else
            return JSONValue(item);
    }
};

} // namespace ink
