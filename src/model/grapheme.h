#pragma once

#include <QStringView>

namespace ink {

// Where user-perceived characters (extended grapheme clusters) begin and end,
// asked only at the few places where markup meets text: a "<" or ">" that a
// combining mark or a prepended sign joins is not a delimiter but part of a
// character of the text.
namespace Grapheme {

// True when s[i] is a character on its own: no cluster joins it to its
// neighbours.
bool isWholeCharacter(QStringView s, qsizetype i);
// True when the first code point of `text` would join a character before it.
bool joinsPrevious(QStringView text);
// True when the last code point of `text` would join a character after it.
bool joinsNext(QStringView text);

} // namespace Grapheme
} // namespace ink
