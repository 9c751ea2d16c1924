/*
 * Turns an HTML string into a stream of text, open-tag and close-tag tokens, and decodes character
 * references. Each call to next() resumes at m_pos and moves it past what it consumed; comments
 * and declarations are passed over inside its loop. A tag's inner text goes to tag(), which splits
 * off the name and hands the remainder to attrs(), where values run through decodeEntities(). Text
 * tokens keep their references undecoded. Delimiter searches in the scanner go through isAt() and
 * find(), so both share one rule for what counts as a delimiter.
 */
#include "model/html_scanner.h"

#include "model/grapheme.h"
#include "model/rich_text.h"

namespace ink {

namespace {

// Marks and the zero-width joiners U+200C and U+200D count, so a name holding them is not cut in
// the middle.
bool isWordCodePoint(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c)
           || QChar::category(c) == QChar::Punctuation_Connector || c == 0x200C || c == 0x200D;
}

bool isNameCodePoint(char32_t c)
{
    return c == ':' || c == '-' || isWordCodePoint(c);
}

// Needs i < s.size(). An unpaired surrogate comes back as it stands with width 1, so a caller that
// adds the width moves forward even on malformed UTF-16.
char32_t codePointAt(QStringView s, qsizetype i, qsizetype *width)
{
    if (i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    }
    *width = 1;
    return s[i].unicode();
}

qsizetype skipSpace(QStringView s, qsizetype i)
{
    while (i < s.size()) {
        qsizetype w;
        if (!QChar::isSpace(codePointAt(s, i, &w)))
            break;
        i += w;
    }
    return i;
}

} // namespace

// The bounds test comes first, so callers may probe beyond the end, as next() does with m_pos + 3
// near the end of the input.
bool HTMLScanner::isAt(qsizetype i, char16_t c) const
{
    return i < m_input.size() && m_input[i] == QChar(c) && Grapheme::isWholeCharacter(m_input, i);
}

qsizetype HTMLScanner::find(char16_t c, qsizetype from) const
{
    for (qsizetype i = m_input.indexOf(QChar(c), from); i >= 0;
         i = m_input.indexOf(QChar(c), i + 1)) {
        if (Grapheme::isWholeCharacter(m_input, i))
            return i;
    }
    return -1;
}

// The position after the "-->" that ends a comment whose body starts at
// `from`, or the end of the input when none does.
qsizetype HTMLScanner::commentEnd(qsizetype from) const
{
    // Stepping one position at a time lets extra hyphens precede the end: in "a--->" the hyphen at
    // 1 fails because 3 is no ">", the one at 2 matches, and the result is 5.
    for (qsizetype k = find('-', from); k >= 0; k = find('-', k + 1)) {
        if (isAt(k + 1, '-') && isAt(k + 2, '>'))
            return k + 3;
    }
    return m_input.size();
}

std::optional<HTMLScanner::Token> HTMLScanner::next()
{
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        if (!isAt(m_pos, '<')) {
            // The search starts one past m_pos because m_pos itself may hold a "<" that is joined
            // to a mark. The text token therefore has at least one code unit, and the loop
            // advances.
            const qsizetype end = find('<', m_pos + 1);
            Token t;
            t.text = m_input.sliced(m_pos, (end < 0 ? size : end) - m_pos);
            m_pos += t.text.size();
            return t;
        }
        if (isAt(m_pos + 1, '!') && isAt(m_pos + 2, '-') && isAt(m_pos + 3, '-')) {
            m_pos = commentEnd(m_pos + 4);
            continue;
        }
        const qsizetype close = find('>', m_pos + 1);
        if (close < 0) {
            // Without a closing ">" the rest becomes one text token. Moving m_pos to the end also
            // means this failed search is not repeated for later "<" characters.
            Token t;
            t.text = m_input.sliced(m_pos);
            m_pos = size;
            return t;
        }
        const qsizetype innerStart = m_pos + 1;
        // Moved before the test below, so a skipped declaration and a returned tag both resume
        // just after the ">".
        m_pos = close + 1;
        if (isAt(innerStart, '!') || isAt(innerStart, '?'))
            continue;
        return tag(m_input.sliced(innerStart, close - innerStart));
    }
    return std::nullopt;
}

HTMLScanner::Token HTMLScanner::tag(QStringView inner) const
{
    // Maps an index in `inner` back to m_input, since whether a character stands whole depends on
    // its neighbours there. `inner` must be a view into m_input.
    const qsizetype offset = inner.data() - m_input.data();
    const auto wholeAt = [&](qsizetype i, char16_t c) {
        // The i >= 0 test covers "<>", where inner.size() - 1 is -1.
        return i >= 0 && i < inner.size() && inner[i] == QChar(c)
               && Grapheme::isWholeCharacter(m_input, offset + i);
    };
    Token t;
    if (wholeAt(0, '/')) {
        t.kind = Token::Kind::Close;
        // Space around the name is dropped and anything after it ignored, so "</ P x>" closes "p".
        const QStringView rest = inner.sliced(1).trimmed();
        qsizetype end = 0;
        while (end < rest.size() && !rest[end].isSpace())
            ++end;
        t.name = rest.first(end).toString().toLower();
        return t;
    }
    t.kind = Token::Kind::Open;
    // The slash is removed before the name is read; otherwise "<br/>" would yield the name "br/".
    if (wholeAt(inner.size() - 1, '/')) {
        t.selfClosing = true;
        inner.chop(1);
    }
    qsizetype nameEnd = 0;
    while (nameEnd < inner.size()) {
        qsizetype w;
        if (QChar::isSpace(codePointAt(inner, nameEnd, &w)))
            break;
        nameEnd += w;
    }
    t.name = inner.first(nameEnd).toString().toLower();
    t.attrs = attrs(inner.sliced(nameEnd));
    return t;
}

// Reads name, name=value, name="value" and name='value' pairs the way
// browsers are lenient about them; what is no attribute is passed over.
QHash<QString, QString> HTMLScanner::attrs(QStringView s)
{
    QHash<QString, QString> out;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype w;
        if (!isNameCodePoint(codePointAt(s, i, &w))) {
            i += w;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < s.size() && isNameCodePoint(codePointAt(s, i, &w)))
            i += w;
        const QString name = s.sliced(nameStart, i - nameStart).toString().toLower();
        i = skipSpace(s, i);
        QStringView value;
        if (i < s.size() && s[i] == QLatin1Char('=')) {
            const qsizetype v = skipSpace(s, i + 1);
            const QChar quote = v < s.size() ? s[v] : QChar();
            // A quote with no partner leaves -1 and the value is read as unquoted: a="b c gives a
            // the value "b with its quote, and c becomes a separate name.
            const qsizetype closing = (quote == QLatin1Char('"') || quote == QLatin1Char('\''))
                                          ? s.indexOf(quote, v + 1)
                                          : -1;
            if (closing >= 0) {
                value = s.sliced(v + 1, closing - v - 1);
                i = closing + 1;
            } else {
                qsizetype end = v;
                while (end < s.size() && s[end] != QLatin1Char('>')
                       && !QChar::isSpace(codePointAt(s, end, &w)))
                    end += w;
                // With no value after the "=", i stays on the "=", which the next round passes
                // over as a non-name character.
                if (end > v) {
                    value = s.sliced(v, end - v);
                    i = end;
                }
            }
        }
        // A name without a value is stored with an empty one, and a repeated name keeps its last
        // value.
        out.insert(name, RichText::decodeEntities(value.toString()));
    }
    return out;
}

namespace RichText {

namespace {

// Takes the name without "&" and ";". The lookup is case-sensitive, so "AMP" is not found.
std::optional<QString> namedReference(QStringView name)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("#39"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QString(QChar(0x00A0))},
        {QStringLiteral("mdash"), QString(QChar(0x2014))},
        {QStringLiteral("ndash"), QString(QChar(0x2013))},
        {QStringLiteral("hellip"), QString(QChar(0x2026))},
        {QStringLiteral("lsquo"), QString(QChar(0x2018))},
        {QStringLiteral("rsquo"), QString(QChar(0x2019))},
        {QStringLiteral("ldquo"), QString(QChar(0x201C))},
        {QStringLiteral("rdquo"), QString(QChar(0x201D))},
    };
    const auto it = table.constFind(name.toString());
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// "#65", "#x41", "#X41" (a plus sign may lead the digits).
std::optional<char32_t> numericReference(QStringView name)
{
    if (!name.startsWith(QLatin1Char('#')))
        return std::nullopt;
    QStringView digits = name.sliced(1);
    int base = 10;
    if (digits.startsWith(QLatin1Char('x')) || digits.startsWith(QLatin1Char('X'))) {
        digits = digits.sliced(1);
        base = 16;
    }
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        // A character that is no digit maps to `base`, so the single test below rejects it as well
        // as a hex letter in a decimal number.
        const int digit = (u >= '0' && u <= '9')   ? u - '0'
                          : (u >= 'a' && u <= 'f') ? u - 'a' + 10
                          : (u >= 'A' && u <= 'F') ? u - 'A' + 10
                                                   : base;
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked after every digit, so value * base + digit cannot overflow 64 bits however many
        // digits follow.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Surrogates and values above the Unicode range are no characters; refusing them makes
    // decodeEntities() keep the reference as literal text.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}

} // namespace

// Makes a single pass and does not rescan its output, so "&amp;lt;" becomes "&lt;" and not "<".
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    constexpr qsizetype window = 11; // characters after the "&" that may hold the ";"
    QString out;
    out.reserve(text.size());
    const QStringView s(text);
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] != QLatin1Char('&')) {
            out += s[i++];
            continue;
        }
        // The index is relative to the character after the "&". For "&#x41;" at i = 0 it is 4, the
        // name is "#x41", and i moves by 4 + 2 to pass both "&" and ";".
        const qsizetype semicolon = s.sliced(i + 1, std::min(window, s.size() - i - 1))
                                        .indexOf(QLatin1Char(';'));
        if (semicolon >= 0) {
            const QStringView name = s.sliced(i + 1, semicolon);
            if (const auto named = namedReference(name)) {
                out += *named;
                i += semicolon + 2;
                continue;
            }
            if (const auto code = numericReference(name)) {
                const char32_t c = *code;
                out += QStringView(QChar::fromUcs4(c));
                i += semicolon + 2;
                continue;
            }
        }
        // An unrecognised "&" is copied alone and reading goes on right behind it, so a reference
        // inside the window is still found: "&x&lt;" gives "&x<".
        out += s[i++];
    }
    return out;
}

} // namespace RichText
} // namespace ink
