#include "editor/paragraph_reckoning.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// How many paragraphs of one kind are measured, and how many characters
// they hold together at most, spread over the kind's paragraphs.
constexpr qsizetype samplesOfKind = 12;
constexpr qsizetype charactersOfKind = 6'000;
constexpr qreal goldenStep = 0.6180339887498949;

// The format of the paragraph's first characters, which its lines take
// their height from; an empty paragraph's own.
QTextCharFormat firstCharacters(const QTextBlock &block, const QTextBlock::iterator &first)
{
    return first.atEnd() ? block.charFormat() : first.fragment().charFormat();
}

// What in the formats moves a paragraph's lines: its font, its spacing, its indents.
QString lookOf(const QTextBlockFormat &format, const QTextCharFormat &characters)
{
    return characters.font().key()
           + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8")
                 .arg(format.lineHeight())
                 .arg(format.lineHeightType())
                 .arg(format.leftMargin())
                 .arg(format.rightMargin())
                 .arg(format.textIndent())
                 .arg(format.indent())
                 .arg(format.nonBreakableLines())
                 .arg(characters.verticalAlignment());
}

} // namespace

void ParagraphReckoning::clear()
{
    m_kinds.clear();
    m_kindOfFormats.clear();
    m_kindOfLooks.clear();
}

qsizetype ParagraphReckoning::kindOf(const QTextBlock &block)
{
    const QTextBlock::iterator first = block.begin();
    const int characters = first.atEnd() ? block.charFormatIndex() : first.fragment().charFormatIndex();
    const quint64 formats = (quint64(quint32(block.blockFormatIndex())) << 32) | quint32(characters);
    if (const auto found = m_kindOfFormats.constFind(formats); found != m_kindOfFormats.constEnd())
        return *found;
    const QTextCharFormat format = firstCharacters(block, first);
    const QString look = lookOf(block.blockFormat(), format);
    auto kind = m_kindOfLooks.constFind(look);
    if (kind == m_kindOfLooks.constEnd()) {
        kind = m_kindOfLooks.insert(look, qsizetype(m_kinds.size()));
        m_kinds.push_back({});
    }
    m_kindOfFormats.insert(formats, *kind);
    return *kind;
}

void ParagraphReckoning::learn(const QTextDocument &text)
{
    clear();
    // The paragraphs of each kind that hold characters, else its empty ones.
    std::vector<std::vector<QTextBlock>> blocksOfKind;
    std::vector<std::vector<QTextBlock>> emptyOfKind;
    std::vector<qsizetype> charactersOfKinds;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const qsizetype kind = kindOf(block);
        if (kind >= qsizetype(blocksOfKind.size())) {
            blocksOfKind.resize(kind + 1);
            emptyOfKind.resize(kind + 1);
            charactersOfKinds.resize(kind + 1);
        }
        (block.length() > 1 ? blocksOfKind : emptyOfKind)[kind].push_back(block);
        charactersOfKinds[kind] += block.length() - 1;
    }
    for (qsizetype kind = 0; kind < qsizetype(blocksOfKind.size()); ++kind) {
        const std::vector<QTextBlock> &blocks = blocksOfKind[kind].empty() ? emptyOfKind[kind] : blocksOfKind[kind];
        const qsizetype count = qsizetype(blocks.size());
        // As many as hold the characters wanted, at the kind's length on average.
        const qsizetype average = std::max<qsizetype>(charactersOfKinds[kind] / count, 1);
        const qsizetype taken = std::clamp<qsizetype>(charactersOfKind / average, 1, std::min(samplesOfKind, count));
        // Spread over the kind's paragraphs at steps of the golden ratio, which
        // fall evenly and in step with no pattern the paragraphs repeat in.
        std::vector<QTextBlock> samples;
        std::vector<bool> taking(count);
        for (qsizetype i = 0; i < taken; ++i) {
            const qreal spread = std::fmod(0.5 + qreal(i) * goldenStep, 1.0);
            qsizetype at = std::min(qsizetype(spread * qreal(count)), count - 1);
            while (taking[at])
                at = (at + 1) % count;
            taking[at] = true;
            samples.push_back(blocks[at]);
        }
        learnKind(m_kinds[kind], samples);
    }
}

// The kind's lines are as tall as the samples' lines, and a paragraph's
// lines hold as many characters as the samples' full lines do, its last as
// many as their room holds. Samples of one line each tell how wide their
// characters stand; empty ones, their font.
void ParagraphReckoning::learnKind(Kind &kind, const std::vector<QTextBlock> &samples) const
{
    Measured sum;
    for (const QTextBlock &block : samples) {
        const Measured one = m_measure(block);
        sum.height += one.height;
        sum.lines += one.lines;
        sum.fullLines += one.fullLines;
        sum.fullCharacters += one.fullCharacters;
        sum.fullWidth += one.fullWidth;
        sum.characters += one.characters;
        sum.textWidth += one.textWidth;
        sum.lineWidth = std::max(sum.lineWidth, one.lineWidth);
    }
    kind.learned = true;
    kind.lineAdvance = sum.lines > 0 ? sum.height / sum.lines : 0;
    if (sum.fullLines > 0) {
        kind.charactersPerLine = qreal(sum.fullCharacters) / qreal(sum.fullLines);
        kind.charactersInRoom = sum.fullWidth > 0 ? sum.lineWidth * qreal(sum.fullCharacters) / sum.fullWidth
                                                  : kind.charactersPerLine;
        return;
    }
    if (sum.characters > 0 && sum.textWidth > 0) {
        kind.charactersPerLine = sum.lineWidth * qreal(sum.characters) / sum.textWidth;
    } else {
        const QTextBlock &first = samples.front();
        const qreal average = QFontMetricsF(firstCharacters(first, first.begin()).font()).averageCharWidth();
        kind.charactersPerLine = average > 0 ? sum.lineWidth / average : 0;
    }
    kind.charactersInRoom = kind.charactersPerLine;
}

qint64 ParagraphReckoning::reckoned(const QTextBlock &block)
{
    const qsizetype index = kindOf(block);
    Kind &kind = m_kinds[index];
    if (!kind.learned)
        learnKind(kind, {block});
    const qsizetype characters = block.length() - 1;
    // Full lines before a last one that holds the rest.
    const qreal beyond = qreal(characters) - kind.charactersInRoom;
    const qreal lines = beyond > 0 && kind.charactersPerLine > 0 ? 1 + std::ceil(beyond / kind.charactersPerLine) : 1;
    return qint64(lines * qreal(kind.lineAdvance));
}

} // namespace ink
