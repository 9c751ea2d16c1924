/*
 * Implements the field reads that records use to load themselves from JSON. Each read looks its
 * member up through value() and then either converts it leniently with a fallback or demands the
 * exact kind. truncated() and numericText() hold the shared number rules, and the map reads share
 * forEachEntry(), which leaves each caller to drop entries that do not fit.
 */
#include "model/object_reader.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace ink {

KnownKeys::KnownKeys(std::initializer_list<const char *> keys)
{
    m_keys.reserve(qsizetype(keys.size()));
    for (const char *key : keys)
        m_keys.insert(QString::fromUtf8(key));
}

// A value that is not an object leaves an empty map, so each read then acts as if its member were
// missing; only isObject() tells this from an empty object.
ObjectReader::ObjectReader(const JSONValue &value)
    : m_object(value.object() ? *value.object() : JSONValue::Object()), m_isObject(value.isObject())
{
}

const JSONValue *ObjectReader::value(const QString &key) const
{
    const auto it = m_object.constFind(key);
    return it == m_object.cend() ? nullptr : &it.value();
}

std::optional<qint64> ObjectReader::truncated(double d)
{
    // Casting NaN, an infinity or an out-of-range double to qint64 is undefined behaviour, so
    // these are turned away before the cast.
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // 2^63 is exact as a double; -2^63 is still in range.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(t);
}

std::optional<double> ObjectReader::numericText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // strtod skips leading white space by itself, so " 12" would pass the whole-text check below
    // unless refused here.
    switch (text.front().unicode()) {
    case 0: case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
        return std::nullopt;
    default:
        break;
    }
    const QByteArray bytes = text.toUtf8();
    // The user's locale may use a decimal comma; numbers in files never do.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    // strtod sets errno only on failure and never clears it, so an old ERANGE would otherwise be
    // taken for this call's.
    errno = 0;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    const int error = errno;
    // Parsing must have used up all the bytes: "12abc" stops after "12" and is refused.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    // ERANGE alone is not enough to refuse, as it may also be set for a tiny but non-zero result,
    // which is kept. "1e999" is refused as an overflow, while "inf" sets no error and passes.
    if (error == ERANGE && (std::isinf(value) || value == 0))
        return std::nullopt; // overflow, or a non-zero text that became zero
    return value;
}

QString ObjectReader::str(const QString &key, const QString &def) const
{
    const JSONValue *v = value(key);
    if (!v)
        return def;
    if (const QString *s = v->string())
        return *s;
    const double *n = v->number();
    if (!n || !std::isfinite(*n))
        return def;
    // 3.0 gives "3". A whole number outside the 64-bit range, such as 1e19, gives the default
    // rather than digits.
    if (std::trunc(*n) == *n) {
        const std::optional<qint64> whole = truncated(*n);
        return whole ? QString::number(*whole) : def;
    }
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // Values here have a fraction, and tiny ones go to scientific form, so 64 bytes are enough.
    const auto format = std::fabs(*n) < 0.0001 ? std::chars_format::scientific : std::chars_format::fixed;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, *n, format);
    // to_chars adds no terminating zero, so the length comes from r.ptr.
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

qint64 ObjectReader::integer(const QString &key, qint64 def) const
{
    const JSONValue *v = value(key);
    if (!v)
        return def;
    std::optional<qint64> result;
    if (const double *n = v->number())
        result = truncated(*n);
    else if (const QString *s = v->string()) {
        // Text goes through double as well: "3.9" gives 3, and "inf" parses but is refused by
        // truncated(), leaving the default.
        if (const std::optional<double> d = numericText(*s))
            result = truncated(*d);
    }
    return result.value_or(def);
}

double ObjectReader::dbl(const QString &key, double def) const
{
    const JSONValue *v = value(key);
    if (!v)
        return def;
    if (const double *n = v->number())
        return std::isfinite(*n) ? *n : def;
    if (const QString *s = v->string())
        return numericText(*s).value_or(def);
    return def;
}

bool ObjectReader::boolean(const QString &key, bool def) const
{
    const JSONValue *v = value(key);
    if (!v)
        return def;
    if (const bool *b = v->boolValue())
        return *b;
    if (const double *n = v->number())
        return *n != 0;
    return def;
}

JSONValue::Object ObjectReader::extras(const KnownKeys &known) const
{
    JSONValue::Object result;
    for (auto it = m_object.cbegin(); it != m_object.cend(); ++it) {
        if (!known.contains(it.key()))
            result.insert(it.key(), it.value());
    }
    return result;
}

std::optional<QString> ObjectReader::optString(const QString &key) const
{
    const JSONValue *v = value(key);
    const QString *s = v ? v->string() : nullptr;
    return s ? std::optional<QString>(*s) : std::nullopt;
}

std::optional<bool> ObjectReader::optBool(const QString &key) const
{
    const JSONValue *v = value(key);
    const bool *b = v ? v->boolValue() : nullptr;
    return b ? std::optional<bool>(*b) : std::nullopt;
}

std::optional<qint64> ObjectReader::optInteger(const QString &key) const
{
    const JSONValue *v = value(key);
    const double *n = v ? v->number() : nullptr;
    // Accepts 3.0 but not 3.5. NaN fails this test because it never equals itself; an infinity
    // passes it and is refused by truncated().
    if (!n || std::trunc(*n) != *n)
        return std::nullopt;
    return truncated(*n);
}

std::optional<double> ObjectReader::optDouble(const QString &key) const
{
    const JSONValue *v = value(key);
    const double *n = v ? v->number() : nullptr;
    return n ? std::optional<double>(*n) : std::nullopt;
}

std::optional<JSONValue> ObjectReader::optValue(const QString &key) const
{
    const JSONValue *v = value(key);
    if (!v || v->isNull())
        return std::nullopt;
    return *v;
}

void ObjectReader::forEachEntry(const QString &key,
                                const std::function<void(const QString &, const JSONValue &)> &visit) const
{
    const JSONValue *v = value(key);
    const JSONValue::Object *map = v ? v->object() : nullptr;
    if (!map)
        return;
    for (auto it = map->cbegin(); it != map->cend(); ++it)
        visit(it.key(), it.value());
}

QMap<QString, qint64> ObjectReader::intMap(const QString &key) const
{
    QMap<QString, qint64> result;
    forEachEntry(key, [&](const QString &name, const JSONValue &v) {
        const double *n = v.number();
        // Truncates, unlike optInteger(): an entry of 2.9 is kept as 2.
        if (const std::optional<qint64> i = n ? truncated(*n) : std::nullopt)
            result.insert(name, *i);
    });
    return result;
}

QMap<QString, bool> ObjectReader::boolMap(const QString &key) const
{
    QMap<QString, bool> result;
    forEachEntry(key, [&](const QString &name, const JSONValue &v) {
        // Numbers are not taken as flags here, though boolean() does so.
        if (const bool *b = v.boolValue())
            result.insert(name, *b);
    });
    return result;
}

QMap<QString, QString> ObjectReader::stringMap(const QString &key) const
{
    QMap<QString, QString> result;
    forEachEntry(key, [&](const QString &name, const JSONValue &v) {
        if (const QString *s = v.string())
            result.insert(name, *s);
    });
    return result;
}

} // namespace ink
