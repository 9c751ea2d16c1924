#pragma once

#include <QHash>
#include <QString>
#include <QTextBlock>
#include <functional>
#include <utility>
#include <vector>

namespace ink {

// What a paragraph not laid out yet is reckoned to stand at. Paragraphs of
// one kind (one font, line spacing and indents: a body paragraph, a heading,
// a list item, a quote) have lines of one height holding about as many
// characters; those of another kind have not. Each kind is learned from a
// few of its own paragraphs measured across the whole text, so that a text
// whose first pages are unlike the rest, or whose headings stand taller than
// its lines, is reckoned about as tall as it is.
class ParagraphReckoning
{
public:
    // A paragraph laid out at the page's width, in 64ths of a pixel.
    struct Measured
    {
        qint64 height = 0;
        qsizetype lines = 0;
        // The lines before the last, which are full: the characters they hold
        // and how wide those stand.
        qsizetype fullLines = 0;
        qsizetype fullCharacters = 0;
        qreal fullWidth = 0;
        // All its characters, how wide they stand, and the width a line has.
        qsizetype characters = 0;
        qreal textWidth = 0;
        qreal lineWidth = 0;
    };
    // Lays the paragraph out to measure it, and leaves it as it was.
    using Measure = std::function<Measured(const QTextBlock &)>;

    explicit ParagraphReckoning(Measure measure) : m_measure(std::move(measure)) {}

    // Forgets every kind: a new text, or a new width.
    void clear();
    // Learns every kind the text holds from paragraphs spread over it.
    void learn(const QTextDocument &text);
    // The paragraph's height, as its kind's paragraphs measured show it; a
    // kind not met before is learned from the paragraph itself.
    qint64 reckoned(const QTextBlock &block);

private:
    struct Kind
    {
        qint64 lineAdvance = 0;
        // What a full line holds, and what the last one can hold: a full line
        // breaks before a word that does not fit, and leaves room it could
        // not fill.
        qreal charactersPerLine = 0;
        qreal charactersInRoom = 0;
        bool learned = false;
    };

    qsizetype kindOf(const QTextBlock &block);
    void learnKind(Kind &kind, const std::vector<QTextBlock> &samples) const;

    Measure m_measure;
    std::vector<Kind> m_kinds;
    // The kind of a block format and the format of its first characters,
    // and of what those formats set that moves lines.
    QHash<quint64, qsizetype> m_kindOfFormats;
    QHash<QString, qsizetype> m_kindOfLooks;
};

} // namespace ink
