#include "editor/rich_text_document.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <utility>
#include <vector>

namespace ink::RichTextDocument {

namespace {

// Away from the low user property numbers other parts of the editor may use.
constexpr int firstKeyProperty = QTextFormat::UserProperty + 0x6b72;
constexpr int originalCharacterProperty = firstKeyProperty + richKeyCount;
constexpr int continuationProperty = originalCharacterProperty + 1;
constexpr char16_t standIn = 0xFFFD;
// A block past twice this length is cut into pieces of about this length: a
// key costs the shaping of its piece. Each piece ends in a line of its own,
// short wherever the cut falls until the cut is moved to a line's end.
constexpr int pieceLength = 6000;

// Characters QTextDocument would take as a paragraph or frame break.
bool breaksDocumentBlocks(QChar c)
{
    return c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0
           || c.unicode() == 0xFDD1;
}

void insertRun(QTextCursor &cursor, QStringView text, QTextCharFormat format)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!breaksDocumentBlocks(text[i]))
            continue;
        if (i > from)
            cursor.insertText(text.sliced(from, i - from).toString(), format);
        QTextCharFormat held = format;
        held.setProperty(originalCharacterProperty, int(text[i].unicode()));
        cursor.insertText(QString(QChar(standIn)), held);
        from = i + 1;
    }
    if (from < text.size())
        cursor.insertText(text.sliced(from).toString(), format);
}

// Whether one paragraph looks the same without the shaper in each font its
// runs are in: most paragraphs are in one font or two, and the text is
// looked at once for each, not once per run.
class AlikeInParagraph
{
public:
    explicit AlikeInParagraph(QStringView text) : m_text(text) {}
    bool operator()(const UnshapedText &font)
    {
        for (const auto &[known, alike] : m_decided) {
            if (known == font)
                return alike;
        }
        const bool alike = font.drawsAlike(m_text);
        m_decided.emplace_back(font, alike);
        return alike;
    }

private:
    QStringView m_text;
    std::vector<std::pair<UnshapedText, bool>> m_decided;
};

// A run's format as a redisplay leaves it: its colours from `display`,
// last. Formats compare property by property in their order, so text put in
// with its colours elsewhere would have every run set again by the first
// redisplay, which for a long scene cost as much as putting it in.
void takeColours(QTextCharFormat &format, const QTextCharFormat &display)
{
    format.clearBackground();
    format.clearForeground();
    format.merge(display);
}

// The formats of one insertion, made once per set of keys: a shared format
// is hashed once by the document, not once per run. A run whose paragraph
// looks the same without the shaper is laid out without it.
class RunFormats
{
public:
    explicit RunFormats(const FormatFor &formatFor) : m_formatFor(formatFor) {}
    const QTextCharFormat &operator()(const TextAttributes &keys, AlikeInParagraph &alike)
    {
        auto found = m_made.constFind(keys);
        if (found == m_made.constEnd()) {
            Made made;
            const QTextCharFormat display = m_formatFor ? m_formatFor(keys) : QTextCharFormat();
            made.shaped = display;
            setInlineAttributes(made.shaped, keys);
            if (m_formatFor)
                takeColours(made.shaped, display);
            made.unshaped = made.shaped;
            UnshapedText::setSkipsShaper(made.unshaped, true);
            // Without display formats the text has no font of its own to judge by.
            if (m_formatFor)
                made.font.emplace(made.shaped.font());
            found = m_made.insert(keys, made);
        }
        return found->font && alike(*found->font) ? found->unshaped : found->shaped;
    }

private:
    struct Made
    {
        QTextCharFormat shaped;
        QTextCharFormat unshaped;
        std::optional<UnshapedText> font;
    };
    const FormatFor &m_formatFor;
    QHash<TextAttributes, Made> m_made;
};

void insertParagraph(QTextCursor &cursor, const AttributedText &text, qsizetype from, qsizetype end,
                     RunFormats &formats);
QTextBlockFormat shownBlockFormat(const QTextBlock &block, const BlockFormatFor &blockFor);

} // namespace

int propertyId(RichKey key)
{
    return firstKeyProperty + int(key);
}

TextAttributes paragraphAttributes(const QTextBlockFormat &format)
{
    TextAttributes keys;
    for (RichKey key : {RichKey::Block, RichKey::Quote, RichKey::Align}) {
        if (format.hasProperty(propertyId(key)))
            keys.setValue(key, format.property(propertyId(key)));
    }
    return keys;
}

TextAttributes inlineAttributes(const QTextCharFormat &format)
{
    TextAttributes keys;
    for (int k = int(RichKey::Bold); k < richKeyCount; ++k) {
        if (format.hasProperty(propertyId(RichKey(k))))
            keys.setValue(RichKey(k), format.property(propertyId(RichKey(k))));
    }
    return keys;
}

void setParagraphAttributes(QTextBlockFormat &format, const TextAttributes &keys)
{
    for (RichKey key : {RichKey::Block, RichKey::Quote, RichKey::Align}) {
        if (keys.has(key))
            format.setProperty(propertyId(key), keys.value(key));
        else
            format.clearProperty(propertyId(key));
    }
}

void setInlineAttributes(QTextCharFormat &format, const TextAttributes &keys)
{
    for (int k = int(RichKey::Bold); k < richKeyCount; ++k) {
        if (keys.has(RichKey(k)))
            format.setProperty(propertyId(RichKey(k)), keys.value(RichKey(k)));
        else
            format.clearProperty(propertyId(RichKey(k)));
    }
}

namespace {

// A paragraph's display format: its metrics come from its first run, as its
// keys do, and the pieces of a paragraph read as one: no space between them,
// no first-line indent but the paragraph's own.
QTextBlockFormat shownBlockFormat(const QTextBlock &block, const BlockFormatFor &blockFor)
{
    const TextAttributes paragraph = paragraphAttributes(block.blockFormat());
    const TextAttributes firstKeys =
        inlineAttributes(block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat())
            .withParagraph(paragraph);
    QTextBlockFormat format = block.blockFormat();
    format.merge(blockFor(firstKeys));
    if (continuesParagraph(block)) {
        format.setTopMargin(0);
        format.setTextIndent(0);
    }
    if (continuesParagraph(block.next()))
        format.setBottomMargin(0);
    return format;
}

void insertParagraph(QTextCursor &cursor, const AttributedText &text, qsizetype from, qsizetype end,
                     RunFormats &formats)
{
    const QString &s = text.string();
    AlikeInParagraph alike(QStringView(s).sliced(from, end - from));
    text.forEachRun(from, end - from, [&](qsizetype at, qsizetype n, const TextAttributes &a) {
        insertRun(cursor, QStringView(s).sliced(at, n), formats(a, alike));
    });
}

} // namespace

void load(QTextDocument &document, const AttributedText &text, const FormatFor &formatFor,
          const BlockFormatFor &blockFormatFor)
{
    Loading(document, text, formatFor, blockFormatFor).putIn(std::chrono::nanoseconds::max());
}

class Loading::Runs : public RunFormats
{
public:
    using RunFormats::RunFormats;
};

Loading::Loading(QTextDocument &document, AttributedText text, FormatFor formatFor, BlockFormatFor blockFormatFor)
    : m_document(document), m_text(std::move(text)), m_formatFor(std::move(formatFor)),
      m_blockFormatFor(std::move(blockFormatFor)), m_runs(std::make_unique<Runs>(m_formatFor))
{
    m_document.clear();
}

Loading::~Loading() = default;

bool Loading::putIn(std::chrono::nanoseconds budget)
{
    if (m_done)
        return true;
    QElapsedTimer clock;
    clock.start();
    const bool shown = m_formatFor && m_blockFormatFor;
    // The first block is there already, empty; later slices open blocks after the last.
    const int blocksBefore = m_offset == 0 ? 0 : m_document.blockCount();
    QTextCursor cursor(&m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const QString &s = m_text.string();
    do {
        const qsizetype lf = s.indexOf(QLatin1Char('\n'), m_offset);
        const qsizetype end = lf < 0 ? s.size() : lf;
        // Each block takes the keys of its first character; an empty last
        // block those of the line feed before it.
        QTextBlockFormat block;
        const TextAttributes paragraph = m_text.attributesAt(m_offset < s.size() ? m_offset : s.size() - 1);
        setParagraphAttributes(block, paragraph);
        // An empty paragraph's metrics come from its keys alone, as the display finds them.
        if (shown)
            block.merge(m_blockFormatFor(end > m_offset ? paragraph : TextAttributes().withParagraph(paragraph)));
        if (m_offset == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        insertParagraph(cursor, m_text, m_offset, end, *m_runs);
        if (lf < 0)
            m_done = true;
        else
            m_offset = lf + 1;
    } while (!m_done && clock.nsecsElapsed() < budget.count());
    const QTextBlock slice = m_document.findBlockByNumber(blocksBefore);
    cutLongBlocks(cursor, slice, m_document.lastBlock());
    // The pieces of a cut paragraph took its whole format: the space between
    // them goes, each with the metrics of its own first run.
    for (QTextBlock block = slice; shown && block.isValid(); block = block.next()) {
        if (!continuesParagraph(block) && !continuesParagraph(block.next()))
            continue;
        const QTextBlockFormat format = shownBlockFormat(block, m_blockFormatFor);
        if (format != block.blockFormat()) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
    return m_done;
}

void insert(QTextCursor &cursor, const AttributedText &text, const FormatFor &formatFor)
{
    RunFormats formats(formatFor);
    const QString &s = text.string();
    qsizetype offset = 0;
    while (true) {
        const qsizetype lf = s.indexOf(QLatin1Char('\n'), offset);
        const qsizetype end = lf < 0 ? s.size() : lf;
        insertParagraph(cursor, text, offset, end, formats);
        if (lf < 0)
            break;
        QTextBlockFormat block = cursor.blockFormat();
        block.clearProperty(continuationProperty);
        setParagraphAttributes(block, text.attributesAt(lf + 1 < s.size() ? lf + 1 : lf));
        cursor.insertBlock(block, cursor.charFormat());
        offset = lf + 1;
    }
}

AttributedText read(const QTextDocument &document)
{
    // The document shares its formats between runs: the keys of each pair of
    // paragraph and character format are read once.
    struct RunKeys
    {
        TextAttributes keys;
        std::optional<QChar> original;
    };
    QHash<int, TextAttributes> paragraphs;
    QHash<qint64, RunKeys> runs;
    AttributedText out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int blockIndex = block.blockFormatIndex();
        auto paragraph = paragraphs.constFind(blockIndex);
        if (paragraph == paragraphs.constEnd())
            paragraph = paragraphs.insert(blockIndex, paragraphAttributes(block.blockFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qint64 key = (qint64(blockIndex) << 32) | quint32(fragment.charFormatIndex());
            auto run = runs.constFind(key);
            if (run == runs.constEnd()) {
                const QTextCharFormat format = fragment.charFormat();
                RunKeys made{inlineAttributes(format).withParagraph(*paragraph), std::nullopt};
                if (format.hasProperty(originalCharacterProperty))
                    made.original = QChar(char16_t(format.intProperty(originalCharacterProperty)));
                run = runs.insert(key, made);
            }
            QString text = fragment.text();
            if (run->original)
                text.fill(*run->original);
            out.append(text, run->keys);
        }
        const QTextBlock next = block.next();
        if (!next.isValid())
            continue;
        if (continuesParagraph(next)) {
            // The break between pieces reads back as the space it stands for, in that space's format.
            const qint64 key = (qint64(blockIndex) << 32) | quint32(next.charFormatIndex());
            auto join = runs.constFind(key);
            if (join == runs.constEnd())
                join = runs.insert(key, {inlineAttributes(next.charFormat()).withParagraph(*paragraph), std::nullopt});
            out.append(u" ", join->keys);
        } else {
            out.append(u"\n", *paragraph);
        }
    }
    return out;
}

bool continuesParagraph(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().boolProperty(continuationProperty);
}

QTextBlock paragraphHead(QTextBlock block)
{
    while (continuesParagraph(block))
        block = block.previous();
    return block;
}

QTextBlock paragraphTail(QTextBlock block)
{
    while (continuesParagraph(block.next()))
        block = block.next();
    return block;
}

namespace {

// Whether the space at `at` follows the end of a sentence, where the short
// line before a cut looks least out of place.
bool endsSentence(const QString &text, qsizetype at)
{
    static const QString closing = QStringLiteral("\"')]\u2019\u201D");
    static const QString ends = QStringLiteral(".!?\u2026");
    while (at > 0 && closing.contains(text[at - 1]))
        --at;
    return at > 0 && ends.contains(text[at - 1]);
}

// Where a long block is cut, as offsets in it, first to last: at spaces, as
// a break reads back as a space, after a sentence where one ends in the
// second half of the piece.
QList<int> cutsIn(const QTextBlock &block)
{
    QList<int> cuts;
    if (block.length() <= 2 * pieceLength)
        return cuts;
    const QString text = block.text();
    const qsizetype length = text.size();
    qsizetype from = 0;
    while (length - from > 2 * pieceLength) {
        const qsizetype last = text.lastIndexOf(QLatin1Char(' '), from + pieceLength);
        qsizetype at = last;
        while (at > from + pieceLength / 2 && !endsSentence(text, at))
            at = text.lastIndexOf(QLatin1Char(' '), at - 1);
        if (at <= from + pieceLength / 2)
            at = last;
        if (at <= from)
            at = text.indexOf(QLatin1Char(' '), from + pieceLength);
        if (at < 0 || at >= length - 1)
            break;
        cuts.append(int(at));
        from = at + 1;
    }
    return cuts;
}

} // namespace

void cutLongBlocks(QTextCursor &cursor, QTextBlock first, const QTextBlock &last)
{
    const QTextDocument &document = *cursor.document();
    const int lastStart = last.position();
    // A cut puts a break where a space was: no position moves.
    for (QTextBlock block = first; block.isValid() && block.position() <= lastStart;) {
        const int start = block.position();
        const int next = start + block.length();
        const QList<int> cuts = cutsIn(block);
        QTextBlockFormat piece = block.blockFormat();
        piece.setProperty(continuationProperty, true);
        for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
            cursor.setPosition(start + *cut);
            cursor.setPosition(start + *cut + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat space = cursor.charFormat();
            cursor.removeSelectedText();
            cursor.insertBlock(piece, space);
        }
        if (next >= document.characterCount())
            break;
        block = document.findBlock(next);
    }
}

namespace {

// The break at `cut` between two pieces becomes the space it stands for, in
// the format it had. The space goes in before the break goes out, so that a
// cursor on either side keeps its side.
void joinAt(QTextCursor &cursor, int cut)
{
    const QTextCharFormat join = cursor.document()->findBlock(cut + 1).charFormat();
    cursor.setPosition(cut + 1);
    cursor.insertText(QStringLiteral(" "), join);
    cursor.setPosition(cut);
    cursor.setPosition(cut + 1, QTextCursor::KeepAnchor);
    removeSelected(cursor);
}

} // namespace

void moveCut(QTextCursor &cursor, const QTextBlock &piece, int space)
{
    const QTextBlock next = piece.next();
    const int cut = next.position() - 1;
    // The block after the new break takes the place of the one after the
    // old: its format goes with it. Each character goes in before the one
    // it replaces goes out, so that a cursor at either keeps its side.
    const QTextBlockFormat after = next.blockFormat();
    cursor.setPosition(space + 1);
    cursor.insertBlock(after, cursor.charFormat());
    cursor.setPosition(space);
    cursor.setPosition(space + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    joinAt(cursor, cut);
}

bool isShortPiece(const QTextBlock &block)
{
    return block.length() - 1 < pieceLength / 2;
}

void joinPieces(QTextCursor &cursor, const QTextBlock &piece)
{
    joinAt(cursor, piece.position() + piece.length() - 1);
}

void removeSelected(QTextCursor &cursor)
{
    const QTextBlock first = cursor.document()->findBlock(cursor.selectionStart());
    const bool joins = first.position() + first.length() <= cursor.selectionEnd();
    const QTextBlockFormat format = first.blockFormat();
    cursor.removeSelectedText();
    if (joins && cursor.blockFormat() != format)
        cursor.setBlockFormat(format);
}

QTextCharFormat charFormat(const DisplayAttributes &d)
{
    QTextCharFormat f;
    f.setFont(d.font, QTextCharFormat::FontPropertiesAll);
    f.setForeground(d.foreground);
    if (d.background)
        f.setBackground(*d.background);
    f.setFontUnderline(d.underline);
    f.setFontStrikeOut(d.strike);
    // Qt measures the offset in percent of the font's height.
    const qreal height = QFontMetricsF(d.font).height();
    f.setBaselineOffset(height > 0 ? d.baselineOffset / height * 100 : 0);
    return f;
}

QTextBlockFormat blockFormat(const DisplayAttributes &d)
{
    QTextBlockFormat f;
    f.setLineHeight(d.lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    f.setTopMargin(d.spacingBefore);
    f.setBottomMargin(d.spacingAfter);
    f.setAlignment(d.alignment);
    f.setLeftMargin(d.headIndent);
    f.setTextIndent(d.firstLineHeadIndent - d.headIndent);
    return f;
}

namespace {

// A display format from `made`, derived once per set of keys into `known`.
template<typename Format, typename Make>
Format derived(QHash<TextAttributes, Format> &known, const TextAttributes &keys, const RichTextStyle &style,
               const DisplayAdjust &adjust, Make made)
{
    auto found = known.constFind(keys);
    if (found == known.constEnd()) {
        DisplayAttributes d = RichText::displayAttributes(keys, style);
        if (adjust)
            adjust(keys, d);
        found = known.insert(keys, made(d));
    }
    return *found;
}

} // namespace

QTextCharFormat displayCharFormat(const TextAttributes &keys, const RichTextStyle &style,
                                  const DisplayAdjust &adjust, DisplayCache &cache)
{
    return derived(cache.chars, keys, style, adjust, charFormat);
}

QTextBlockFormat displayBlockFormat(const TextAttributes &keys, const RichTextStyle &style,
                                    const DisplayAdjust &adjust, DisplayCache &cache)
{
    return derived(cache.blocks, keys, style, adjust, blockFormat);
}

void applyTabStops(QTextDocument &document, const RichTextStyle &style, DisplayCache &cache)
{
    if (!cache.tabStop)
        cache.tabStop = RichText::displayAttributes({}, style).tabInterval;
    if (document.defaultTextOption().tabStopDistance() != *cache.tabStop) {
        QTextOption option = document.defaultTextOption();
        option.setTabStopDistance(*cache.tabStop);
        document.setDefaultTextOption(option);
    }
}

void applyDisplay(QTextDocument &document, const RichTextStyle &style,
                  std::optional<AttributedText::Range> range, const DisplayAdjust &adjust,
                  DisplayCache *cache, DisplayScope scope)
{
    if (document.isEmpty() && document.blockCount() <= 1 && !range)
        return;
    const int last = document.characterCount() - 1;
    const int from = range ? int(std::clamp<qsizetype>(range->start, 0, last)) : 0;
    const int to = range ? int(std::clamp<qsizetype>(range->end(), from, last)) : last;
    QTextBlock block = document.findBlock(from);
    const QTextBlock end = document.findBlock(to).next();

    DisplayCache local;
    DisplayCache &known = cache ? *cache : local;
    const auto charFor = [&](const TextAttributes &keys) { return displayCharFormat(keys, style, adjust, known); };
    const auto unshapedFor = [&](const TextAttributes &keys) -> const UnshapedText & {
        auto found = known.unshaped.constFind(keys);
        if (found == known.unshaped.constEnd())
            found = known.unshaped.insert(keys, UnshapedText(charFor(keys).font()));
        return *found;
    };
    const auto blockFor = [&](const TextAttributes &keys) { return displayBlockFormat(keys, style, adjust, known); };
    applyTabStops(document, style, known);

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (; block.isValid() && block != end; block = block.next()) {
        const TextAttributes paragraph = paragraphAttributes(block.blockFormat());
        const QTextBlockFormat blockFmt = shownBlockFormat(block, blockFor);
        if (blockFmt != block.blockFormat()) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(blockFmt);
        }
        // Formats are gathered first: setting them may merge fragments.
        struct Piece { int position, length; QTextCharFormat format; };
        QList<Piece> pieces;
        const QString text = block.text();
        AlikeInParagraph alike(text);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const TextAttributes keys = inlineAttributes(format).withParagraph(paragraph);
            if (scope == DisplayScope::paragraphs
                || (fragment.position() < to && fragment.position() + fragment.length() > from)) {
                takeColours(format, charFor(keys));
            }
            // A run is laid out without the shaper only while its whole
            // paragraph looks the same that way: a mark typed after its
            // letter is placed on it by the shaper, which must see both.
            UnshapedText::setSkipsShaper(format, alike(unshapedFor(keys)));
            if (format != fragment.charFormat())
                pieces.append({fragment.position(), fragment.length(), format});
        }
        for (const Piece &piece : pieces) {
            cursor.setPosition(piece.position);
            cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(piece.format);
        }
    }
    cursor.endEditBlock();
}

} // namespace ink::RichTextDocument
