#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

namespace ink {

// Any JSON value. Every number is a double, so 1 and 1.0 are one value and an
// integer is exact only up to 2^53. Objects compare as maps: key order carries
// no meaning. Copies are cheap (Qt containers are implicitly shared).
//
// Text form: `parse` reads UTF-8 JSON (any number form; a number too large for
// a double becomes the largest finite double of its sign so it can still be
// written back; invalid UTF-8, raw control characters, trailing garbage or
// nesting deeper than maxDepth fail the parse cleanly). `toJson` writes either
// the compact form or the sorted, one-space-indented form of backup files. A
// number is written as an integer when it is whole and below 9e15 in
// magnitude (negative zero as 0), else in the shortest form that reads back to
// the same double. A number that is not finite cannot be written: its member or
// element is left out.
class JSONValue
{
public:
    enum class Kind { Bool, Number, String, Array, Object, Null };
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;

    enum class Format {
        Compact,        // one line, members in map order
        SortedIndented, // sorted keys, one member per line, one space per level
    };

    static constexpr int maxDepth = 512;
    // The largest whole number a JSON number keeps exactly, 2^53 - 1.
    static constexpr qint64 largestExactInteger = 9007199254740991;

    JSONValue() = default; // null
    JSONValue(std::nullptr_t) {}
    JSONValue(bool b) : m_v(b) {}
    JSONValue(double d) : m_v(d) {}
    template<typename I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    JSONValue(I i) : m_v(double(i))
    {
    }
    JSONValue(const QString &s) : m_v(s) {}
    JSONValue(QString &&s) : m_v(std::move(s)) {}
    JSONValue(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    JSONValue(const Array &a) : m_v(a) {}
    JSONValue(Array &&a) : m_v(std::move(a)) {}
    JSONValue(const Object &o) : m_v(o) {}
    JSONValue(Object &&o) : m_v(std::move(o)) {}

    Kind kind() const { return Kind(m_v.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // The payload when the value is of that kind, else nullptr.
    const bool *boolValue() const { return std::get_if<bool>(&m_v); }
    const double *number() const { return std::get_if<double>(&m_v); }
    const QString *string() const { return std::get_if<QString>(&m_v); }
    const Array *array() const { return std::get_if<Array>(&m_v); }
    const Object *object() const { return std::get_if<Object>(&m_v); }

    // Member of an object (nullptr when missing or not an object).
    const JSONValue *member(const QString &key) const;

    static std::optional<JSONValue> parse(QByteArrayView utf8, QString *error = nullptr);
    QByteArray toJson(Format format = Format::Compact) const;

    // False when a number anywhere inside is not finite.
    bool isWritable() const;

    friend bool operator==(const JSONValue &a, const JSONValue &b) { return a.m_v == b.m_v; }

private:
    // Order matters: index() is Kind.
    std::variant<bool, double, QString, Array, Object, std::monostate> m_v{std::monostate{}};
};

size_t qHash(const JSONValue &value, size_t seed = 0);

} // namespace ink
