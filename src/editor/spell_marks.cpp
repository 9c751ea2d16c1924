#include "editor/spell_marks.h"

#include "editor/spell_checker.h"

#include <QTextDocument>
#include <QTextLayout>

namespace ink {

namespace {

QTextCharFormat underline()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(QColor(0xd9, 0x3a, 0x2f));
    return format;
}

} // namespace

SpellMarks::SpellMarks(QTextDocument &document, SpellChecker &checker, QObject *parent)
    : QObject(parent), m_document(document), m_checker(checker)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(pauseMs);
    connect(&m_timer, &QTimer::timeout, this, &SpellMarks::checkNow);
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
        m_dirty.append(block);
    m_timer.start();
}

void SpellMarks::changed(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (m_marking)
        return;
    const QTextBlock last = m_document.findBlock(position + added);
    for (QTextBlock block = m_document.findBlock(position); block.isValid(); block = block.next()) {
        if (m_dirty.isEmpty() || m_dirty.last() != block)
            m_dirty.append(block);
        if (block == last)
            break;
    }
    // Not restarted by each keystroke: a long run of typing is still checked
    // as it goes.
    if (!m_timer.isActive())
        m_timer.start();
}

void SpellMarks::checkNow()
{
    m_timer.stop();
    const QList<QTextBlock> dirty = std::exchange(m_dirty, {});
    int lastNumber = -1;
    for (const QTextBlock &block : dirty) {
        // A block that went away with an edit reads as invalid.
        if (!block.isValid() || block.blockNumber() == lastNumber)
            continue;
        lastNumber = block.blockNumber();
        mark(block);
    }
}

void SpellMarks::mark(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> ranges;
    if (m_enabled) {
        static const QTextCharFormat format = underline();
        for (const SpellChecker::Word &word : m_checker.misspelt(block.text()))
            ranges.append({int(word.start), int(word.length), format});
    }
    QTextLayout *layout = block.layout();
    if (!layout || layout->formats() == ranges)
        return;
    m_marking = true;
    layout->setFormats(ranges);
    m_document.markContentsDirty(block.position(), block.length());
    m_marking = false;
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
