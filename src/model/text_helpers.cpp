#include "model/text_helpers.h"

#include "platform/clock.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

namespace ink {

namespace {

const char base36Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

QString base36(quint64 value)
{
    char buffer[16];
    int at = sizeof buffer;
    do {
        buffer[--at] = base36Digits[value % 36];
        value /= 36;
    } while (value != 0);
    return QString::fromLatin1(buffer + at, qsizetype(sizeof buffer) - at);
}

} // namespace

QString uid()
{
    // Seven uniform base-36 digits from one 64-bit draw; draws past the last
    // whole multiple of 36^7 are redrawn so that no digit is favoured.
    constexpr quint64 range = 36ull * 36 * 36 * 36 * 36 * 36 * 36;
    constexpr quint64 limit = std::numeric_limits<quint64>::max() - std::numeric_limits<quint64>::max() % range;
    quint64 draw;
    do {
        draw = QRandomGenerator::system()->generate64();
    } while (draw >= limit);
    draw %= range;
    QString id(7, Qt::Uninitialized);
    for (QChar &c : id) {
        c = QLatin1Char(base36Digits[draw % 36]);
        draw /= 36;
    }
    const qint64 now = Clock::nowMs();
    // A clock before 1970 has no meaningful base-36 text; its magnitude will do.
    const QString time = base36(now < 0 ? 0 - quint64(now) : quint64(now));
    return id + time.right(5);
}

namespace {

inline bool separator(char16_t u)
{
    if (u > 0x20 && u < 0x85)
        return false;
    switch (u) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return u >= 0x2000 && u <= 0x200A;
    }
}

} // namespace

bool isWordSeparator(char16_t u)
{
    return separator(u);
}

bool isDefaultIgnorable(char32_t point)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    // DerivedCoreProperties.txt of Unicode 15, its neighbouring ranges joined.
    static constexpr Range ignorable[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    const auto after = std::upper_bound(std::begin(ignorable), std::end(ignorable), point,
                                        [](char32_t p, const Range &r) { return p < r.first; });
    return after != std::begin(ignorable) && point <= std::prev(after)->last;
}

namespace {

// The words that start at `from` or later, before `to`.
qint64 wordStarts(QStringView text, qsizetype from, qsizetype to)
{
    qint64 count = 0;
    bool inWord = from > 0 && !separator(text[from - 1].unicode());
    // Separators all lie in the Basic Multilingual Plane, so surrogate units
    // are simply part of a word.
    for (const QChar c : text.sliced(from, to - from)) {
        const bool apart = separator(c.unicode());
        if (!apart && !inWord)
            ++count;
        inWord = !apart;
    }
    return count;
}

} // namespace

qint64 wordCount(const QString &text)
{
    return wordStarts(text, 0, text.size());
}

qint64 wordCountAfter(const QString &before, qint64 beforeWords, const QString &text)
{
    // The two texts share a start and an end around the edit; the end must
    // not reach back into the shared start.
    const qsizetype shorter = std::min(before.size(), text.size());
    const auto first = std::mismatch(before.begin(), before.begin() + shorter, text.begin()).first;
    const qsizetype start = first - before.begin();
    const auto last = std::mismatch(before.rbegin(), before.rbegin() + (shorter - start), text.rbegin()).first;
    const qsizetype end = last - before.rbegin();
    // Whether the first character of the shared end starts a word hangs on
    // the character before it, which the edit may have changed.
    const auto changed = [&](const QString &of) { return std::min(of.size(), of.size() - end + 1); };
    return beforeWords - wordStarts(before, start, changed(before)) + wordStarts(text, start, changed(text));
}

QString h32(const QString &text)
{
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return base36(h) + base36(quint64(text.size()));
}

QStringList tagsOf(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("#[\\p{L}\\p{N}_-]+"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QStringList tags;
    if (!tag.isValid())
        return tags;
    QSet<QString> seen;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured().mid(1).toLower();
        if (!seen.contains(name)) {
            seen.insert(name);
            tags.append(name);
        }
    }
    return tags;
}

QString initials(const QString &name)
{
    QString result;
    int words = 0;
    qsizetype i = 0;
    const qsizetype n = name.size();
    while (i < n && words < 2) {
        while (i < n && isWordSeparator(name.at(i).unicode()))
            ++i;
        if (i == n)
            break;
        qsizetype end = i;
        while (end < n && !isWordSeparator(name.at(end).unicode()))
            ++end;
        // The first whole character of the word, combining marks included.
        const QString word = name.mid(i, end - i);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
        const qsizetype first = graphemes.toNextBoundary();
        result += word.left(first > 0 ? first : 1);
        ++words;
        i = end;
    }
    return words == 0 ? QStringLiteral("?") : result.toUpper();
}

int hueOf(const QString &text)
{
    int h = 0;
    for (const QChar c : text)
        h = (h * 31 + c.unicode()) % 360;
    return h;
}

qint64 roundWords(qint64 n)
{
    // Rounds n / step to the nearest integer, halves away from zero, times step.
    const auto rounded = [](qint64 value, qint64 step) {
        const qint64 quotient = value / step;
        const qint64 rest = value % step;
        qint64 units = quotient;
        if (rest >= step - step / 2)
            ++units;
        else if (rest <= -(step - step / 2))
            --units;
        if (units > std::numeric_limits<qint64>::max() / step)
            return quotient * step;
        return units * step;
    };
    if (n > 999)
        return rounded(n, 1000);
    return std::max<qint64>(rounded(n, 100), 100);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString fmt(qint64 n)
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString text = us.toString(n);
    return text.isEmpty() ? QString::number(n) : text;
}

} // namespace ink
