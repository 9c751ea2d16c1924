/*
 * Turns the attributes stored with a run of text into the font, colours, offsets, spacing and
 * indents it is drawn with. displayAttributes scales nearly everything from the style's base size,
 * so a change of that size carries the layout with it. Colours arrive as CSS text and go through
 * colorFromCss, which hands rgb forms to one reader and names and # forms to another. A colour
 * that can't be read comes back empty, and the caller then keeps the ink or sets no background.
 * Nothing here keeps state between calls except a constant table of colour names.
 */
#include "editor/rich_text_display.h"

#include "model/rich_text.h"
#include "theme/font_family.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace ink {

namespace {

constexpr qreal scriptSizeFactor = 0.75;
constexpr qreal quotedInkAlpha = 0.82;
constexpr qreal headingLineHeight = 1.35;
constexpr qreal headingSpacingBefore = 0.6;
constexpr qreal headingSpacingAfter = 0.3;
constexpr qreal superscriptRaise = 0.35;
constexpr qreal subscriptDrop = 0.15;
constexpr qreal quoteIndent = 2.4;
constexpr qreal listIndent = 1.6;
constexpr qreal listFirstLineOutdent = 1;
constexpr qreal tabInterval = 2.4;

// Kinds without a size of their own, body text and lower headings alike, stay at the base size.
qreal headingSizeFactor(const QString &kind)
{
    if (kind == QLatin1String("h1"))
        return 1.6;
    if (kind == QLatin1String("h2"))
        return 1.3;
    if (kind == QLatin1String("h3"))
        return 1.1;
    return 1;
}

Qt::Alignment alignmentFor(const TextAttributes &keys, const QString &kind)
{
    // Only a missing alignment centres an h1; a value not known here falls through to the leading
    // edge, even for an h1.
    if (!keys.align)
        return kind == QLatin1String("h1") ? Qt::AlignHCenter : Qt::AlignLeading;
    if (*keys.align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (*keys.align == QLatin1String("right"))
        return Qt::AlignRight;
    if (*keys.align == QLatin1String("justify"))
        return Qt::AlignJustify;
    return Qt::AlignLeading;
}

std::optional<QColor> rgbColor(const QString &t)
{
    QList<double> numbers;
    QString piece;
    const auto take = [&] {
        bool ok = false;
        const double v = piece.toDouble(&ok);
        if (!piece.isEmpty() && ok)
            numbers << v;
        piece.clear();
    };
    for (QChar c : t) {
        // Whatever is not a digit or a point ends a number, so commas, spaces and slashes all
        // separate: "rgba(255, 0, 0, 0.5)" gives 255, 0, 0 and 0.5.
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            piece += c;
        else
            take();
    }
    // Keeps a last number that runs to the end of the text with no bracket after it.
    take();
    if (numbers.size() < 3)
        return std::nullopt;
    const auto channel = [](double v) { return std::clamp(v / 255.0, 0.0, 1.0); };
    const double alpha = numbers.size() > 3 ? std::clamp(numbers[3], 0.0, 1.0) : 1.0;
    return QColor::fromRgbF(float(channel(numbers[0])), float(channel(numbers[1])),
                            float(channel(numbers[2])), float(alpha));
}

// Reads hexadecimal digits from the start, after white space and an
// optional "0x"; a value too large for 64 bits saturates.
std::optional<quint64> scanHex(QStringView s)
{
    while (!s.isEmpty() && s.front().isSpace())
        s = s.sliced(1);
    if (s.size() > 2 && s[0] == QLatin1Char('0') && (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X')))
        s = s.sliced(2);
    quint64 value = 0;
    qsizetype digits = 0;
    for (QChar c : s) {
        // isDigit also accepts the digits of other scripts, so the bound of 128 keeps the
        // subtraction within 0 to 9.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                      : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
                                                                         : -1;
        if (d < 0)
            break;
        // Tested before the shift, which would push the top bits out; once saturated, the value
        // stays so.
        value = value > (std::numeric_limits<quint64>::max() >> 4)
                    ? std::numeric_limits<quint64>::max()
                    : (value << 4) | quint64(d);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::optional<QColor> hexColor(QString digits)
{
    // Short forms double each digit: "f008" becomes "ff000088", whose last pair is the alpha, 136
    // / 255 or about 0.53.
    if (digits.size() == 3 || digits.size() == 4) {
        QString doubled;
        for (QChar c : digits)
            doubled += QString(2, c);
        digits = doubled;
    }
    std::optional<quint64> value = scanHex(digits);
    if (!value)
        return std::nullopt;
    quint64 v = *value;
    double alpha = 1;
    if (digits.size() == 8) {
        alpha = double(v & 0xff) / 255.0;
        // Drops the alpha byte so that red, green and blue lie where the six-digit form has them.
        v >>= 8;
    }
    return QColor::fromRgbF(float(((v >> 16) & 0xff) / 255.0), float(((v >> 8) & 0xff) / 255.0),
                            float((v & 0xff) / 255.0), float(alpha));
}

} // namespace

std::optional<QColor> colorFromCss(const QString &text)
{
    static const QHash<QString, QString> names = {
        {"red", "#ff0000"},   {"blue", "#0000ff"},  {"green", "#008000"},  {"black", "#000000"},
        {"white", "#ffffff"}, {"yellow", "#ffff00"}, {"orange", "#ffa500"}, {"purple", "#800080"},
        {"gray", "#808080"},  {"grey", "#808080"},  {"pink", "#ffc0cb"},   {"brown", "#a52a2a"},
    };
    QString t = RichText::trimBlanksAndTabs(text).toString().toLower();
    if (t.startsWith(QLatin1String("rgb")))
        return rgbColor(t);
    // A name becomes its # form and anything else stays itself, so both take the same road below.
    t = names.value(t, t);
    if (t.startsWith(QLatin1Char('#')))
        return hexColor(t.mid(1));
    return std::nullopt;
}

namespace RichText {

DisplayAttributes displayAttributes(const TextAttributes &keys, const RichTextStyle &style)
{
    const qreal s = style.size;
    const QString kind = keys.kind();
    const bool heading = kind.startsWith(QLatin1Char('h'));
    const bool quote = keys.isQuoted();

    DisplayAttributes d;
    // The factors multiply: at a base size of 20, a superscript in an h1 is 20 * 1.6 * 0.75 = 24.
    d.fontSize = s * headingSizeFactor(kind) * (keys.script ? scriptSizeFactor : 1.0);
    d.font = fontFamily(style.family, d.fontSize, keys.isBold() || heading, keys.isItalic() || quote);
    d.foreground = style.ink;
    if (quote)
        d.foreground.setAlphaF(float(style.ink.alphaF() * quotedInkAlpha));
    // Comes after the quote's fading, so a colour of the text's own replaces the faded ink at its
    // own alpha.
    if (keys.color) {
        if (const auto c = colorFromCss(*keys.color))
            d.foreground = *c;
    }
    if (keys.bg)
        d.background = colorFromCss(*keys.bg);
    d.underline = keys.isUnderlined();
    d.strike = keys.isStruck();
    // Offsets are positive upwards and follow the base size, not the shrunken or heading size: at
    // 20, a superscript rises by 7.
    if (keys.script == QLatin1String("sup"))
        d.baselineOffset = superscriptRaise * s;
    else if (keys.script == QLatin1String("sub"))
        d.baselineOffset = -subscriptDrop * s;

    d.lineHeight = heading ? headingLineHeight : style.lineHeight;
    // Measured from the run's own font size: an h1 at 32 has 19.2 before it and 9.6 after.
    d.spacingBefore = heading ? headingSpacingBefore * d.fontSize : 0;
    d.spacingAfter = heading ? headingSpacingAfter * d.fontSize : 0;
    d.alignment = alignmentFor(keys, kind);
    const qreal q = quote ? quoteIndent * s : 0;
    if (kind == QLatin1String("ul") || kind == QLatin1String("ol")) {
        // At a base size of 20, an item's first line starts at 12 and its other lines at 32;
        // inside a quote both move by 48, to 60 and 80.
        d.headIndent = listIndent * s + q;
        d.firstLineHeadIndent = listIndent * s + q - listFirstLineOutdent * s;
    } else {
        d.headIndent = q;
        d.firstLineHeadIndent = q;
    }
    d.tabInterval = tabInterval * s;
    return d;
}

} // namespace RichText
} // namespace ink
