#pragma once

#include "model/attributed_text.h"
#include "editor/rich_text_display.h"
#include "editor/unshaped_text.h"

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QTextBlock;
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
//
// A block is laid out whole at each change of it, so a very long paragraph
// (a manuscript pasted without line breaks) is held as several blocks, cut
// at spaces: each piece after the first goes on with the paragraph, and the
// break before it reads back as the space it stands for, in that space's
// format. A key then lays out its own piece, not the whole paragraph.
namespace RichTextDocument {

int propertyId(RichKey key);

TextAttributes paragraphAttributes(const QTextBlockFormat &format);
TextAttributes inlineAttributes(const QTextCharFormat &format);
void setParagraphAttributes(QTextBlockFormat &format, const TextAttributes &keys);
void setInlineAttributes(QTextCharFormat &format, const TextAttributes &keys);

// The character format new text starts from, given its keys.
using FormatFor = std::function<QTextCharFormat(const TextAttributes &)>;

// The display format of a paragraph, given the keys of its first run.
using BlockFormatFor = std::function<QTextBlockFormat(const TextAttributes &)>;

// Replaces the document's content with `text` (undo history untouched by
// the caller's choice: wrap in a cursor edit block or clear it). Given the
// display formats of both runs and paragraphs, the text goes in as a whole
// display would leave it, so that none need follow.
void load(QTextDocument &document, const AttributedText &text, const FormatFor &formatFor = {},
          const BlockFormatFor &blockFormatFor = {});
// The same load a few paragraphs at a time, each slice one change of the
// document, so that the window answers between the slices of a long text.
class Loading
{
public:
    // Empties the document for the text to come.
    Loading(QTextDocument &document, AttributedText text, FormatFor formatFor = {},
            BlockFormatFor blockFormatFor = {});
    ~Loading();
    Loading(const Loading &) = delete;
    Loading &operator=(const Loading &) = delete;

    const AttributedText &text() const { return m_text; }
    // Puts paragraphs in until `budget` is spent (a paragraph at least);
    // true once the whole text is in.
    bool putIn(std::chrono::nanoseconds budget);

private:
    class Runs;
    QTextDocument &m_document;
    const AttributedText m_text;
    const FormatFor m_formatFor;
    const BlockFormatFor m_blockFormatFor;
    std::unique_ptr<Runs> m_runs;
    qsizetype m_offset = 0;
    bool m_done = false;
};
// Inserts `text` at the cursor; each line feed opens a block with the
// paragraph keys of the character after it.
void insert(QTextCursor &cursor, const AttributedText &text, const FormatFor &formatFor = {});
// The document's text with its keys; paragraphs end in line feeds.
AttributedText read(const QTextDocument &document);

// Whether the block goes on with the paragraph of the block before it.
bool continuesParagraph(const QTextBlock &block);
// The first and the last block of the paragraph a block is a piece of.
QTextBlock paragraphHead(QTextBlock block);
QTextBlock paragraphTail(QTextBlock block);
// Cuts each block from `first` to `last` that has grown too long into
// pieces of the same paragraph.
void cutLongBlocks(QTextCursor &cursor, QTextBlock first, const QTextBlock &last);
// Moves the break after `piece` to the space at `space`, in the piece or
// the next one; the break left behind becomes a space in the format the
// break had. No position moves, and no cursor on either side of either.
void moveCut(QTextCursor &cursor, const QTextBlock &piece, int space);
// Whether an edit took most of a piece: no cut leaves one this short, and
// wherever the lines fall it would keep a line of its own.
bool isShortPiece(const QTextBlock &block);
// Takes out the break after `piece`: the next piece goes on in it, after a
// space in the format the break had. No position moves.
void joinPieces(QTextCursor &cursor, const QTextBlock &piece);
// Removes the cursor's selection. Blocks it joins go on as the first of
// them, with its format, which says what the break before it stands for:
// QTextDocument keeps the last one's where the first is empty, and a space
// before it would read as a line feed, or a line feed as a space.
void removeSelected(QTextCursor &cursor);

// A last word on how one run is drawn, given its keys.
using DisplayAdjust = std::function<void(const TextAttributes &, DisplayAttributes &)>;

// The display formats already derived for each set of keys: finding a font
// costs far more than a look-up. Valid while the style and adjustment stay.
struct DisplayCache
{
    QHash<TextAttributes, QTextCharFormat> chars;
    QHash<TextAttributes, QTextBlockFormat> blocks;
    QHash<TextAttributes, UnshapedText> unshaped;
    std::optional<qreal> tabStop;
    void clear()
    {
        chars.clear();
        blocks.clear();
        unshaped.clear();
        tabStop.reset();
    }
};

// How much of the paragraphs a range touches is derived again: all of
// their text, or only the runs inside the range (enough after an edit that
// kept every paragraph's keys). Their block formats are derived either way.
enum class DisplayScope { paragraphs, runs };

// Derives the display formats of the paragraphs that [start, start + length)
// touches (the whole document without a range) from their keys. Formats
// that already agree are left alone, so redisplaying costs little.
void applyDisplay(QTextDocument &document, const RichTextStyle &style,
                  std::optional<AttributedText::Range> range = std::nullopt,
                  const DisplayAdjust &adjust = {}, DisplayCache *cache = nullptr,
                  DisplayScope scope = DisplayScope::paragraphs);

// Spaces the document's tab stops as the style does.
void applyTabStops(QTextDocument &document, const RichTextStyle &style, DisplayCache &cache);

QTextCharFormat charFormat(const DisplayAttributes &display);
// The display format of a run's keys, derived once per set of keys.
QTextCharFormat displayCharFormat(const TextAttributes &keys, const RichTextStyle &style,
                                  const DisplayAdjust &adjust, DisplayCache &cache);
QTextBlockFormat blockFormat(const DisplayAttributes &display);
// The display format of a paragraph whose first run has these keys, derived once per set of keys.
QTextBlockFormat displayBlockFormat(const TextAttributes &keys, const RichTextStyle &style,
                                    const DisplayAdjust &adjust, DisplayCache &cache);

} // namespace RichTextDocument
} // namespace ink
