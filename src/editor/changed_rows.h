#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <optional>

class QTextBlock;
class QTextDocument;

namespace ink {

// The rows of a document's drawing that an edit changed. The document's own
// layout asks for all of the text to be drawn again after every change, and
// with it all of the page beneath the text and over it: each key repainted
// every line in view. An edit inside one paragraph changes only the lines
// whose text, place or look it touched (the line it is on, a word that wraps
// onto the next one or back), and what lies below the paragraph only when
// the paragraph's height changed. Those rows are told apart from the lines
// the paragraph had before the edit, kept as the document announces it, and
// the lines it has once laid out again.
class ChangedRows : public QObject
{
public:
    explicit ChangedRows(QTextDocument &document, QObject *parent = nullptr);

    // What to draw again where the layout, having laid out a change, asks
    // for `asked`: the rows the change reached when it stayed inside one
    // paragraph laid out before it, else `asked`.
    QRectF narrowed(const QRectF &asked);

    // The rows of the lines of a laid-out paragraph that show its text from
    // `from` to `to` (offsets in it), in the document's coordinates, as wide
    // as `width`.
    static QRectF rowsShowing(const QTextBlock &block, int from, int to, qreal width);

private:
    struct Line
    {
        int start = 0;
        int length = 0;
        QRectF rect;
        qreal ascent = 0;
        qreal textWidth = 0;
        bool looksLike(const Line &other) const;
    };
    // The paragraph an edit is inside, as it was laid out before it.
    struct Before
    {
        int block = 0;
        int from = 0;
        int removed = 0;
        int added = 0;
        QPointF position;
        QList<Line> lines;
        std::optional<qreal> nextTop;
    };

    void remember(int position, int removed, int added);
    static QList<Line> linesOf(const QTextBlock &block);
    static std::optional<qreal> topOfNext(const QTextBlock &block);

    QTextDocument &m_document;
    int m_blockCount = 0;
    std::optional<Before> m_before;
};

} // namespace ink
