#include "editor/spell_marks.h"

#include "editor/spell_checker.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace ink {

namespace {

QTextCharFormat underline()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(QColor(0xd9, 0x3a, 0x2f));
    return format;
}

using Ranges = QList<QTextLayout::FormatRange>;

// The underlines of a paragraph once `removed` characters at `at` became
// `added` others: those after the change move on with their words, those
// touching it wait for the check. A change of the same length (a change of
// formats, a letter typed over another) leaves them where they are.
Ranges shifted(const Ranges &ranges, int at, int removed, int added)
{
    Ranges out;
    for (QTextLayout::FormatRange range : ranges) {
        if (range.start > at + removed)
            range.start += added - removed;
        else if (range.start + range.length >= at && removed != added)
            continue;
        out.append(range);
    }
    return out;
}

// Where an offset of a paragraph lands once `removed` characters at `at`
// became `added` others; one inside what went lands at the change.
int moved(int offset, int at, int removed, int added)
{
    if (offset >= at + removed)
        return offset + added - removed;
    return std::min(offset, at);
}

} // namespace

SpellMarks::SpellMarks(QTextDocument &document, SpellChecker &checker, QObject *parent)
    : QObject(parent), m_document(document), m_checker(checker)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(pauseMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(sliceMs); });
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, [this] { check(sliceMs); });
    connect(&document, &QTextDocument::contentsChange, this, &SpellMarks::changed);
    recheckAll();
}

void SpellMarks::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    recheckAll();
}

void SpellMarks::recheckAll()
{
    m_dirty.clear();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        m_dirty.append({block});
    m_blockCount = m_document.blockCount();
    m_timer.start();
}

void SpellMarks::changed(int position, int removed, int added)
{
    if (m_marking)
        return;
    const QTextBlock first = m_document.findBlock(position);
    const QTextBlock last = m_document.findBlock(position + added);
    const bool sameParagraphs = m_document.blockCount() == m_blockCount;
    m_blockCount = m_document.blockCount();
    if (first.isValid() && first == last && sameParagraphs) {
        // Inside the edit: the paragraph is about to be laid out for it anyway.
        const int at = position - first.position();
        QTextLayout *layout = first.layout();
        const Ranges moving = layout->formats();
        const Ranges kept = shifted(moving, at, removed, added);
        if (kept != moving)
            layout->setFormats(kept);
        Dirty &dirty = waiting(first, at, at);
        dirty.from = std::min(moved(dirty.from, at, removed, added), at);
        if (dirty.to != Dirty::whole)
            dirty.to = std::max(moved(dirty.to, at, removed, added), at + added);
    } else {
        // Paragraphs joined, split or new are checked whole.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            Dirty &dirty = waiting(block, 0, Dirty::whole);
            dirty.from = 0;
            dirty.to = Dirty::whole;
            if (block == last)
                break;
        }
    }
    // Not restarted by each keystroke: a long run of typing is still checked
    // as it goes.
    if (!m_timer.isActive())
        m_timer.start();
}

SpellMarks::Dirty &SpellMarks::waiting(const QTextBlock &block, int from, int to)
{
    for (Dirty &dirty : m_dirty)
        if (dirty.block == block)
            return dirty;
    m_dirty.append({block, from, to});
    return m_dirty.last();
}

void SpellMarks::checkNow()
{
    check(std::numeric_limits<qint64>::max());
}

void SpellMarks::checkParagraphAt(int position)
{
    const QTextBlock block = m_document.findBlock(position);
    if (block.isValid() && mark(block))
        relayout(block.position(), block.position() + block.length());
}

void SpellMarks::relayout(int from, int to)
{
    // The document reports this as a change of its contents, which is ours.
    m_marking = true;
    m_document.markContentsDirty(from, to - from);
    m_marking = false;
}

void SpellMarks::check(qint64 budgetMs)
{
    m_timer.stop();
    m_nextSlice.stop();
    QElapsedTimer spent;
    spent.start();
    // The paragraphs whose underlines changed are laid out again together:
    // the layout moves every paragraph below each one it redoes.
    int from = -1;
    int to = -1;
    const auto relayoutMarked = [&] {
        if (from < 0)
            return;
        relayout(from, to);
        from = -1;
    };
    int lastNumber = -1;
    while (!m_dirty.isEmpty() && spent.elapsed() < budgetMs) {
        const Dirty dirty = m_dirty.takeFirst();
        const QTextBlock &block = dirty.block;
        // A block that went away with an edit reads as invalid.
        if (!block.isValid() || block.blockNumber() == lastNumber)
            continue;
        lastNumber = block.blockNumber();
        if (!mark(block, dirty.from, dirty.to))
            continue;
        if (block.position() < to)
            relayoutMarked();
        if (from < 0)
            from = block.position();
        to = block.position() + block.length();
    }
    relayoutMarked();
    if (!m_dirty.isEmpty())
        m_nextSlice.start();
}

bool SpellMarks::mark(const QTextBlock &block, int from, int to)
{
    QTextLayout *layout = block.layout();
    if (!layout)
        return false;
    const QString text = block.text();
    // The stretch widened to whole words: the underlines outside it stay.
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    while (from > 0 && !text.at(from - 1).isSpace())
        --from;
    while (to < text.size() && !text.at(to).isSpace())
        ++to;
    const Ranges before = layout->formats();
    Ranges ranges;
    for (const QTextLayout::FormatRange &range : before)
        if (range.start + range.length <= from)
            ranges.append(range);
    if (m_enabled) {
        static const QTextCharFormat format = underline();
        for (const SpellChecker::Word &word : m_checker.misspelt(text.mid(from, to - from)))
            ranges.append({from + int(word.start), int(word.length), format});
    }
    for (const QTextLayout::FormatRange &range : before)
        if (range.start >= to)
            ranges.append(range);
    if (ranges == before)
        return false;
    layout->setFormats(ranges);
    return true;
}

bool SpellMarks::isMarked(int position) const
{
    const QTextBlock block = m_document.findBlock(position);
    if (!block.isValid() || !block.layout())
        return false;
    const int at = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (at >= range.start && at < range.start + range.length)
            return true;
    }
    return false;
}

} // namespace ink
