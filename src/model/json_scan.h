#pragma once

// The byte-level steps that reading a JSON text and checking one share.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

struct JSONScan
{
    // Length of the run of bytes from p that need no attention inside a
    // string: printable ASCII other than the quotation mark and the reverse
    // solidus. Sixteen bytes at a time, since library files hold megabytes of
    // prose.
    static size_t plainRun(const char *p, const char *end)
    {
        const char *q = p;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i limit = _mm_set1_epi8(0x20);
        while (end - q >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
            // Signed compare: bytes >= 0x80 are negative, so they count as below 0x20.
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                _mm_cmpgt_epi8(limit, chunk));
            const int mask = _mm_movemask_epi8(special);
            if (mask != 0)
                return size_t(q - p) + size_t(__builtin_ctz(unsigned(mask)));
            q += 16;
        }
#endif
        while (q < end) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
                break;
            ++q;
        }
        return size_t(q - p);
    }

    // Decodes the multi-byte UTF-8 sequence at p into cp and gives its length,
    // or 0 for an invalid one: overlong forms, surrogates and values beyond
    // U+10FFFF are refused.
    static size_t utf8Sequence(const char *p, const char *end, char32_t &cp)
    {
        const auto *s = reinterpret_cast<const unsigned char *>(p);
        const unsigned char b0 = s[0];
        size_t length;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
        } else {
            return 0;
        }
        if (size_t(end - p) < length)
            return 0;
        for (size_t i = 1; i < length; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return 0;
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return 0;
        return length;
    }

    // Reads the four hexadecimal digits of a \u escape at p into unit; false
    // when fewer than four bytes remain or one is not a hexadecimal digit.
    static bool hex4(const char *p, const char *end, char16_t &unit)
    {
        if (end - p < 4)
            return false;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(p[i]);
            if (d < 0)
                return false;
            value = value * 16 + d;
        }
        unit = char16_t(value);
        return true;
    }

private:
    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

} // namespace ink
