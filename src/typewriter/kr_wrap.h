#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ink {

// The lines of paper a text is typed onto, `width` characters wide (below 1
// counts as 1). Characters are what the writer sees (grapheme clusters); a
// line feed always starts a new line; words break at white space, and a word
// longer than a line is cut into whole lines. Spaces that fit stay at the end
// of a line, the spaces at a break vanish, a tab counts as four spaces.
// Always at least one line.
QStringList krWrap(QStringView text, int width);

}  // namespace ink
