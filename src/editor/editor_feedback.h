#pragma once

#include <QChar>
#include <QPointF>
#include <functional>
#include <optional>
#include <utility>

namespace ink {

struct Settings;

// What the scene editor tells the key sounds, the sensory effects and the
// companion. Each is a hook their own subsystem sets; until then the editor's
// reports go nowhere.
class EditorFeedback
{
public:
    // The key-strike sounds the editor plays.
    enum class Sound { character, space, backspace, enter };
    using Span = std::pair<qreal, qreal>;

    using KeyHook = std::function<void(Sound, const Settings &, std::optional<QChar>)>;
    // The caret and the editor's horizontal extent in the window, y from the top.
    using CaretHook = std::function<void(QPointF caret, Span textSpan)>;
    // The scene's words grew with a push.
    using ChompHook = std::function<void()>;

    static void key(Sound sound, const Settings &settings, std::optional<QChar> character);
    static void caret(QPointF caret, Span textSpan);
    static void chomp();

    static void setKeyHook(KeyHook hook);
    static void setCaretHook(CaretHook hook);
    static void setChompHook(ChompHook hook);
};

} // namespace ink
