/*
 * Keeps one process-wide callback per kind of editor report; setting one replaces the last, and a
 * report runs it synchronously.
 */
#include "editor/editor_feedback.h"

namespace ink {

namespace {

struct Hooks
{
    EditorFeedback::KeyHook key;
    EditorFeedback::CaretHook caret;
    EditorFeedback::ChompHook chomp;
};

Hooks &hooks()
{
    // Built on first use, so hooks can be set even during static initialisation.
    static Hooks h;
    return h;
}

} // namespace

void EditorFeedback::key(Sound sound, const Settings &settings, std::optional<QChar> character)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (hooks().key)
        hooks().key(sound, settings, character);
}

void EditorFeedback::caret(QPointF caret, Span textSpan)
{
    if (hooks().caret)
        hooks().caret(caret, textSpan);
}

void EditorFeedback::chomp()
{
    if (hooks().chomp)
        hooks().chomp();
}

void EditorFeedback::setKeyHook(KeyHook hook)
{
    hooks().key = std::move(hook);
}

void EditorFeedback::setCaretHook(CaretHook hook)
{
    hooks().caret = std::move(hook);
}

void EditorFeedback::setChompHook(ChompHook hook)
{
    // Passing an empty function turns the report off again.
    hooks().chomp = std::move(hook);
}

} // namespace ink
