/*
 * Checks JSON text in one forward pass, with a single cursor that each step moves past what it
 * accepted. documentError gives the byte range to a Checker; its run skips a byte order mark,
 * checks the top level and leaves the containers to value, which calls the steps for member names
 * and scalars. A step that fails records a message and returns false up the chain, and the place
 * where the cursor stopped becomes the offset in the error. Cursor and depth are not reset, so a
 * Checker serves one run.
 */
#include "store/json_check.h"

#include "model/json_scan.h"
#include "model/json_value.h"

#include <bitset>
#include <cstring>

namespace ink {

namespace {

class Checker
{
public:
    Checker(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    std::optional<QString> run()
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        // Offsets count from after the mark: in a marked file holding only 5, the error says byte
        // 0, though the 5 is the file's fourth byte.
        m_begin = m_p;
        skipSpace();
        // Empty or blank input passes this test and is reported by value as an unexpected end.
        if (m_p < m_end && *m_p != '{' && *m_p != '[')
            return error("the top level is neither an object nor an array");
        if (value()) {
            skipSpace();
            if (m_p == m_end)
                return std::nullopt;
            fail("unexpected text after the value");
        }
        return error(m_error);
    }

private:
    const char *m_p;
    const char *m_end;
    const char *m_begin = nullptr;
    // Null until fail sets it; run reads it only after a step has failed.
    const char *m_error = nullptr;
    // One bit per open container: set for an object.
    std::bitset<JSONValue::maxDepth + 1> m_isObject;
    // Zero is outside any container, so the bits in use start at index 1; hence the extra bit.
    int m_depth = 0;

    std::optional<QString> error(const char *message) const
    {
        return QStringLiteral("%1 at byte %2").arg(QLatin1String(message)).arg(m_p - m_begin);
    }

    bool fail(const char *message)
    {
        m_error = message;
        return false;
    }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool next(char c)
    {
        skipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // One value with everything nested in it; containers are tracked on the
    // bit stack rather than by recursion.
    bool value()
    {
        const int base = m_depth;
        for (;;) {
            skipSpace();
            if (m_p == m_end)
                return fail("unexpected end of data");
            const char c = *m_p;
            if (c == '{' || c == '[') {
                // Tested before the bit is written, which keeps the index inside the bitset.
                if (++m_depth > JSONValue::maxDepth)
                    return fail("nesting too deep");
                m_isObject[m_depth] = c == '{';
                ++m_p;
                // The only place where an empty container closes. After a comma a value or member
                // name is required, so [1,] fails with "invalid value" at the bracket.
                if (next(c == '{' ? '}' : ']')) {
                    --m_depth;
                } else {
                    if (c == '{' && !memberName())
                        return false;
                    continue;
                }
            } else if (!scalar()) {
                return false;
            }
            // After a value: close containers or go on to the next element.
            for (;;) {
                // In [1,{}] the depth goes 1, 2, back to 1 at the brace and to 0 at the last
                // bracket, which ends the value.
                if (m_depth == base)
                    return true;
                skipSpace();
                if (m_p == m_end)
                    return fail(m_isObject[m_depth] ? "unterminated object" : "unterminated array");
                if (*m_p == ',') {
                    ++m_p;
                    if (m_isObject[m_depth] && !memberName())
                        return false;
                    // Leaves only the inner loop; the outer one then reads the next value.
                    break;
                }
                if (*m_p != (m_isObject[m_depth] ? '}' : ']'))
                    return fail(m_isObject[m_depth] ? "expected ',' or '}'" : "expected ',' or ']'");
                ++m_p;
                --m_depth;
            }
        }
    }

    bool memberName()
    {
        skipSpace();
        if (m_p == m_end || *m_p != '"')
            return fail("expected a member name");
        if (!string())
            return false;
        if (!next(':'))
            return fail("expected ':'");
        return true;
    }

    bool scalar()
    {
        switch (*m_p) {
        case '"':
            return string();
        case 't':
            return literal("true", 4);
        case 'f':
            return literal("false", 5);
        case 'n':
            return literal("null", 4);
        // Any other character ends here too, so a stray letter is an "invalid value".
        default:
            return number();
        }
    }

    // What follows the word is left to the caller: [truex] fails at byte 5, where a comma or
    // bracket was due.
    bool literal(const char *word, size_t length)
    {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return fail("invalid literal");
        m_p += length;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void digits()
    {
        while (m_p < m_end && isDigit(*m_p))
            ++m_p;
    }

    bool number()
    {
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            return fail("invalid value");
        // A leading zero stands alone: in [01] the number ends after 0 and the caller refuses the
        // 1.
        if (*m_p == '0')
            ++m_p;
        else
            digits();
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return fail("invalid number");
            digits();
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return fail("invalid number");
            digits();
        }
        return true;
    }


    bool escape()
    {
        ++m_p;
        if (m_p == m_end)
            return fail("unterminated string");
        switch (*m_p++) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
            return true;
        case 'u':
            if (char16_t unit; !JSONScan::hex4(m_p, m_end, unit))
                return fail("invalid \\u escape");
            m_p += 4;
            return true;
        default:
            // Steps back so that the offset names the refused character, not the one after it.
            --m_p;
            return fail("invalid escape");
        }
    }

    bool string()
    {
        ++m_p;
        for (;;) {
            m_p += JSONScan::plainRun(m_p, m_end);
            if (m_p == m_end)
                return fail("unterminated string");
            // Where char is signed, a byte such as 0xC3 would be negative, miss the 0x80 test and
            // be reported as a control character.
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c >= 0x80) {
                char32_t cp;
                const size_t length = JSONScan::utf8Sequence(m_p, m_end, cp);
                if (length == 0)
                    return fail("invalid UTF-8");
                m_p += length;
            } else {
                return fail("control character in string");
            }
        }
    }
};

} // namespace

std::optional<QString> JSONCheck::documentError(QByteArrayView utf8)
{
    return Checker(utf8.data(), utf8.data() + utf8.size()).run();
}

} // namespace ink
