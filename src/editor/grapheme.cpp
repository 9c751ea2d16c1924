/*
 * Tells whether UTF-16 text can be cut at a place without splitting what a reader sees as one
 * character. Where comparing code units is not enough, the queries put a short window of whole
 * code points before QTextBoundaryFinder. joinsPrevious and joinsNext stand a tag's bracket beside
 * the text, so they answer for text about to be set between tags.
 */
#include "editor/grapheme.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace ink::Grapheme {

namespace {

// No character that joins the one before it (extending marks, joiners,
// spacing marks) lies below U+0300, and none that joins the one after it
// (prepended signs) below U+0600; most text is answered without the finder.
constexpr char16_t firstExtending = 0x0300;
constexpr char16_t firstPrepended = 0x0600;

bool boundaryAt(QStringView window, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

qsizetype codePointStart(QStringView s, qsizetype i)
{
    // A surrogate without its partner counts as a code point of its own, here and in codePointEnd.
    if (i > 0 && s[i].isLowSurrogate() && s[i - 1].isHighSurrogate())
        return i - 1;
    return i;
}

qsizetype codePointEnd(QStringView s, qsizetype i)
{
    if (i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate())
        return i + 2;
    return i + 1;
}

} // namespace

bool isWholeCharacter(QStringView s, qsizetype i)
{
    const bool fastBefore = i == 0 || s[i - 1].unicode() < firstPrepended;
    const bool fastAfter = i + 1 >= s.size() || s[i + 1].unicode() < firstExtending;
    if (fastBefore && fastAfter && !s[i].isSurrogate())
        return true;
    // The window holds the code point at i and one neighbour on each side. An i on the low half of
    // a pair gives false, as the window then starts at the high half.
    const qsizetype from = i == 0 ? 0 : codePointStart(s, i - 1);
    const qsizetype self = codePointEnd(s, i);
    const qsizetype to = self < s.size() ? codePointEnd(s, self) : self;
    const QStringView window = s.sliced(from, to - from);
    return boundaryAt(window, i - from) && boundaryAt(window, self - from);
}

bool joinsPrevious(QStringView text)
{
    if (text.isEmpty() || text[0].unicode() < firstExtending)
        return false;
    // For text starting with U+0301 the pair is ">" and the accent, with no boundary at 1, so the
    // answer is true.
    const QString pair = QLatin1Char('>') + text.first(codePointEnd(text, 0)).toString();
    return !boundaryAt(pair, 1);
}

bool joinsNext(QStringView text)
{
    if (text.isEmpty() || (text.last().unicode() < firstPrepended && !text.last().isSurrogate()))
        return false;
    const qsizetype start = codePointStart(text, text.size() - 1);
    const QString pair = text.sliced(start).toString() + QLatin1Char('<');
    return !boundaryAt(pair, pair.size() - 1);
}

} // namespace ink::Grapheme
