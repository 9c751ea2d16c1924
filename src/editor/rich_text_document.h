#pragma once

#include "editor/attributed_text.h"
#include "editor/rich_text_display.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

QT_BEGIN_NAMESPACE
class QTextCursor;
class QTextDocument;
QT_END_NAMESPACE

namespace ink {

// The attributed text inside a QTextDocument: the paragraph keys live on
// each block's format, the inline keys on the character formats, each as a
// user property of its own. Display formats (fonts, colours, margins) sit
// beside them and are always derived, never read back.
//
// A QTextDocument breaks paragraphs at carriage returns and paragraph
// separators too; in stored text only line feeds do. Such characters are
// held in the document as a replacement character that remembers the
// original, so that loading and reading give back the exact text.
namespace RichTextDocument {

int propertyId(RichKey key);

TextAttributes paragraphAttributes(const QTextBlockFormat &format);
TextAttributes inlineAttributes(const QTextCharFormat &format);
void setParagraphAttributes(QTextBlockFormat &format, const TextAttributes &keys);
void setInlineAttributes(QTextCharFormat &format, const TextAttributes &keys);

// Replaces the document's content with `text` (undo history untouched by
// the caller's choice: wrap in a cursor edit block or clear it).
void load(QTextDocument &document, const AttributedText &text);
// Inserts `text` at the cursor; each line feed opens a block with the
// paragraph keys of the character after it.
void insert(QTextCursor &cursor, const AttributedText &text);
// The document's text with its keys; blocks end in line feeds.
AttributedText read(const QTextDocument &document);

// Derives the display formats of the paragraphs that [start, start + length)
// touches (the whole document without a range) from their keys.
void applyDisplay(QTextDocument &document, const RichTextStyle &style,
                  std::optional<AttributedText::Range> range = std::nullopt);

QTextCharFormat charFormat(const DisplayAttributes &display);
QTextBlockFormat blockFormat(const DisplayAttributes &display);

} // namespace RichTextDocument
} // namespace ink
