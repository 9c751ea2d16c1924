#include "editor/typed_key.h"

#include <QKeyEvent>

namespace ink {

namespace {

// Alt with one of these is a menu's letter or a shortcut, never a character
// made by the layout.
bool isLatinLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

QString typedText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return {};
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::GroupSwitchModifier)
        return text;
    // Alt, or Ctrl+Alt, with anything but a Latin letter or digit is AltGr
    // making a character of the layout.
    if (mods & Qt::AltModifier)
        return (mods & Qt::MetaModifier) || isLatinLetterOrDigit(event.key()) ? QString() : text;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    return text;
}

} // namespace ink
