/*
 * Installs two hooks in the editor: a key report goes on to the shared sound player, a caret
 * report into the shared effects mailbox.
 */
#include "feedback/key_feedback.h"

#include "editor/editor_feedback.h"
#include "feedback/sensory_fx.h"
#include "feedback/type_sounds.h"

namespace ink {

namespace {

TypeSound kindOf(EditorFeedback::Sound sound)
{
    switch (sound) {
    case EditorFeedback::Sound::character:
        return TypeSound::character;
    case EditorFeedback::Sound::space:
        return TypeSound::space;
    case EditorFeedback::Sound::backspace:
        return TypeSound::backspace;
    case EditorFeedback::Sound::enter:
        return TypeSound::carriageReturn;
    }
    // Reached only by a value outside the four cases, which then sounds as a character.
    return TypeSound::character;
}

}  // namespace

void connectKeyFeedback()
{
    EditorFeedback::setKeyHook([](EditorFeedback::Sound sound, const Settings &settings, std::optional<QChar> typed) {
        // A typed character travels as a one-character string; a key without one stays nullopt.
        TypeSounds::shared().play(kindOf(sound), settings, typed ? std::optional(QString(*typed)) : std::nullopt);
    });
    EditorFeedback::setCaretHook([](QPointF caret, EditorFeedback::Span textSpan) {
        SensoryFX &fx = SensoryFX::shared();
        fx.caret = caret;
        fx.textSpan = textSpan;
    });
}

}  // namespace ink
