// The JSON text writer behind JSONValue::toJson.
//
// Output goes into one growing buffer. Strings are the bulk of a library
// (prose, photo data URLs), so runs of plain ASCII are narrowed eight UTF-16
// units at a time; everything else is encoded unit by unit.

#include "model/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ink {

namespace {

// Writing a large library touches every page of a fresh buffer once; with
// huge pages that is a few hundred faults instead of thousands.
void preferHugePages(char *data, qsizetype size)
{
#if defined(__linux__)
    constexpr quintptr huge = 2 * 1024 * 1024;
    if (size < qsizetype(4 * huge))
        return;
    // Rounds the start up and the end down to 2 MiB boundaries, so the hint covers only whole huge
    // pages inside the buffer: data at 3 MiB with a size of 9 MiB gives 4 to 12 MiB. The result of
    // madvise is ignored, as the output does not depend on it.
    const quintptr begin = (quintptr(data) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// Appends to m_buffer, whose size is the room available, while m_size counts the bytes written.
// Calls go expect, value, finish; finish trims the buffer and moves it out, so a Writer serves for
// one value. value() recurses through array() and object(), with level used only for indentation.
class Writer
{
public:
    explicit Writer(JSONValue::Format format) : m_sorted(format == JSONValue::Format::SortedIndented) {}

    // Reserves about what the value will take, so a large library is not
    // copied again and again while its buffer grows.
    void expect(const JSONValue &v)
    {
        // The estimate counts one byte per UTF-16 unit, so text outside ASCII can exceed it even
        // with the added eighth; reserve() then grows the buffer.
        const qsizetype size = estimate(v);
        m_buffer.resize(std::max<qsizetype>(256, size + size / 8));
        preferHugePages(m_buffer.data(), m_buffer.size());
    }

    QByteArray finish()
    {
        m_buffer.truncate(m_size);
        return std::move(m_buffer);
    }

    void value(const JSONValue &v, int level)
    {
        switch (v.kind()) {
        case JSONValue::Kind::Null:
            raw("null", 4);
            break;
        case JSONValue::Kind::Bool:
            if (*v.boolValue())
                raw("true", 4);
            else
                raw("false", 5);
            break;
        case JSONValue::Kind::Number:
            number(*v.number());
            break;
        case JSONValue::Kind::String:
            string(*v.string());
            break;
        case JSONValue::Kind::Array:
            array(*v.array(), level);
            break;
        case JSONValue::Kind::Object:
            object(*v.object(), level);
            break;
        }
    }

private:
    QByteArray m_buffer;
    qsizetype m_size = 0;
    bool m_sorted;

    // Makes room without advancing m_size; callers add what they wrote. The pointer holds only
    // until the next reserve, which may move the buffer. Doubling keeps the number of copies low,
    // and the second term covers a request larger than that.
    char *reserve(qsizetype extra)
    {
        if (m_size + extra > m_buffer.size())
            m_buffer.resize(std::max<qsizetype>(m_buffer.size() * 2, m_size + extra + 256));
        return m_buffer.data() + m_size;
    }

    void raw(const char *text, qsizetype length)
    {
        std::memcpy(reserve(length), text, size_t(length));
        m_size += length;
    }

    void put(char c)
    {
        *reserve(1) = c;
        ++m_size;
    }

    void newline(int level)
    {
        char *p = reserve(level + 1);
        *p++ = '\n';
        std::memset(p, ' ', size_t(level));
        m_size += level + 1;
    }

    // Expects a finite number; toJson, array and member filter the others out beforehand. 3.0 is
    // written as 3, 0.5 as 0.5 and 1e16 as 1e+16. The 9e15 limit also keeps the cast to long long
    // in range.
    void number(double d)
    {
        char *p = reserve(32);
        std::to_chars_result r;
        if (std::trunc(d) != d)
            r = std::to_chars(p, p + 32, d);
        else if (std::fabs(d) < 9e15)
            r = std::to_chars(p, p + 32, static_cast<long long>(d)); // -0.0 gives 0
        else // large whole numbers keep an exponent, so no reader takes them for integers
            r = std::to_chars(p, p + 32, d, std::chars_format::scientific);
        m_size += r.ptr - p;
    }

    static bool needsEscape(char16_t u) { return u < 0x20 || u == u'"' || u == u'\\'; }

    void string(const QString &s)
    {
        const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
        const qsizetype n = s.size();
        put('"');
        // Blocks bound the worst case (six bytes per unit for an escaped lone
        // surrogate) without reserving six times a long text up front.
        constexpr qsizetype blockUnits = 4096;
        qsizetype i = 0;
        while (i < n) {
            const qsizetype blockEnd = std::min(n, i + blockUnits);
            // A full block reserves 4096 * 6 + 8 = 24584 bytes. The pointer is taken anew for each
            // block since reserve may move the buffer, and i continues from where encode stopped,
            // which can be one past blockEnd.
            char *const start = reserve((blockEnd - i) * 6 + 8);
            char *out = start;
            i = encode(u, i, blockEnd, n, out);
            m_size += out - start;
        }
        put('"');
    }

    // Encodes units from i up to blockEnd (one more when a surrogate pair
    // straddles it); returns where it stopped.
    static qsizetype encode(const char16_t *u, qsizetype i, qsizetype blockEnd, qsizetype n, char *&out)
    {
        while (i < blockEnd) {
#if defined(__SSE2__)
            const __m128i low = _mm_set1_epi16(0x20);
            // 0x7F falls outside the fast range but needs no escape, so the unit-by-unit code
            // below writes it as it is.
            const __m128i high = _mm_set1_epi16(0x7E);
            const __m128i quote = _mm_set1_epi16('"');
            const __m128i backslash = _mm_set1_epi16('\\');
            while (blockEnd - i >= 8) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
                // Signed compare: units >= 0x8000 are negative, so they count as low.
                const __m128i special = _mm_or_si128(
                    _mm_or_si128(_mm_cmpgt_epi16(low, chunk), _mm_cmpgt_epi16(chunk, high)),
                    _mm_or_si128(_mm_cmpeq_epi16(chunk, quote), _mm_cmpeq_epi16(chunk, backslash)));
                // Store all eight; only the plain prefix counts, the rest is
                // overwritten next (the block's reserve leaves room).
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(chunk, chunk));
                // The mask has two bits per 16-bit unit, hence the halving: a quotation mark as
                // the third unit sets bits 4 and 5, so two plain units are kept. The break leaves
                // i on the special unit for the code below.
                const int mask = _mm_movemask_epi8(special);
                if (mask != 0) {
                    const int plain = __builtin_ctz(unsigned(mask)) / 2;
                    out += plain;
                    i += plain;
                    break;
                }
                out += 8;
                i += 8;
            }
            // The fast loop can finish the block exactly; going on would encode a unit beyond it.
            if (i == blockEnd)
                break;
#endif
            const char16_t c = u[i++];
            if (c < 0x80) {
                if (!needsEscape(c)) {
                    *out++ = char(c);
                    continue;
                }
                *out++ = '\\';
                switch (c) {
                case u'"': *out++ = '"'; break;
                case u'\\': *out++ = '\\'; break;
                case u'\n': *out++ = 'n'; break;
                case u'\r': *out++ = 'r'; break;
                case u'\t': *out++ = 't'; break;
                default: out = hexEscape(out, c); break;
                }
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDBFF && i < n && u[i] >= 0xDC00 && u[i] <= 0xDFFF) {
                // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The condition tests i
                // against n rather than blockEnd, so a pair split by a block border is still
                // joined.
                const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (u[i++] - 0xDC00);
                *out++ = char(0xF0 | (cp >> 18));
                *out++ = char(0x80 | ((cp >> 12) & 0x3F));
                *out++ = char(0x80 | ((cp >> 6) & 0x3F));
                *out++ = char(0x80 | (cp & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                // A lone surrogate has no UTF-8 form; the escape keeps it.
                *out++ = '\\';
                out = hexEscape(out, c);
            } else {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        return i;
    }

    // Writes the five characters after the reverse solidus, which the caller has already put, and
    // returns the new end.
    static char *hexEscape(char *out, char16_t c)
    {
        static const char digits[] = "0123456789abcdef";
        *out++ = 'u';
        *out++ = digits[(c >> 12) & 0xF];
        *out++ = digits[(c >> 8) & 0xF];
        *out++ = digits[(c >> 4) & 0xF];
        *out++ = digits[c & 0xF];
        return out;
    }

    // A string counts its length plus 2, and other values start from a flat 8: {"a":1} gives 8 +
    // (1 + 4 + 8) = 21. Indentation, escapes and longer UTF-8 forms are not counted.
    static qsizetype estimate(const JSONValue &v)
    {
        if (const QString *s = v.string())
            return s->size() + 2;
        qsizetype size = 8;
        if (const JSONValue::Array *a = v.array()) {
            for (const JSONValue &element : *a)
                size += estimate(element) + 1;
        } else if (const JSONValue::Object *o = v.object()) {
            for (auto it = o->cbegin(); it != o->cend(); ++it)
                size += it.key().size() + 4 + estimate(it.value());
        }
        return size;
    }

    // Looks only at the value itself; numbers inside a nested container are checked when that
    // container is written.
    static bool writable(const JSONValue &v)
    {
        const double *d = v.number();
        return !d || std::isfinite(*d);
    }

    void array(const JSONValue::Array &a, int level)
    {
        put('[');
        // Turns false with the first element written, not the first seen, so a skipped one leaves
        // no stray comma: an infinity followed by 1 gives [1].
        bool first = true;
        for (const JSONValue &element : a) {
            if (!writable(element))
                continue;
            if (!first)
                put(',');
            first = false;
            if (m_sorted)
                newline(level + 1);
            value(element, level + 1);
        }
        // With nothing written the brackets stay together on one line.
        if (m_sorted && !first)
            newline(level);
        put(']');
    }

    // first belongs to object() and comes by reference because it must carry over from one member
    // to the next.
    void member(const QString &key, const JSONValue &v, int level, bool &first)
    {
        if (!writable(v))
            return;
        if (!first)
            put(',');
        first = false;
        if (m_sorted) {
            newline(level + 1);
            string(key);
            raw(": ", 2);
        } else {
            string(key);
            put(':');
        }
        value(v, level + 1);
    }

    void object(const JSONValue::Object &o, int level)
    {
        put('{');
        bool first = true;
        // Composition leaves ASCII unchanged, so map order serves when the keys are all ASCII.
        // Beyond that the orders can differ: U+1F600 starts with unit 0xD83D and sorts before
        // U+FF5E in the map, but after it by scalar.
        if (m_sorted && !asciiKeys(o)) {
            for (const auto &entry : sortedByScalars(o))
                member(entry.first, *entry.second, level, first);
        } else {
            // QMap keeps keys in UTF-16 order, which is scalar order for ASCII.
            for (auto it = o.cbegin(); it != o.cend(); ++it)
                member(it.key(), it.value(), level, first);
        }
        if (m_sorted && !first)
            newline(level);
        put('}');
    }

    static bool asciiKeys(const JSONValue::Object &o)
    {
        for (auto it = o.cbegin(); it != o.cend(); ++it) {
            for (QChar c : it.key()) {
                if (c.unicode() >= 0x80)
                    return false;
            }
        }
        return true;
    }

    // Keys in the order of their Unicode scalars after canonical composition.
    static QList<std::pair<QString, const JSONValue *>> sortedByScalars(const JSONValue::Object &o)
    {
        struct Entry
        {
            QList<uint> scalars;
            QString key;
            const JSONValue *value;
        };
        QList<Entry> entries;
        entries.reserve(o.size());
        for (auto it = o.cbegin(); it != o.cend(); ++it)
            entries.append({it.key().normalized(QString::NormalizationForm_C).toUcs4(), it.key(), &it.value()});
        // Two different keys can compose to the same scalars, such as U+00E9 and e followed by
        // U+0301. Both are kept under their own spelling, and the stable sort leaves them in map
        // order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.scalars < b.scalars; });
        QList<std::pair<QString, const JSONValue *>> result;
        result.reserve(entries.size());
        for (const Entry &e : entries)
            result.append({e.key, e.value});
        return result;
    }
};

// Unlike writable(), follows arrays and objects all the way down, stopping at the first number
// that is not finite. Iterating a QMap yields its values, so keys play no part; empty containers
// pass.
bool writableDeep(const JSONValue &v)
{
    if (const double *d = v.number())
        return std::isfinite(*d);
    if (const JSONValue::Array *a = v.array())
        return std::all_of(a->cbegin(), a->cend(), writableDeep);
    if (const JSONValue::Object *o = v.object())
        return std::all_of(o->cbegin(), o->cend(), writableDeep);
    return true;
}

} // namespace

QByteArray JSONValue::toJson(Format format) const
{
    // A bare number has no container to leave it out of, so the result is an empty byte array.
    if (const double *d = number(); d && !std::isfinite(*d))
        return {};
    Writer writer(format);
    writer.expect(*this);
    writer.value(*this, 0);
    return writer.finish();
}

bool JSONValue::isWritable() const
{
    return writableDeep(*this);
}

} // namespace ink
