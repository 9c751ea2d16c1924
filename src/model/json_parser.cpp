// The JSON text reader behind JSONValue::parse.
//
// Library files hold megabytes of prose and photo data URLs, so strings are
// scanned sixteen bytes at a time: plain ASCII runs are widened straight into
// the QString, and only escapes and multi-byte UTF-8 sequences take the slow
// path. Everything else is a plain recursive descent with a depth limit.

#include "model/json_scan.h"
#include "model/json_value.h"
#include "model/library_reading.h"

#include <cfloat>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

namespace {

// A single-use cursor over the input: m_p moves forward, and a parse step that succeeds leaves it
// just past what it consumed. A step that fails notes the reason through fail() and returns false,
// which callers pass straight up to run(). The input bytes are only pointed at, so they must
// outlive the run; the strings it builds are copies.
class Parser
{
public:
    Parser(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    std::optional<JSONValue> run(QString *error, bool *repeatedKeys)
    {
        // A byte order mark is not JSON, but editors add one; it carries nothing.
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        // Taken after the mark is skipped, so error offsets count from the first byte of the JSON
        // text, not of the input.
        m_begin = m_p;
        JSONValue value;
        skipSpace();
        if (parseValue(value, 0)) {
            skipSpace();
            // A complete value with anything but white space after it is refused: "1 2" fails at
            // byte 2.
            if (m_p == m_end) {
                if (repeatedKeys)
                    *repeatedKeys = m_repeatedKeys;
                return value;
            }
            fail("unexpected text after the value");
        }
        if (error)
            *error = QStringLiteral("%1 at byte %2").arg(m_error).arg(m_errorAt);
        return std::nullopt;
    }

private:
    const char *m_p;
    const char *m_end;
    const char *m_begin = nullptr;
    QString m_error;
    qsizetype m_errorAt = 0;
    bool m_repeatedKeys = false;

    // Keeps the first failure only, with the position m_p has at that moment, so a step that wants
    // a precise offset must place m_p before calling. The constant false lets callers return the
    // call directly.
    bool fail(const char *message)
    {
        if (m_error.isEmpty()) {
            m_error = QString::fromLatin1(message);
            m_errorAt = m_p - m_begin;
        }
        return false;
    }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool literal(const char *word, size_t length)
    {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return fail("invalid literal");
        m_p += length;
        return true;
    }

    // Picks the rule from the first byte, so the caller must have skipped white space. depth
    // counts the containers around this value: the outermost object or array is parsed at depth 1,
    // so 512 nested levels pass and the 513th fails.
    bool parseValue(JSONValue &out, int depth)
    {
        if (m_p == m_end)
            return fail("unexpected end of data");
        switch (*m_p) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"': {
            QString s;
            if (!parseString(s))
                return false;
            out = JSONValue(std::move(s));
            return true;
        }
        case 't':
            out = JSONValue(true);
            return literal("true", 4);
        case 'f':
            out = JSONValue(false);
            return literal("false", 5);
        case 'n':
            out = JSONValue();
            return literal("null", 4);
        default:
            return parseNumber(out);
        }
    }

    bool parseObject(JSONValue &out, int depth)
    {
        if (depth > JSONValue::maxDepth)
            return fail("nesting too deep");
        ++m_p; // {
        JSONValue::Object object;
        skipSpace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = JSONValue(std::move(object));
            return true;
        }
        // Each round takes one whole member and must start at a quotation mark, so a trailing
        // comma as in {"a":1,} fails here on the brace.
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return fail("expected a member name");
            QString key;
            if (!parseString(key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return fail("expected ':'");
            ++m_p;
            skipSpace();
            JSONValue value;
            if (!parseValue(value, depth))
                return false;
            // A repeated key: the last one wins.
            const qsizetype before = object.size();
            // insert replaces the value of an existing key, so an unchanged size is the sign of a
            // repeat: {"a":1,"a":2} stays at size 1 and sets the flag. Once set, the flag stays
            // set, whatever the depth of the object.
            object.insert(std::move(key), std::move(value));
            m_repeatedKeys |= object.size() == before;
            skipSpace();
            if (m_p == m_end)
                return fail("unterminated object");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                out = JSONValue(std::move(object));
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool parseArray(JSONValue &out, int depth)
    {
        if (depth > JSONValue::maxDepth)
            return fail("nesting too deep");
        ++m_p; // [
        JSONValue::Array array;
        skipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = JSONValue(std::move(array));
            return true;
        }
        // After a comma another value is required, so [1,] reaches parseNumber at the bracket and
        // fails there.
        for (;;) {
            skipSpace();
            JSONValue value;
            if (!parseValue(value, depth))
                return false;
            array.append(std::move(value));
            skipSpace();
            if (m_p == m_end)
                return fail("unterminated array");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                out = JSONValue(std::move(array));
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON number grammar with a local cursor, then converts the accepted text. m_p
    // moves only on success, so a bad number is reported at its first byte. The check comes first
    // because from_chars also takes forms that JSON forbids, such as inf or a bare leading point.
    bool parseNumber(JSONValue &out)
    {
        const char *start = m_p;
        const char *p = m_p;
        if (p < m_end && *p == '-')
            ++p;
        if (p == m_end || !isDigit(*p))
            return fail("invalid value");
        // A leading zero ends the integer part, so for 012 only the 0 is taken and the caller then
        // fails on the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (p < m_end && isDigit(*p))
                ++p;
        }
        const char *intEnd = p;
        if (p < m_end && *p == '.') {
            ++p;
            if (p == m_end || !isDigit(*p))
                return fail("invalid number");
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            if (p == m_end || !isDigit(*p))
                return fail("invalid number");
            while (p < m_end && isDigit(*p))
                ++p;
        }
        double value = 0;
        const auto result = std::from_chars(start, p, value);
        if (result.ec == std::errc::result_out_of_range) {
            value = outOfRange(start, intEnd, p);
        } else if (result.ec != std::errc() || result.ptr != p) {
            return fail("invalid number");
        }
        m_p = p;
        out = JSONValue(value);
        return true;
    }

    // A number a double cannot hold: far too large becomes the largest finite
    // double (so it can be written back), far too small becomes zero.
    static double outOfRange(const char *start, const char *intEnd, const char *end)
    {
        // from_chars has already ruled the number out of range, so only the direction is left to
        // find. Position plus exponent places the leading digit: 1e400 gives 1 + 400 = 401, which
        // is too large, and 1e-400 gives 1 - 400 = -399, which becomes zero.
        const bool negative = *start == '-';
        // Decimal position of the first significant digit, relative to the point.
        long long position = 0;
        bool found = false;
        const char *p = negative ? start + 1 : start;
        for (; p < intEnd; ++p) {
            if (!found && *p != '0') {
                found = true;
                position = intEnd - p;
            }
        }
        if (p < end && *p == '.') {
            ++p;
            for (long long i = 1; p < end && isDigit(*p); ++p, ++i) {
                if (!found && *p != '0') {
                    found = true;
                    // In 0.003 the 3 is third after the point, giving 1 - 3 = -2; a digit in the
                    // units place has position 1.
                    position = 1 - i;
                }
            }
        }
        long long exponent = 0;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            const bool expNegative = *p == '-';
            if (*p == '+' || *p == '-')
                ++p;
            // Capped at each digit, so a very long exponent cannot overflow.
            for (; p < end; ++p)
                exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
            if (expNegative)
                exponent = -exponent;
        }
        if (!found || position + exponent <= 0)
            return negative ? -0.0 : 0.0;
        return negative ? -DBL_MAX : DBL_MAX;
    }

    size_t plainRun(const char *p) const { return JSONScan::plainRun(p, m_end); }

    // Needs room for length units at to. Interleaving with zero bytes turns each ASCII byte into a
    // 16-bit unit, 0x41 into 0x0041, and sixteen input bytes fill two stores of eight units. The
    // last loop takes the tail, or everything when SSE2 is absent.
    static void widen(const char *from, size_t length, char16_t *to)
    {
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8), _mm_unpackhi_epi8(chunk, zero));
        }
#endif
        for (; i < length; ++i)
            to[i] = char16_t(static_cast<unsigned char>(from[i]));
    }

    // Decodes one multi-byte UTF-8 sequence at m_p.
    bool utf8(char16_t *&out)
    {
        char32_t cp;
        const size_t length = JSONScan::utf8Sequence(m_p, m_end, cp);
        if (length == 0)
            return fail("invalid UTF-8");
        // Values from 0x10000 up become a surrogate pair: 0x1F600 leaves 0xF600, giving 0xD83D and
        // 0xDE00. This is the case that needs two units of room at out.
        if (cp >= 0x10000) {
            *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(cp);
        }
        m_p += length;
        return true;
    }

    bool escape(char16_t *&out)
    {
        ++m_p; // reverse solidus
        if (m_p == m_end)
            return fail("unterminated string");
        const char c = *m_p++;
        switch (c) {
        case '"': *out++ = u'"'; return true;
        case '\\': *out++ = u'\\'; return true;
        case '/': *out++ = u'/'; return true;
        case 'b': *out++ = u'\b'; return true;
        case 'f': *out++ = u'\f'; return true;
        case 'n': *out++ = u'\n'; return true;
        case 'r': *out++ = u'\r'; return true;
        case 't': *out++ = u'\t'; return true;
        case 'u': {
            char16_t unit;
            if (!JSONScan::hex4(m_p, m_end, unit))
                return fail("invalid \\u escape");
            m_p += 4;
            // Surrogates are kept as given, paired or not, so text survives as read.
            *out++ = unit;
            return true;
        }
        default:
            // Steps back so the error offset names the character after the reverse solidus.
            --m_p;
            return fail("invalid escape");
        }
    }

    bool parseString(QString &out)
    {
        ++m_p; // opening quotation mark
        const char *start = m_p;
        const size_t run = plainRun(start);
        if (start + run < m_end && start[run] == '"') {
            // The common case: nothing to decode.
            out = QString(qsizetype(run), Qt::Uninitialized);
            widen(start, run, reinterpret_cast<char16_t *>(out.data()));
            m_p = start + run + 1;
            return true;
        }
        // Each byte gives at most one UTF-16 unit, so the rest of the input bounds
        // the length; grow in steps rather than reserving all of it at once.
        QString text;
        // The first guess is twice the plain run plus 64: a run of 10 in a long input reserves 84
        // units.
        qsizetype capacity = std::min<qsizetype>(m_end - start, qsizetype(run) * 2 + 64);
        text.resize(capacity);
        char16_t *base = reinterpret_cast<char16_t *>(text.data());
        char16_t *w = base;
        for (;;) {
            const size_t plain = plainRun(m_p);
            const qsizetype used = w - base;
            // The 2 spare units are for the escape or multi-byte sequence that may follow the run,
            // at most a surrogate pair, because escape() and utf8() write without a check of their
            // own.
            if (used + qsizetype(plain) + 2 > capacity) {
                capacity = std::max(capacity * 2, used + qsizetype(plain) + 64);
                text.resize(capacity);
                // resize may move the storage, so base and w are worked out again from the saved
                // count.
                base = reinterpret_cast<char16_t *>(text.data());
                w = base + used;
            }
            widen(m_p, plain, w);
            w += plain;
            m_p += plain;
            if (m_p == m_end)
                return fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                break;
            }
            if (c == '\\') {
                if (!escape(w))
                    return false;
            } else if (c >= 0x80) {
                if (!utf8(w))
                    return false;
            } else {
                // A plain run ends at a quotation mark, a reverse solidus, a byte from 0x80 up, a
                // byte below 0x20 or the end of input, so just control characters get here.
                return fail("control character in string");
            }
        }
        text.truncate(w - base);
        out = std::move(text);
        return true;
    }
};

} // namespace

// Empty input fails with "unexpected end of data at byte 0"; on success error is left untouched.
std::optional<JSONValue> JSONValue::parse(QByteArrayView utf8, QString *error)
{
    return Parser(utf8.data(), utf8.data() + utf8.size()).run(error, nullptr);
}

// The flag is written only when the parse succeeds; after a failure it keeps its old value.
std::optional<JSONValue> parseNotingRepeatedKeys(QByteArrayView utf8, bool &repeatedKeys)
{
    return Parser(utf8.data(), utf8.data() + utf8.size()).run(nullptr, &repeatedKeys);
}

} // namespace ink
