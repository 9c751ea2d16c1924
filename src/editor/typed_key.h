#pragma once

#include <QString>

class QKeyEvent;

namespace ink {

// The text a key press types, or none when the press is a chord for the menus
// and shortcuts. Ctrl and Meta make chords, and so does Alt with a Latin letter
// or digit (Alt+F opens the File menu). A character the keyboard layout gives
// under AltGr (@, €, ł) is typed, however X11 reports AltGr: as no modifier, as
// the group switch, as Ctrl+Alt, or as Alt with a character of its own.
QString typedText(const QKeyEvent &event);

} // namespace ink
