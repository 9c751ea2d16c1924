#pragma once

#include <QStringList>

namespace ink {

// The user-perceived characters of a text (extended grapheme clusters): a letter
// with its combining accents or an emoji with its modifiers is one.
QStringList graphemes(const QString &text);

} // namespace ink
