#include "editor/document_text_system.h"

#include "editor/rich_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace ink {

DocumentTextSystem::DocumentTextSystem()
{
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
    const AttributedText text = attributedText();
    return text.isEmpty() ? TextAttributes{} : text.attributesAt(offset);
}

QList<AttributedText::Run> DocumentTextSystem::runs(Range range) const
{
    return attributedText().runs(range.start, range.length);
}

TextSystem::Range DocumentTextSystem::paragraphRange(Range range) const
{
    return attributedText().paragraphRange(range.start, range.length);
}

TextSystem::Range DocumentTextSystem::clamped(Range range) const
{
    const qsizetype start = std::clamp<qsizetype>(range.start, 0, length());
    return {start, std::clamp<qsizetype>(range.length, 0, length() - start)};
}

void DocumentTextSystem::changeAttributes(Range range, const std::function<void(TextAttributes &)> &change)
{
    range = clamped(range);
    if (range.length == 0)
        return;
    AttributedText text = attributedText();
    text.updateAttributes(range.start, range.length, change);
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    // A block holds one set of paragraph keys: a key set anywhere in a
    // paragraph reaches all of it.
    for (QTextBlock block = m_document.findBlock(int(range.start));
         block.isValid() && block.position() <= range.end(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        RichTextDocument::setParagraphAttributes(format, text.attributesAt(std::max<qsizetype>(block.position(), range.start)));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        if (block.position() + block.length() - 1 >= range.end())
            break;
    }
    // Fragments never straddle a change of keys, so each takes the keys of its start.
    struct Piece { int from, to; };
    QList<Piece> pieces;
    for (QTextBlock block = m_document.findBlock(int(range.start));
         block.isValid() && block.position() < range.end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max<int>(f.position(), int(range.start));
            const int to = std::min<int>(f.position() + f.length(), int(range.end()));
            if (from < to)
                pieces.append({from, to});
        }
    }
    for (const Piece &piece : pieces) {
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        RichTextDocument::setInlineAttributes(format, text.attributesAt(piece.from));
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
    report({range, 0, false});
}

void DocumentTextSystem::setAttributes(Range range, const TextAttributes &attributes)
{
    changeAttributes(range, [&](TextAttributes &a) { a = attributes; });
}

void DocumentTextSystem::addAttributes(Range range, const TextAttributes &attributes)
{
    changeAttributes(range, [&](TextAttributes &a) {
        for (int k = 0; k < richKeyCount; ++k) {
            if (attributes.has(RichKey(k)))
                a.setValue(RichKey(k), attributes.value(RichKey(k)));
        }
    });
}

void DocumentTextSystem::removeAttribute(Range range, RichKey key)
{
    changeAttributes(range, [&](TextAttributes &a) { a.remove(key); });
}

void DocumentTextSystem::replace(Range range, const AttributedText &with)
{
    range = clamped(range);
    QTextCursor cursor = m_changing ? m_changeCursor : QTextCursor(&m_document);
    cursor.setPosition(int(range.start));
    cursor.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    RichTextDocument::insert(cursor, with);
    report({{range.start, with.length()}, with.length() - range.length, true});
}

void DocumentTextSystem::setContents(const AttributedText &text)
{
    const qsizetype before = length();
    RichTextDocument::load(m_document, text);
    m_selection = clamped(m_selection);
    report({{0, text.length()}, text.length() - before, true});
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
}

void DocumentTextSystem::setContainerWidth(qreal width)
{
    m_document.setTextWidth(width);
}

QRectF DocumentTextSystem::usedRect()
{
    return QRectF(QPointF(0, 0), m_document.documentLayout()->documentSize());
}

QRectF DocumentTextSystem::lineFragmentRect(qsizetype offset)
{
    const QTextBlock block = m_document.findBlock(int(std::clamp<qsizetype>(offset, 0, length())));
    QAbstractTextDocumentLayout *layout = m_document.documentLayout();
    const QRectF blockRect = layout->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(int(offset - block.position()));
    if (!line.isValid())
        return blockRect;
    return QRectF(0, blockRect.top() + line.y(), m_document.textWidth() > 0 ? m_document.textWidth() : line.width(),
                  line.height());
}

QRectF DocumentTextSystem::extraLineFragmentRect()
{
    if (!string().endsWith(QLatin1Char('\n')))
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
    range = clamped(range);
    if (range == m_selection)
        return;
    m_selection = range;
    if (onSelectionChanged)
        onSelectionChanged();
}

bool DocumentTextSystem::shouldChangeText(Range range, const std::optional<QString> &replacement)
{
    if (shouldChange && !shouldChange(clamped(range), replacement))
        return false;
    if (!m_changing) {
        m_changeCursor = QTextCursor(&m_document);
        m_changeCursor.beginEditBlock();
        m_changing = true;
    }
    return true;
}

void DocumentTextSystem::didChangeText()
{
    if (m_changing) {
        m_changeCursor.endEditBlock();
        m_changing = false;
    }
    if (onTextChanged)
        onTextChanged();
}

void DocumentTextSystem::undo()
{
    const qsizetype before = length();
    m_document.undo();
    m_selection = clamped(m_selection);
    report({{0, length()}, length() - before, true});
}

void DocumentTextSystem::redo()
{
    const qsizetype before = length();
    m_document.redo();
    m_selection = clamped(m_selection);
    report({{0, length()}, length() - before, true});
}

} // namespace ink
