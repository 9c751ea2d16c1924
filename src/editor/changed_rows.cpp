#include "editor/changed_rows.h"

#include "editor/document_text_system.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace ink {

namespace {

// A paragraph of its own direction reads in that of its first letter: an
// edit after one leaves every line where it was.
bool directionSettled(const QTextDocument &document, const QTextBlock &block, int position)
{
    if (block.blockFormat().layoutDirection() != Qt::LayoutDirectionAuto)
        return true;
    for (int at = block.position(); at < position; ++at) {
        const QChar::Direction direction = document.characterAt(at).direction();
        if (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL)
            return true;
    }
    return false;
}

// The row a line is drawn in: half a line past it each way, room for what
// a glyph or an underline draws beyond it and the spacing between lines.
std::pair<qreal, qreal> rowOf(const QRectF &line)
{
    return {line.top() - line.height() / 2, line.bottom() + line.height() / 2};
}

} // namespace

ChangedRows::ChangedRows(QTextDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_blockCount(document.blockCount())
{
    // Told before the layout lays the change out, while the paragraph's lines
    // are still those it had.
    connect(&document, &QTextDocument::contentsChange, this, &ChangedRows::remember);
    // Told after: a change laid out without asking for a repaint (there was
    // no page yet) says nothing of what the next repaint is for.
    connect(&document, &QTextDocument::contentsChanged, this, [this] { m_before.reset(); });
}

bool ChangedRows::Line::looksLike(const Line &other) const
{
    return length == other.length && rect == other.rect && ascent == other.ascent && textWidth == other.textWidth;
}

QList<ChangedRows::Line> ChangedRows::linesOf(const QTextBlock &block)
{
    QList<Line> lines;
    const QTextLayout *layout = block.layout();
    lines.reserve(layout->lineCount());
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append({line.textStart(), line.textLength(), line.rect(), line.ascent(), line.naturalTextWidth()});
    }
    return lines;
}

std::optional<qreal> ChangedRows::topOfNext(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    if (!next.isValid() || !DocumentTextSystem::isLaidOut(next))
        return std::nullopt;
    return next.layout()->position().y();
}

void ChangedRows::remember(int position, int removed, int added)
{
    const bool sameParagraphs = m_document.blockCount() == m_blockCount;
    m_blockCount = m_document.blockCount();
    m_before.reset();
    const QTextBlock block = m_document.findBlock(position);
    // The change ends before the paragraph's break: no paragraph came or went.
    if (!sameParagraphs || !block.isValid() || position + added >= block.position() + block.length()
        || !DocumentTextSystem::isLaidOut(block))
        return;
    m_before = Before{block.blockNumber(), position - block.position(), removed, added, block.layout()->position(),
                      linesOf(block), topOfNext(block)};
    if (!directionSettled(m_document, block, position))
        m_before->from = 0;
}

QRectF ChangedRows::narrowed(const QRectF &asked)
{
    if (!m_before || !asked.isValid())
        return asked;
    const Before before = *std::exchange(m_before, std::nullopt);
    const QTextBlock block = m_document.findBlockByNumber(before.block);
    if (!block.isValid() || m_document.blockCount() != m_blockCount || !DocumentTextSystem::isLaidOut(block)
        || block.layout()->position() != before.position)
        return asked;
    const QList<Line> after = linesOf(block);

    // The lines wholly before the change, or wholly after it, by where
    // their text starts now: one that also looks the same is drawn the same.
    const int shift = before.added - before.removed;
    QHash<int, qsizetype> outside;
    for (qsizetype i = 0; i < before.lines.size(); ++i) {
        const Line &line = before.lines.at(i);
        if (line.start + line.length <= before.from)
            outside.insert(line.start, i);
        else if (line.start >= before.from + before.removed)
            outside.insert(line.start + shift, i);
    }
    QList<bool> kept(before.lines.size(), false);
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    const qreal y = before.position.y();
    const auto changed = [&](const Line &line) {
        const auto [rowTop, rowBottom] = rowOf(line.rect);
        top = std::min(top, y + rowTop);
        bottom = std::max(bottom, y + rowBottom);
    };
    for (const Line &line : after) {
        const bool isOutside = line.start + line.length <= before.from || line.start >= before.from + before.added;
        const auto old = isOutside ? outside.constFind(line.start) : outside.constEnd();
        if (old != outside.constEnd() && before.lines.at(*old).looksLike(line))
            kept[*old] = true;
        else
            changed(line);
    }
    for (qsizetype i = 0; i < before.lines.size(); ++i) {
        if (!kept.at(i))
            changed(before.lines.at(i));
    }
    // A paragraph of another height moves all below it.
    if (topOfNext(block) != before.nextTop) {
        changed(before.lines.last());
        changed(after.last());
        bottom = asked.bottom();
    }
    // Nothing that shows changed: the paragraph is drawn again all the same.
    if (top > bottom) {
        for (const Line &line : after)
            changed(line);
    }
    top = std::max(top, asked.top());
    bottom = std::min(bottom, asked.bottom());
    return QRectF(asked.left(), top, asked.width(), std::max<qreal>(bottom - top, 0));
}

QRectF ChangedRows::rowsShowing(const QTextBlock &block, int from, int to, qreal width)
{
    const QTextLayout *layout = block.layout();
    const int last = std::max(0, block.length() - 1);
    const QTextLine first = layout->lineForTextPosition(std::clamp(from, 0, last));
    const QTextLine end = layout->lineForTextPosition(std::clamp(to, 0, last));
    if (!first.isValid() || !end.isValid())
        return QRectF(layout->position(), QSizeF(width, layout->boundingRect().height()));
    const qreal top = rowOf(first.rect()).first;
    const qreal bottom = rowOf(end.rect()).second;
    return QRectF(0, layout->position().y() + top, width, bottom - top);
}

} // namespace ink
