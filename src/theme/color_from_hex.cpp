#include "theme/color_from_hex.h"

#include <algorithm>
#include <limits>

#include "model/text_helpers.h"
#include "theme/graphemes.h"

namespace ink {

namespace {

// Spaces, tabs and the other space separators, but not line breaks.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// Reads like a number scanner: leading white space and line breaks skipped, an
// optional 0x prefix, then the longest run of hexadecimal digits; saturates on
// overflow.
quint64 scanHex(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0 && i + 2 < text.size()
        && hexDigit(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            overflow = true;
        value = (value << 4) | quint64(digit);
    }
    return overflow ? std::numeric_limits<quint64>::max() : value;
}

} // namespace

QColor colorFromHex(const QString &text)
{
    // The spelling of every colour the drawing code names, read straight:
    // widgets name their colours on every paint.
    const auto plainDigit = [](QChar c) { return c.unicode() < 128 && hexDigit(c) >= 0; };
    if (text.size() == 7 && text.front() == u'#' && std::all_of(text.cbegin() + 1, text.cend(), plainDigit)) {
        const quint64 value = scanHex(text.mid(1));
        return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
    }
    QString hex = trimmedBlanks(text);
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    QStringList chars = graphemes(hex);
    if (chars.size() == 3) {
        for (QString &c : chars)
            c += c;
        hex = chars.join(QString());
    }
    quint64 value = scanHex(hex);
    int alpha = 255;
    if (chars.size() == 8) {
        alpha = int(value & 0xff);
        value >>= 8;
    }
    return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff), alpha);
}

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace ink
