#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace ink {

// The ten formatting keys of a scene's text. Nothing else about formatting is
// ever stored: fonts, colours and paragraph styles on screen are derived from
// these. The order is the order of the key groups (paragraph keys first).
enum class RichKey {
    Block,  // "krBlock": "p", "h1", "h2", "h3", "ul", "ol"; absent means "p"
    Quote,  // "krQuote": inside a block quote
    Align,  // "krAlign": "center", "right", "justify"; anything else is natural
    Bold,   // "krB"
    Italic, // "krI"
    Underline, // "krU"
    Strike,    // "krS"
    Script,    // "krScript": "sup" or "sub"
    Color,     // "krColor": a CSS colour text
    Bg,        // "krBg": a CSS colour text; "#fff3a3" is the standard highlight
};

inline constexpr int richKeyCount = 10;

// The key's text, e.g. "krBlock"; it names the attribute wherever a key must be
// spelled out (document format properties, tests, debugging output).
QString richKeyName(RichKey key);

// The attributes of one character. Each key is either absent or holds a value;
// a Bool key that holds false is present but not set, which matters only to
// hasFormatting (an explicit "off" still counts as formatting there).
struct TextAttributes
{
    std::optional<QString> block;
    std::optional<bool> quote;
    std::optional<QString> align;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    std::optional<QString> script;
    std::optional<QString> color;
    std::optional<QString> bg;

    bool operator==(const TextAttributes &) const = default;

    // The paragraph kind: the block text, "p" when absent.
    QString kind() const { return block.value_or(QStringLiteral("p")); }
    bool isQuoted() const { return quote.value_or(false); }
    bool isBold() const { return bold.value_or(false); }
    bool isItalic() const { return italic.value_or(false); }
    bool isUnderlined() const { return underline.value_or(false); }
    bool isStruck() const { return strike.value_or(false); }

    bool isEmpty() const { return *this == TextAttributes{}; }
    bool has(RichKey key) const;

    // Generic access for callers that hold keys as data (format properties,
    // key tables). A Bool key reads as a QVariant bool, a text key as a
    // QString; an absent key reads as an invalid QVariant. Writing an invalid
    // QVariant removes the key; a Bool key given anything other than a bool
    // holds false, a text key given anything other than text is removed.
    QVariant value(RichKey key) const;
    void setValue(RichKey key, const QVariant &value);
    void remove(RichKey key);

    // Only the paragraph keys (block, quote, align), or only the inline ones.
    TextAttributes paragraphPart() const;
    TextAttributes inlinePart() const;
    // These attributes with the paragraph keys replaced by those of `other`.
    TextAttributes withParagraph(const TextAttributes &other) const;
};

size_t qHash(const TextAttributes &a, size_t seed = 0);

} // namespace ink
