#pragma once

#include <QString>
#include <QStringList>

namespace ink {

// Identifier of every new record: seven random characters of 0-9a-z followed by
// the last five base-36 digits of the current millisecond.
QString uid();

// Maximal runs of characters that are neither Unicode White_Space nor U+FEFF.
qint64 wordCount(const QString &text);
// The words of `text` after one edit of `before`, of `beforeWords` words: a
// key, a deletion, a paste or an undo anywhere in a long scene reads only the
// stretch that changed, not the whole text.
qint64 wordCountAfter(const QString &before, qint64 beforeWords, const QString &text);

// True for the characters wordCount separates words at.
bool isWordSeparator(char16_t unit);

// True for Unicode's Default_Ignorable_Code_Point (Unicode 15): the joiners,
// direction marks, fillers, variation selectors and tags that a text shows
// nothing for when a font has no glyph of its own for them.
bool isDefaultIgnorable(char32_t point);

// FNV-1a over the UTF-16 units, in base 36, followed by the unit count in base 36.
// Ties a scene's stored HTML to the plain text it was made from.
QString h32(const QString &text);

// The "#tag" words of a text, lower-cased, each once, in order of first use.
QStringList tagsOf(const QString &text);

// Upper-cased first characters of a name's first two words; "?" when it has none.
QString initials(const QString &name);

// A stable hue from 0 to 359 for a text.
int hueOf(const QString &text);

// A word count rounded for display: to thousands above 999, else to hundreds (at least 100).
qint64 roundWords(qint64 n);

// The value of one hexadecimal digit of either case; -1 for any other character.
int hexDigit(QChar c);

// An integer with comma-grouped thousands, whatever the user's locale.
QString fmt(qint64 n);

} // namespace ink
