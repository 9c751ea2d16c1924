#include "editor/spell_marks.h"

#include "editor/spell_checker.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextLayout>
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
        const QTextBlock block = m_dirty.takeFirst();
        // A block that went away with an edit reads as invalid.
        if (!block.isValid() || block.blockNumber() == lastNumber)
            continue;
        lastNumber = block.blockNumber();
        if (!mark(block))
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

bool SpellMarks::mark(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> ranges;
    if (m_enabled) {
        static const QTextCharFormat format = underline();
        for (const SpellChecker::Word &word : m_checker.misspelt(block.text()))
            ranges.append({int(word.start), int(word.length), format});
    }
    QTextLayout *layout = block.layout();
    if (!layout || layout->formats() == ranges)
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
