#include "editor/spell_marks.h"

#include "editor/document_text_system.h"
#include "editor/spell_checker.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ink {

// The underlined words of one paragraph, in the order of the text (offsets
// in the paragraph). The paragraph carries them through every edit.
class SpellMarks::Underlines : public QTextBlockUserData
{
public:
    struct Word {
        int start = 0;
        int length = 0;
        int end() const { return start + length; }
        bool operator==(const Word &) const = default;
    };
    QList<Word> words;

    static Underlines *of(const QTextBlock &block) { return static_cast<Underlines *>(block.userData()); }

    // `removed` characters at `at` became `added` others: the words after
    // the change move on with it, those touching it wait for the check. A
    // change of the same length (a change of formats, a letter typed over
    // another) leaves them where they are. The words before the change are
    // found by halving and never visited.
    void shift(int at, int removed, int added)
    {
        if (removed == added)
            return;
        const auto touching =
            std::lower_bound(words.begin(), words.end(), at, [](const Word &w, int at) { return w.end() < at; });
        const auto after = std::find_if(touching, words.end(), [&](const Word &w) { return w.start > at + removed; });
        for (auto w = after; w != words.end(); ++w)
            w->start += added - removed;
        words.erase(touching, after);
    }
};

namespace {

const QColor waveColor(0xd9, 0x3a, 0x2f);

// Where an offset of a paragraph lands once `removed` characters at `at`
// became `added` others; one inside what went lands at the change.
int moved(int offset, int at, int removed, int added)
{
    if (offset >= at + removed)
        return offset + added - removed;
    return std::min(offset, at);
}

// The wave drawn under a misspelt word, made once for each depth and laid
// down as a brush: drawing it as a path for each word would cost more than
// the text it underlines.
const QImage &waveTile(qreal radius)
{
    static QHash<int, QImage> tiles;
    QImage &tile = tiles[qRound(radius * 2)];
    if (!tile.isNull())
        return tile;
    // Whole pixels to a period, so the tiles meet without a seam.
    const qreal halfPeriod = std::max(2.0, std::round(radius * 1.8));
    tile = QImage(int(std::ceil(halfPeriod * 2 * std::ceil(50 / halfPeriod))), int(std::ceil(radius * 2 + 1)),
                  QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainterPath wave(QPointF(0, radius + 0.5));
    for (qreal x = 0, side = -radius; x < tile.width(); x += halfPeriod, side = -side)
        wave.quadTo(x + halfPeriod / 2, radius + 0.5 + side, x + halfPeriod, radius + 0.5);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(waveColor, 1));
    painter.drawPath(wave);
    return tile;
}

// The first line of a paragraph's layout that reaches below `y` (in the
// paragraph's own coordinates), found by halving: a long paragraph has most
// of its lines out of view.
int firstLineReaching(const QTextLayout &layout, qreal y)
{
    int low = 0;
    int high = layout.lineCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        const QTextLine line = layout.lineAt(middle);
        if (line.y() + line.height() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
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
    m_waitingBlocks.clear();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        m_dirty.append({block});
        m_waitingBlocks.insert(block.fragmentIndex());
    }
    m_blockCount = m_document.blockCount();
    m_timer.start();
}

void SpellMarks::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    if (!held && !m_dirty.isEmpty())
        m_nextSlice.start();
}

void SpellMarks::changed(int position, int removed, int added)
{
    const QTextBlock first = m_document.findBlock(position);
    const QTextBlock last = m_document.findBlock(position + added);
    const bool sameParagraphs = m_document.blockCount() == m_blockCount;
    m_blockCount = m_document.blockCount();
    if (first.isValid() && first == last && sameParagraphs) {
        const int at = position - first.position();
        if (Underlines *underlines = Underlines::of(first))
            underlines->shift(at, removed, added);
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
    // A text just loaded brings ten thousand paragraphs with no entry yet,
    // and its formats drawn afresh go down them in order: each is found at
    // once, where looking through the list for each cost as much as drawing
    // them. Typing goes on in the paragraph found last.
    if (m_waitingBlocks.contains(block.fragmentIndex())) {
        for (const qsizetype at : {m_found, m_found + 1})
            if (at >= 0 && at < m_dirty.size() && m_dirty.at(at).block == block)
                return m_dirty[m_found = at];
        for (qsizetype at = m_dirty.size() - 1; at >= 0; --at)
            if (m_dirty.at(at).block == block)
                return m_dirty[m_found = at];
    }
    m_waitingBlocks.insert(block.fragmentIndex());
    m_dirty.append({block, from, to});
    m_found = m_dirty.size() - 1;
    return m_dirty.last();
}

void SpellMarks::checkNow()
{
    check(std::numeric_limits<qint64>::max());
}

void SpellMarks::checkLoaded()
{
    check(sliceMs);
}

void SpellMarks::checkParagraphAt(int position)
{
    const QTextBlock block = m_document.findBlock(position);
    if (block.isValid())
        mark(block);
}

void SpellMarks::check(qint64 budgetMs)
{
    m_timer.stop();
    m_nextSlice.stop();
    if (m_held)
        return;
    // A slice does not wait for the dictionary still loading: the check
    // goes on once it is there.
    if (budgetMs != std::numeric_limits<qint64>::max() && !m_checker.isReady()) {
        if (!m_awaitingDictionary) {
            m_awaitingDictionary = true;
            m_checker.whenReady(this, [this] {
                m_awaitingDictionary = false;
                check(sliceMs);
            });
        }
        return;
    }
    QElapsedTimer spent;
    spent.start();
    int lastNumber = -1;
    m_found = -1;
    while (!m_dirty.isEmpty() && spent.elapsed() < budgetMs) {
        const Dirty dirty = m_dirty.takeFirst();
        m_waitingBlocks.remove(dirty.block.fragmentIndex());
        const QTextBlock &block = dirty.block;
        // A block that went away with an edit reads as invalid.
        if (!block.isValid() || block.blockNumber() == lastNumber)
            continue;
        lastNumber = block.blockNumber();
        mark(block, dirty.from, dirty.to);
    }
    if (!m_dirty.isEmpty())
        m_nextSlice.start();
}

void SpellMarks::mark(const QTextBlock &block, int from, int to)
{
    const QString text = block.text();
    // The stretch widened to whole words: the underlines outside it stay.
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    while (from > 0 && !text.at(from - 1).isSpace())
        --from;
    while (to < text.size() && !text.at(to).isSpace())
        ++to;
    Underlines *underlines = Underlines::of(block);
    const QList<Underlines::Word> before = underlines ? underlines->words : QList<Underlines::Word>();
    QList<Underlines::Word> words;
    for (const Underlines::Word &word : before)
        if (word.end() <= from)
            words.append(word);
    if (m_enabled) {
        for (const SpellChecker::Word &word : m_checker.misspelt(text.mid(from, to - from)))
            words.append({from + int(word.start), int(word.length)});
    }
    for (const Underlines::Word &word : before)
        if (word.start >= to)
            words.append(word);
    if (words == before)
        return;
    // Underlines that went or came reach past the stretch only where an
    // edit left one straddling its edge.
    const auto widen = [&](const Underlines::Word &word) {
        if (word.end() > from && word.start < to) {
            from = std::min(from, word.start);
            to = std::max(to, word.end());
        }
    };
    std::for_each(before.begin(), before.end(), widen);
    std::for_each(words.begin(), words.end(), widen);
    if (!underlines) {
        underlines = new Underlines;
        QTextBlock(block).setUserData(underlines);
    }
    underlines->words = words;
    emit underlinesChanged(block, from, to);
}

bool SpellMarks::isMarked(int position) const
{
    const QTextBlock block = m_document.findBlock(position);
    const Underlines *underlines = Underlines::of(block);
    if (!block.isValid() || !underlines)
        return false;
    const int at = position - block.position();
    return std::any_of(underlines->words.begin(), underlines->words.end(),
                       [at](const Underlines::Word &w) { return at >= w.start && at < w.end(); });
}

void SpellMarks::paint(QPainter &painter, QTextBlock first, const QRectF &clip) const
{
    QAbstractTextDocumentLayout *layout = m_document.documentLayout();
    painter.save();
    // The text drawn before has every block in the clip laid out: one that
    // is not lies beyond it.
    for (QTextBlock block = first; block.isValid() && DocumentTextSystem::isLaidOut(block); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() >= clip.bottom())
            break;
        const Underlines *underlines = Underlines::of(block);
        if (!underlines || underlines->words.isEmpty() || rect.bottom() <= clip.top())
            continue;
        const QList<Underlines::Word> &words = underlines->words;
        const QTextLayout &lines = *block.layout();
        // Offsets past the paragraph's end belong to a split still waiting for its check.
        const int length = block.length() - 1;
        for (int i = firstLineReaching(lines, clip.top() - rect.top()); i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            if (rect.top() + line.y() >= clip.bottom())
                break;
            const int lineStart = line.textStart();
            const int lineEnd = std::min(lineStart + line.textLength(), length);
            auto word = std::lower_bound(words.begin(), words.end(), lineStart,
                                         [](const Underlines::Word &w, int at) { return w.end() <= at; });
            if (word == words.end() || word->start >= lineEnd)
                continue;
            // The wave's depth and place follow the line, whatever words it underlines.
            const QImage &tile = waveTile(std::clamp(std::floor(line.descent() - 1) / 2, 1.0, 2.0));
            const qreal top = rect.top() + line.y() + line.ascent() + 1;
            painter.setBrushOrigin(QPointF(0, top));
            for (; word != words.end() && word->start < lineEnd; ++word) {
                const int from = std::max(word->start, lineStart);
                const int to = std::min(word->end(), lineEnd);
                if (from >= to)
                    continue;
                const qreal left = rect.left() + line.cursorToX(from);
                painter.fillRect(QRectF(left, top, rect.left() + line.cursorToX(to) - left, tile.height()), QBrush(tile));
            }
        }
    }
    painter.restore();
}

} // namespace ink
