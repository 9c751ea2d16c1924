#pragma once

#include "model/json_value.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace ink {

// The keys a record reads itself; everything else goes to its extras map.
// Build it once per record type:  static const KnownKeys keys{"id", "title"};
class KnownKeys
{
public:
    KnownKeys(std::initializer_list<const char *> keys);
    bool contains(const QString &key) const { return m_keys.contains(key); }

private:
    QSet<QString> m_keys;
};

// Lenient reading of one record from a JSON object. Reading never fails on a
// field: every read takes the field's default when the member is missing, null
// or of a kind it cannot use. A record only fails when its value is not an
// object (check isObject()) or a member it requires is missing.
//
// Records plug in through two members:
//     static std::optional<T> fromJSON(const JSONValue &value);   // empty = failed
//     JSONValue toJSON() const;
// and a typical reader is
//     std::optional<Idea> Idea::fromJSON(const JSONValue &value)
//     {
//         ObjectReader r(value);
//         if (!r.isObject())
//             return std::nullopt;
//         Idea idea;
//         idea.text = r.str("text", {});
//         idea.pinned = r.optBool("pinned");
//         idea.extra = r.extras(knownKeys);
//         return idea;
//     }
//
// Lenient reads (str, integer, dbl, boolean, list):
//   str      a JSON string as is (also when empty); a number as text (whole
//            numbers as integer digits, 2.5 as "2.5", below 1e-4 as "1e-05");
//            anything else the default.
//   integer  a finite number truncated toward zero; a numeric text (see
//            numericText) likewise; a truncation outside the signed 64-bit
//            range, or anything else, the default.
//   dbl      a finite number; a numeric text (inf and nan included); else the default.
//   boolean  a JSON boolean; a number is true unless zero; anything else
//            (texts included) the default.
//   list<T>  the elements of an array that T::fromJSON reads, in order; a
//            missing or non-array member is the empty list.
//
// Strict reads (the member must hold exactly the type, else the field is empty
// or keeps its default):
//   optString / optBool / optDouble / optValue   empty when missing, null or mistyped
//   optInteger   a number with a whole value inside the 64-bit range
//   optRecord<T> T::fromJSON of the member; empty when that fails
//   record<T>    T::fromJSON of the member, or the given default
//   intMap / boolMap / stringMap / recordMap<T>: an object whose values have
//            that type (integers: numbers truncated toward zero, inside the
//            64-bit range). An entry that does not fit is dropped on its own;
//            the rest of the map is kept. A missing, null or non-object member
//            gives the empty map.
class ObjectReader
{
public:
    explicit ObjectReader(const JSONValue &value);

    bool isObject() const { return m_isObject; }
    // The member's value, or nullptr when it is missing.
    const JSONValue *value(const QString &key) const;
    bool has(const QString &key) const { return value(key) != nullptr; }

    QString str(const QString &key, const QString &def) const;
    qint64 integer(const QString &key, qint64 def) const;
    double dbl(const QString &key, double def) const;
    bool boolean(const QString &key, bool def) const;

    template<typename T>
    QList<T> list(const QString &key) const
    {
        QList<T> result;
        const JSONValue *v = value(key);
        const JSONValue::Array *array = v ? v->array() : nullptr;
        if (!array)
            return result;
        result.reserve(array->size());
        for (const JSONValue &element : *array) {
            if (std::optional<T> item = T::fromJSON(element))
                result.append(std::move(*item));
        }
        return result;
    }

    JSONValue::Object extras(const KnownKeys &known) const;

    std::optional<QString> optString(const QString &key) const;
    std::optional<bool> optBool(const QString &key) const;
    std::optional<qint64> optInteger(const QString &key) const;
    std::optional<double> optDouble(const QString &key) const;
    std::optional<JSONValue> optValue(const QString &key) const;

    template<typename T>
    std::optional<T> optRecord(const QString &key) const
    {
        const JSONValue *v = value(key);
        if (!v || v->isNull())
            return std::nullopt;
        return T::fromJSON(*v);
    }

    template<typename T>
    T record(const QString &key, T def = T()) const
    {
        if (std::optional<T> read = optRecord<T>(key))
            return std::move(*read);
        return def;
    }

    QMap<QString, qint64> intMap(const QString &key) const;
    QMap<QString, bool> boolMap(const QString &key) const;
    QMap<QString, QString> stringMap(const QString &key) const;

    template<typename T>
    QMap<QString, T> recordMap(const QString &key) const
    {
        QMap<QString, T> result;
        forEachEntry(key, [&](const QString &name, const JSONValue &v) {
            if (std::optional<T> item = T::fromJSON(v))
                result.insert(name, std::move(*item));
        });
        return result;
    }

    // Helpers shared with other readers.
    // A JSON number as a 64-bit integer (truncated), empty when not finite or out of range.
    static std::optional<qint64> truncated(double d);
    // The numeric-text rule: empty unless the whole text is a C-locale number.
    static std::optional<double> numericText(const QString &text);

private:
    JSONValue::Object m_object; // a shared copy, so a temporary value is safe to read
    bool m_isObject;

    void forEachEntry(const QString &key,
                      const std::function<void(const QString &, const JSONValue &)> &visit) const;
};

} // namespace ink
