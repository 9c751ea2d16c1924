#pragma once

#include "model/attributed_text.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace ink {

struct Scene;

// The conversions between a scene's attributed text and the HTML subset it is
// stored in beside its plain text. Stateless; every function is pure and
// never fails.
namespace RichText {

inline constexpr std::array<RichKey, 3> paragraphKeys = {RichKey::Block, RichKey::Quote,
                                                         RichKey::Align};
inline constexpr std::array<RichKey, 7> inlineKeys = {
    RichKey::Bold,   RichKey::Italic, RichKey::Underline, RichKey::Strike,
    RichKey::Script, RichKey::Color,  RichKey::Bg,
};

// The highlight the format bar sets; written as <mark> rather than a colour.
inline const QString standardHighlight = QStringLiteral("#fff3a3");

// Writer: one block element per paragraph (line feeds only separate
// paragraphs), inline formats as nested elements; the empty text gives
// "<p><br></p>".
QString html(const AttributedText &text);
// Plain text as one <p> per line, escaped, without formatting.
QString textToHTML(const QString &text);

// Reader: stored or pasted HTML to paragraphs separated by line feeds, each
// character carrying krBlock and whatever else applied.
AttributedText parse(const QString &html);
// A CSS declaration list to property (lower case) -> value (as written).
QHash<QString, QString> parseStyle(const QString &css);
// The trimmed colour text when it is an acceptable CSS colour, else nothing.
std::optional<QString> validColor(const std::optional<QString> &text);
// Trims blanks and tabs (only those) from both ends, as CSS texts are read.
QStringView trimBlanksAndTabs(QStringView text);
// Replaces the character references of the small table, and numeric ones.
QString decodeEntities(const QString &text);

// The text the editor loads for a scene: the stored HTML read back when its
// stamp matches the plain text and it reads back to exactly that text,
// otherwise the plain text as body paragraphs.
AttributedText attributed(const Scene &scene);
AttributedText attributed(const QString &text, const std::optional<QString> &html,
                          const std::optional<QString> &stamp);

// Carries stored HTML across a change of the plain text made outside the
// editor: the formatting of the common prefix stays, the new tail takes the
// paragraph keys where it starts and no inline format. HTML that does not
// read back to `oldText` is given up for plain paragraphs of `newText`.
QString appendEdit(const QString &storedHtml, const QString &oldText, const QString &newText);

// True when any run carries formatting: a kind other than "p", or any entry
// of krQuote, krAlign or an inline key, even an explicit "off".
bool hasFormatting(const AttributedText &text);

} // namespace RichText
} // namespace ink
