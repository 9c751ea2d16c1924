#pragma once

#include <QString>
#include <optional>

namespace ink {

// One formatting command of the Format menu or the format bar, on its way to
// the editor that was active last.
struct WFormat
{
    enum class Kind {
        style,     // "p", "h1", "h2", "h3", "quote"
        list,      // "ul", "ol"
        align,     // "left", "center", "right", "justify"
        color,     // a hexadecimal colour text
        highlight, // a hexadecimal colour text; none removes the highlight
        bold,
        italic,
        underline,
        strike,
        sup,
        sub,
        clear,
        sceneBreak,
        indent,
        outdent,
        undo,
        redo,
    };

    Kind kind = Kind::bold;
    std::optional<QString> value; // only the first five kinds carry one

    static WFormat style(const QString &v) { return {Kind::style, v}; }
    static WFormat list(const QString &v) { return {Kind::list, v}; }
    static WFormat align(const QString &v) { return {Kind::align, v}; }
    static WFormat color(const QString &v) { return {Kind::color, v}; }
    static WFormat highlight(const std::optional<QString> &v) { return {Kind::highlight, v}; }
    static WFormat plain(Kind kind) { return {kind, std::nullopt}; }

    // Names the case and its payload: equal commands, and only they, share a
    // key. "split" is never a key (the split command uses it).
    QString key() const;

    // The menu's command texts: "bold", "style:h1", "list:ul", "align:center",
    // "sceneBreak"... Nothing for a text that names no command.
    static std::optional<WFormat> fromCommand(const QString &command);

    bool operator==(const WFormat &) const = default;
};

// The format at the caret of the active editor, as the format bar shows it.
struct WFormatState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool sup = false;
    bool sub = false;
    QString style = QStringLiteral("p"); // "p", "h1", "h2", "h3" or "quote"
    std::optional<QString> list;         // "ul", "ol", or none outside a list
    QString align = QStringLiteral("left");

    bool operator==(const WFormatState &) const = default;
};

// Where the caret goes when a scene editor takes the focus.
struct WFocusAt
{
    enum class Kind { offset, start, end, restore };
    Kind kind = Kind::restore;
    qint64 offset = 0; // UTF-16, for Kind::offset

    static WFocusAt at(qint64 offset) { return {Kind::offset, offset}; }
    static WFocusAt start() { return {Kind::start, 0}; }
    static WFocusAt end() { return {Kind::end, 0}; }
    static WFocusAt restore() { return {Kind::restore, 0}; }

    // The caret offset in a text of `length` units; `recorded` is the caret
    // last recorded for the scene, for restore.
    qint64 caretIn(qint64 length, std::optional<qint64> recorded) const;

    bool operator==(const WFocusAt &) const = default;
};

} // namespace ink
