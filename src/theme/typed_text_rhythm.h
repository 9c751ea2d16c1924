#pragma once

#include <QString>
#include <optional>

namespace ink {

// The rules of text typed out on a typewriter, one character at a time.
namespace TypedTextRhythm {

// The key sound a character strikes: "space" for a space, "k0" to "k16" for a
// printing character (always the same one for the same character), none for a
// line break, tab or other white space.
std::optional<QString> keySoundName(const QString &character);

// The pause after a character as a multiple of the base speed: 1.6 after a
// space, else 0.7 to 1.3 as `unitRandom` runs from 0 to 1.
double pauseFactor(const QString &character, double unitRandom);

// A fresh draw from 0 to 1, both ends included.
double unitRandom();

} // namespace TypedTextRhythm

} // namespace ink
