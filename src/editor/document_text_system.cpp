#include "editor/document_text_system.h"

#include "editor/rich_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace ink {

namespace {

TextAttributes blockKeys(const QTextBlock &block)
{
    return RichTextDocument::paragraphAttributes(block.blockFormat());
}

// The inline keys of the break that ends `block`: those of the space it
// stands for between two pieces, none at the end of a paragraph.
TextAttributes breakKeys(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    return RichTextDocument::continuesParagraph(next) ? RichTextDocument::inlineAttributes(next.charFormat())
                                                      : TextAttributes();
}

// The attributes of the character at `offset` inside `block`, its closing
// break included.
TextAttributes attributesInBlock(const QTextBlock &block, qsizetype offset)
{
    const TextAttributes paragraph = blockKeys(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (offset >= f.position() && offset < f.position() + f.length())
            return RichTextDocument::inlineAttributes(f.charFormat()).withParagraph(paragraph);
    }
    return breakKeys(block).withParagraph(paragraph);
}

// The text of [from, to) as plain characters, each break between pieces as its space.
QString plainText(const QTextDocument &document, qsizetype from, qsizetype to)
{
    QTextBlock block = document.findBlock(int(from));
    const qsizetype start = block.position();
    QString out;
    out.reserve(to - start + 1);
    for (; block.isValid() && block.position() < to; block = block.next()) {
        out += block.text();
        if (block.next().isValid())
            out += QLatin1Char(RichTextDocument::continuesParagraph(block.next()) ? ' ' : '\n');
    }
    return out.mid(from - start, to - from);
}

QString plainText(const QTextDocument &document)
{
    return plainText(document, 0, document.characterCount() - 1);
}

// Whether a break between two pieces of a paragraph ends a block in the range.
bool holdsJoins(const QTextDocument &document, AttributedText::Range range)
{
    for (QTextBlock block = document.findBlock(int(range.start)); block.isValid() && block.position() <= range.end();
         block = block.next()) {
        if (RichTextDocument::continuesParagraph(block.next()))
            return true;
    }
    return false;
}

// Whether the block's keys changed.
bool setBlockKeys(QTextDocument &document, const QTextBlock &block, const TextAttributes &keys)
{
    if (blockKeys(block) == keys.paragraphPart())
        return false;
    QTextBlockFormat format = block.blockFormat();
    RichTextDocument::setParagraphAttributes(format, keys);
    QTextCursor cursor(&document);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
    return true;
}

// A paragraph held in pieces has one set of keys: every other piece takes
// those of `piece`. Whether any changed.
bool shareKeys(QTextDocument &document, const QTextBlock &piece)
{
    const TextAttributes keys = blockKeys(piece);
    const QTextBlock end = RichTextDocument::paragraphTail(piece).next();
    bool changed = false;
    for (QTextBlock other = RichTextDocument::paragraphHead(piece); other != end; other = other.next()) {
        if (other != piece)
            changed = setBlockKeys(document, other, keys) || changed;
    }
    return changed;
}

} // namespace

DocumentTextSystem::FreshLayout::FreshLayout(DocumentTextSystem &text)
    : m_text(text), m_outer(std::exchange(text.m_fresh, this)), m_page(text.m_document.pageSize())
{
    // The document's layout does nothing while there is no page to lay out on.
    m_text.m_document.setPageSize(QSizeF(0, 0));
}

DocumentTextSystem::FreshLayout::~FreshLayout()
{
    m_text.m_fresh = m_outer;
    // A new page is a whole new layout, which the document's layout makes lazily.
    m_text.m_document.setPageSize(m_page);
    m_text.markJoins({0, m_text.length()}, 0);
}

DocumentTextSystem::DocumentTextSystem()
    : m_layout(new SceneTextLayout(&m_document))
{
    m_document.setDocumentLayout(m_layout);
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(true);
}

qsizetype DocumentTextSystem::length() const
{
    return m_document.characterCount() - 1;
}

QString DocumentTextSystem::string() const
{
    return attributedText().string();
}

AttributedText DocumentTextSystem::attributedText() const
{
    return RichTextDocument::read(m_document);
}

TextAttributes DocumentTextSystem::attributesAt(qsizetype offset) const
{
    if (offset < 0 || offset >= length())
        return {};
    return attributesInBlock(m_document.findBlock(int(offset)), offset);
}

QList<AttributedText::Run> DocumentTextSystem::runs(Range range) const
{
    range = clamped(range);
    QList<AttributedText::Run> out;
    const auto add = [&](qsizetype from, qsizetype to, const TextAttributes &a) {
        from = std::max(from, range.start);
        to = std::min(to, range.end());
        if (from >= to)
            return;
        if (!out.isEmpty() && out.last().end() == from && out.last().attributes == a)
            out.last().length += to - from;
        else
            out.append({from, to - from, a});
    };
    for (QTextBlock block = m_document.findBlock(int(range.start));
         block.isValid() && block.position() < range.end(); block = block.next()) {
        const TextAttributes paragraph = blockKeys(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            add(f.position(), f.position() + f.length(),
                RichTextDocument::inlineAttributes(f.charFormat()).withParagraph(paragraph));
        }
        const qsizetype lf = block.position() + block.length() - 1;
        if (lf < length())
            add(lf, lf + 1, breakKeys(block).withParagraph(paragraph));
    }
    return out;
}

TextSystem::Range DocumentTextSystem::paragraphRange(Range range) const
{
    range = clamped(range);
    const QTextBlock first = RichTextDocument::paragraphHead(m_document.findBlock(int(range.start)));
    const QTextBlock last =
        RichTextDocument::paragraphTail(m_document.findBlock(int(range.length > 0 ? range.end() - 1 : range.start)));
    const qsizetype end = std::min<qsizetype>(last.position() + last.length(), length());
    return {first.position(), end - first.position()};
}

TextSystem::Range DocumentTextSystem::clamped(Range range) const
{
    const qsizetype start = std::clamp<qsizetype>(range.start, 0, length());
    return {start, std::clamp<qsizetype>(range.length, 0, length() - start)};
}

void DocumentTextSystem::updateAttributes(Range range, const std::function<void(TextAttributes &)> &change)
{
    range = clamped(range);
    if (range.length == 0)
        return;
    QTextCursor cursor = changeCursor();
    cursor.beginEditBlock();
    bool paragraphs = false;
    const QTextBlock firstBlock = m_document.findBlock(int(range.start));
    for (QTextBlock block = firstBlock; block.isValid() && block.position() < range.end(); block = block.next()) {
        // A block holds one set of paragraph keys: a key set anywhere in a
        // paragraph reaches all of it.
        const TextAttributes paragraph = blockKeys(block);
        TextAttributes first = attributesInBlock(block, std::max<qsizetype>(block.position(), range.start));
        change(first);
        // Formats are gathered first: setting them may merge fragments.
        struct Piece { int from, to; QTextCharFormat format; };
        QList<Piece> pieces;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max<int>(f.position(), int(range.start));
            const int to = std::min<int>(f.position() + f.length(), int(range.end()));
            if (from >= to)
                continue;
            const TextAttributes before = RichTextDocument::inlineAttributes(f.charFormat());
            TextAttributes after = before.withParagraph(paragraph);
            change(after);
            if (after.inlinePart() == before)
                continue;
            QTextCharFormat format = f.charFormat();
            RichTextDocument::setInlineAttributes(format, after);
            pieces.append({from, to, format});
        }
        // The break between two pieces is a space of the paragraph, formatted as one.
        const int lf = block.position() + block.length() - 1;
        if (lf >= range.start && lf < range.end() && RichTextDocument::continuesParagraph(block.next())) {
            const TextAttributes before = breakKeys(block);
            TextAttributes after = before.withParagraph(paragraph);
            change(after);
            if (after.inlinePart() != before) {
                QTextCharFormat format = block.next().charFormat();
                RichTextDocument::setInlineAttributes(format, after);
                pieces.append({lf, lf + 1, format});
            }
        }
        for (const Piece &piece : pieces) {
            cursor.setPosition(piece.from);
            cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
            cursor.setCharFormat(piece.format);
        }
        // The keys of a paragraph in pieces come from its first piece in the range.
        if (block != firstBlock && RichTextDocument::continuesParagraph(block))
            continue;
        if (setBlockKeys(m_document, block, first)) {
            shareKeys(m_document, block);
            paragraphs = true;
        }
    }
    cursor.endEditBlock();
    report({range, 0, false, paragraphs});
}

void DocumentTextSystem::setAttributes(Range range, const TextAttributes &attributes)
{
    updateAttributes(range, [&](TextAttributes &a) { a = attributes; });
}

void DocumentTextSystem::addAttributes(Range range, const TextAttributes &attributes)
{
    updateAttributes(range, [&](TextAttributes &a) {
        for (int k = 0; k < richKeyCount; ++k) {
            if (attributes.has(RichKey(k)))
                a.setValue(RichKey(k), attributes.value(RichKey(k)));
        }
    });
}

void DocumentTextSystem::removeAttribute(Range range, RichKey key)
{
    updateAttributes(range, [&](TextAttributes &a) { a.remove(key); });
}

void DocumentTextSystem::replace(Range range, const AttributedText &with)
{
    range = clamped(range);
    // A paragraph takes the keys of its first character: the text after the
    // range keeps those of the paragraph it came from.
    const TextAttributes tailKeys = blockKeys(m_document.findBlock(int(range.end())));
    const int blocksBefore = m_document.blockCount();
    QTextCursor cursor = changeCursor();
    cursor.beginEditBlock();
    cursor.setPosition(int(range.start));
    cursor.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    RichTextDocument::removeSelected(cursor);
    RichTextDocument::insert(cursor, with, displayFormat);
    const qsizetype s = range.start;
    const qsizetype e = s + with.length();
    bool paragraphs = false;
    for (QTextBlock block = m_document.findBlock(int(s)); block.isValid() && block.position() <= e;
         block = block.next()) {
        const qsizetype p = block.position();
        if (p < s)
            continue;
        const TextAttributes keys = p < e                              ? with.attributesAt(p - s)
                                    : p < length() || with.isEmpty() ? tailKeys
                                                                     : with.attributesAt(with.length() - 1);
        paragraphs = setBlockKeys(m_document, block, keys) || paragraphs;
    }
    RichTextDocument::cutLongBlocks(cursor, m_document.findBlock(int(s)), m_document.findBlock(int(e)));
    if (m_document.blockCount() != blocksBefore) {
        paragraphs = true;
        // Breaks that came or went may have joined pieces of two paragraphs.
        for (QTextBlock block = RichTextDocument::paragraphHead(m_document.findBlock(int(s))); block.isValid() && block.position() <= e;
             block = block.next()) {
            if (!RichTextDocument::continuesParagraph(block))
                shareKeys(m_document, block);
        }
    }
    keepShaped(m_document.findBlock(int(e)));
    cursor.endEditBlock();
    report({{range.start, with.length()}, with.length() - range.length, true, paragraphs});
}

// The paragraph being written in is laid out, drawn and asked for its caret
// right after each change, and drawn again with the caret at each blink and
// under every effect drawn over it: it keeps its shaped glyphs for them (a
// paragraph laid out afresh is read whole, however little of it is drawn).
// Only that one does, or every paragraph ever visited would hold on to its glyphs.
void DocumentTextSystem::keepShaped(const QTextBlock &block)
{
    const QTextBlock before = m_document.findBlockByNumber(m_shapedBlock);
    if (before.isValid() && before != block)
        before.layout()->setCacheEnabled(false);
    m_shapedBlock = block.isValid() ? block.blockNumber() : -1;
    if (block.isValid())
        block.layout()->setCacheEnabled(true);
}

void DocumentTextSystem::setContents(const AttributedText &text)
{
    beginContents(text);
    putIn(std::chrono::nanoseconds::max());
}

void DocumentTextSystem::beginContents(const AttributedText &text, std::optional<qsizetype> caret)
{
    if (!m_coming)
        m_lengthBeforeLoading = length();
    m_landingCaret = caret;
    m_shapedBlock = -1;
    m_emptying = true;
    m_coming = std::make_unique<RichTextDocument::Loading>(m_document, text, displayFormat, displayBlockFormat);
    m_emptying = false;
}

bool DocumentTextSystem::putIn(std::chrono::nanoseconds budget)
{
    if (!m_coming)
        return true;
    if (!m_coming->putIn(budget))
        return false;
    const qsizetype loaded = m_coming->text().length();
    m_coming.reset();
    m_typingEnd.reset();
    // The caret lands once, where it goes: each move of the view's caret
    // costs a look at the text's lines.
    const Range before = clamped(m_selection);
    m_selection = m_landingCaret ? clamped({*std::exchange(m_landingCaret, std::nullopt), 0}) : before;
    if (selectionMirror)
        selectionMirror(m_selection);
    keepShaped(m_document.findBlock(int(m_selection.end())));
    report({{0, loaded}, loaded - m_lengthBeforeLoading, true, true});
    if (m_selection != before && onSelectionChanged)
        onSelectionChanged();
    return true;
}

void DocumentTextSystem::beginEditing()
{
    ++m_batchDepth;
}

void DocumentTextSystem::endEditing()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_pending)
        return;
    const Edit edit = *m_pending;
    m_pending.reset();
    if (onProcessedEdit)
        onProcessedEdit(edit);
}

void DocumentTextSystem::report(const Edit &edit)
{
    markJoins(edit.range, edit.lengthChange);
    if (m_batchDepth == 0) {
        if (onProcessedEdit)
            onProcessedEdit(edit);
        return;
    }
    if (!m_pending) {
        m_pending = edit;
        return;
    }
    // Earlier ranges shift by the later edit's change when they lie after it.
    Edit &p = *m_pending;
    qsizetype oldEnd = p.range.end();
    if (oldEnd > edit.range.start)
        oldEnd = std::max(edit.range.end(), oldEnd + edit.lengthChange);
    const qsizetype start = std::min(p.range.start, edit.range.start);
    const qsizetype end = std::max(oldEnd, edit.range.end());
    p.range = {start, end - start};
    p.lengthChange += edit.lengthChange;
    p.characters = p.characters || edit.characters;
    p.paragraphs = p.paragraphs || edit.paragraphs;
}

void DocumentTextSystem::setContainerWidth(qreal width)
{
    // While the text is laid out afresh, the width waits for the page to come back.
    if (FreshLayout *outermost = m_fresh) {
        while (outermost->m_outer)
            outermost = outermost->m_outer;
        outermost->m_page = QSizeF(width, -1);
        return;
    }
    if (m_document.textWidth() != width)
        m_document.setPageSize(QSizeF(width, -1));
}

void DocumentTextSystem::markJoins(Range range, qsizetype lengthChange)
{
    // The line that ends the piece before the change may take words from it.
    const QTextBlock first = m_document.findBlock(int(range.start));
    qsizetype from = first.previous().isValid() ? first.previous().position() : 0;
    qsizetype until = range.end();
    if (m_joinsToPlace) {
        const qsizetype before = m_joinsToPlace->end();
        from = std::min(from, m_joinsToPlace->start);
        until = std::max(until, before > range.start ? before + lengthChange : before);
    }
    until = std::clamp<qsizetype>(until, from, length());
    m_joinsToPlace = Range{from, until - from};
}

// Where the line that holds the end of `piece` would end were the paragraph
// one block: the space after which the next piece should start, or nothing
// when it starts there already (or no such space can be told). The piece
// and the start of the next are laid out here as the document lays out a
// block, with the break as the space it stands for: the document's own
// layout of the piece may not be made yet, and would be made again anyway.
std::optional<int> DocumentTextSystem::wholeLineEnd(const QTextBlock &piece)
{
    // Far more than a line holds at any width.
    constexpr int reach = 2000;
    const QTextBlock next = piece.next();
    const int head = piece.length() - 1;
    const int tail = std::min(next.length() - 1, reach);
    QList<QTextLayout::FormatRange> formats;
    const auto addFormats = [&formats](const QTextBlock &block, int end, int shift) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = f.position() - block.position();
            const int to = std::min(from + f.length(), end);
            if (from < to)
                formats.append({from + shift, to - from, f.charFormat()});
        }
    };
    addFormats(piece, head, 0);
    formats.append({head, 1, next.charFormat()});
    addFormats(next, tail, head + 1);

    const QTextBlockFormat block = piece.blockFormat();
    QTextLayout layout(piece.text() + QLatin1Char(' ') + next.text().left(tail), m_document.defaultFont(),
                       m_document.documentLayout()->paintDevice());
    QTextOption option = m_document.defaultTextOption();
    option.setAlignment(block.alignment());
    option.setTabs(block.tabPositions());
    layout.setTextOption(option);
    layout.setFormats(formats);
    const qreal width = m_document.textWidth() - block.leftMargin() - block.rightMargin()
                        - block.indent() * m_document.indentWidth();
    std::optional<int> end;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(line.lineNumber() == 0 ? width - block.textIndent() : width);
        if (line.textStart() + line.textLength() > head) {
            end = line.textStart() + line.textLength();
            break;
        }
    }
    layout.endLayout();
    if (!end || *end == head + 1 || *end >= layout.text().size() || layout.text()[*end - 1] != QLatin1Char(' '))
        return std::nullopt;
    return next.position() + *end - 2 - head;
}

bool DocumentTextSystem::placeJoins(std::chrono::milliseconds budget)
{
    // The view may give the document its width directly.
    if (m_document.textWidth() != m_joinsWidth) {
        m_joinsWidth = m_document.textWidth();
        markJoins({0, length()}, 0);
    }
    if (m_joinsToPlace && !holdsJoins(m_document, *m_joinsToPlace))
        m_joinsToPlace.reset();
    // Without a page yet there are no lines to follow; the page's width comes back here.
    if (!m_joinsToPlace || m_document.isRedoAvailable() || !(m_document.textWidth() > 0))
        return false;
    if (m_changing || m_batchDepth > 0)
        return true;
    // A break that moves changes no character: it joins the writer's last
    // step, to be undone with it; with no step yet it leaves none.
    const bool steps = m_document.isUndoAvailable();
    const auto change = [&](const std::function<void(QTextCursor &)> &edit) {
        QTextCursor cursor(&m_document);
        if (steps)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        edit(cursor);
        cursor.endEditBlock();
    };
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_document.findBlock(int(m_joinsToPlace->start));
    while (true) {
        const QTextBlock next = block.next();
        if (!next.isValid()) {
            m_joinsToPlace.reset();
            break;
        }
        bool moved = false;
        if (RichTextDocument::continuesParagraph(next)) {
            if (RichTextDocument::isShortPiece(block) || RichTextDocument::isShortPiece(next)) {
                // The piece goes on with the next, and is looked at again with the one after.
                const int at = block.position();
                change([&](QTextCursor &cursor) { RichTextDocument::joinPieces(cursor, block); });
                block = m_document.findBlock(at);
                if (clock.hasExpired(budget.count()))
                    break;
                continue;
            }
            if (const std::optional<int> space = wholeLineEnd(block)) {
                change([&](QTextCursor &cursor) { RichTextDocument::moveCut(cursor, block, *space); });
                moved = true;
            }
        }
        block = block.next();
        // Past the change, a break left where it was leaves the lines after it as they were.
        const qsizetype end = m_joinsToPlace->end();
        if (!moved && block.position() > end) {
            m_joinsToPlace.reset();
            break;
        }
        m_joinsToPlace = Range{block.position(), std::max<qsizetype>(end - block.position(), 0)};
        if (clock.hasExpired(budget.count()))
            break;
    }
    if (!steps)
        m_document.clearUndoRedoStacks();
    return m_joinsToPlace.has_value();
}

bool DocumentTextSystem::isLaidOut(const QTextBlock &block)
{
    const auto *layout = qobject_cast<const SceneTextLayout *>(block.document()->documentLayout());
    return layout ? layout->isLaidOut(block) : block.layout()->lineCount() > 0;
}

QTextCursor DocumentTextSystem::changeCursor()
{
    return m_changing ? m_changeCursor : QTextCursor(&m_document);
}

QRectF DocumentTextSystem::usedRect()
{
    return QRectF(QPointF(0, 0), m_layout->documentSize());
}

QRectF DocumentTextSystem::lineFragmentRect(qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, length());
    const QTextBlock block = m_document.findBlock(int(offset));
    QAbstractTextDocumentLayout *layout = m_document.documentLayout();
    const QRectF blockRect = layout->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(int(offset - block.position()));
    if (!line.isValid())
        return blockRect;
    return QRectF(0, blockRect.top() + line.y(), m_document.textWidth() > 0 ? m_document.textWidth() : line.width(),
                  line.height());
}

void DocumentTextSystem::setTrailingParagraphKeys(const TextAttributes &keys)
{
    if (m_document.blockCount() < 2 || m_document.lastBlock().length() > 1)
        return;
    QTextCursor cursor = changeCursor();
    cursor.beginEditBlock();
    const bool changed = setBlockKeys(m_document, m_document.lastBlock(), keys);
    cursor.endEditBlock();
    report({{length(), 0}, 0, false, changed});
}

QChar DocumentTextSystem::characterAt(qsizetype offset) const
{
    const QChar c = m_document.characterAt(int(offset));
    if (c != QChar::ParagraphSeparator)
        return c;
    return QLatin1Char(RichTextDocument::continuesParagraph(m_document.findBlock(int(offset) + 1)) ? ' ' : '\n');
}

qsizetype DocumentTextSystem::wordMove(qsizetype offset, bool forward)
{
    offset = std::clamp<qsizetype>(offset, 0, length());
    const QTextBlock block = m_document.findBlock(int(offset));
    const QTextBlock tail = RichTextDocument::paragraphTail(block);
    const qsizetype start = RichTextDocument::paragraphHead(block).position();
    const qsizetype end = tail.position() + tail.length() - 1;
    if (forward ? offset >= end : offset <= start) {
        // From one paragraph to the next a word move takes the line feed alone.
        QTextCursor cursor(&m_document);
        cursor.setPosition(int(offset));
        cursor.movePosition(forward ? QTextCursor::NextWord : QTextCursor::PreviousWord);
        return cursor.position();
    }
    // Far more than a word and the spaces around it take.
    constexpr qsizetype reach = 2000;
    const qsizetype from = std::max(start, offset - reach);
    QTextLayout words(plainText(m_document, from, std::min(end, offset + reach)));
    const int at = int(offset - from);
    return from + (forward ? words.nextCursorPosition(at, QTextLayout::SkipWords)
                           : words.previousCursorPosition(at, QTextLayout::SkipWords));
}

QRectF DocumentTextSystem::caretRect(qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, length());
    const QTextBlock block = m_document.findBlock(int(offset));
    const QRectF blockRect = m_document.documentLayout()->blockBoundingRect(block);
    const int inBlock = int(offset - block.position());
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return QRectF(blockRect.topLeft(), QSizeF(1, blockRect.height()));
    return QRectF(blockRect.left() + line.cursorToX(inBlock), blockRect.top() + line.y(), 1, line.height());
}

QRectF DocumentTextSystem::extraLineFragmentRect()
{
    // The text ends with a line feed exactly when its last paragraph is empty.
    if (m_document.blockCount() < 2 || m_document.lastBlock().length() > 1)
        return {};
    return lineFragmentRect(length());
}

QRectF DocumentTextSystem::boundingRect(Range range)
{
    range = clamped(range);
    QRectF rect;
    for (qsizetype at = range.start;;) {
        const QRectF line = lineFragmentRect(at);
        rect = rect.isNull() ? line : rect.united(line);
        const QTextBlock block = m_document.findBlock(int(at));
        const QTextLine l = block.layout()->lineForTextPosition(int(at - block.position()));
        const qsizetype next = l.isValid() ? block.position() + l.textStart() + std::max(l.textLength(), 1)
                                           : block.position() + block.length();
        if (next >= range.end() || next <= at)
            break;
        at = next;
    }
    return rect;
}

void DocumentTextSystem::setSelectedRange(Range range)
{
    if (m_coming || m_emptying)
        return;
    range = clamped(range);
    if (range == m_selection)
        return;
    m_selection = range;
    keepShaped(m_document.findBlock(int(range.end())));
    if (selectionMirror)
        selectionMirror(range);
    if (onSelectionChanged)
        onSelectionChanged();
}

bool DocumentTextSystem::shouldChangeText(Range range, const std::optional<QString> &replacement)
{
    // The keys wait for a text going in, but a command from a menu or a drop
    // would change the part that is in, and the rest would go in after it.
    if (isPuttingIn())
        return false;
    range = clamped(range);
    if (shouldChange && !shouldChange(range, replacement))
        return false;
    if (!m_changing) {
        // Typing on where the last typing ended joins its undo step, as a
        // run of typing is undone at once.
        const bool typing = replacement && range.length == 0 && !replacement->isEmpty()
                            && !replacement->contains(QLatin1Char('\n'));
        m_changeCursor = QTextCursor(&m_document);
        if (typing && m_typingEnd == range.start && m_document.isUndoAvailable())
            m_changeCursor.joinPreviousEditBlock();
        else
            m_changeCursor.beginEditBlock();
        m_expectedTypingEnd = typing ? std::optional(range.start + replacement->size()) : std::nullopt;
        m_changing = true;
    } else {
        m_expectedTypingEnd.reset();
    }
    return true;
}

void DocumentTextSystem::didChangeText()
{
    // The delegate's own follow-up edits belong to the same undo step.
    ++m_notifying;
    if (onTextChanged)
        onTextChanged();
    --m_notifying;
    if (m_changing && m_notifying == 0) {
        m_changeCursor.endEditBlock();
        m_changing = false;
        m_typingEnd = std::exchange(m_expectedTypingEnd, std::nullopt);
    }
}

void DocumentTextSystem::undoOrRedo(bool undo)
{
    const QString before = plainText(m_document);
    if (undo)
        m_document.undo();
    else
        m_document.redo();
    m_typingEnd.reset();
    m_selection = clamped(m_selection);
    report({{0, length()}, length() - before.size(), true, true});
    // The caret goes after what the step put back, or where it took text
    // away; where that is ambiguous ("a b" less " b" or "b "), the earliest.
    const QString after = plainText(m_document);
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype tail = 0;
    while (tail < shorter && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    while (head < shorter - tail && before[head] == after[head])
        ++head;
    if (head + tail == before.size() && head + tail == after.size())
        return;
    setSelectedRange({after.size() - tail, 0});
}

void DocumentTextSystem::undo()
{
    undoOrRedo(true);
}

void DocumentTextSystem::redo()
{
    undoOrRedo(false);
}

} // namespace ink
