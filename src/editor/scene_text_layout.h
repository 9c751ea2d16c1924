#pragma once

#include "editor/height_sums.h"
#include "editor/paragraph_reckoning.h"

#include <QAbstractTextDocumentLayout>
#include <QRectF>
#include <QTextBlock>
#include <vector>

namespace ink {

// The layout of a scene's text. Qt's own document layout goes down the text
// from its top, so a paragraph is placed only once all before it are laid
// out: the end of a million words waited seconds for them, and text kept
// from that layout to save the wait had no room on the page, which misled
// every reader of the page's geometry. Here a paragraph is laid out when
// something looks at it (draws it, hits it, asks for its place) and until
// then stands at a height reckoned from paragraphs of its kind measured: the
// page has its whole height from the start, and a paragraph anywhere is laid
// out without those before it. A paragraph's lines are laid out as Qt's
// layout lays them out, to the pixel.
class SceneTextLayout final : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit SceneTextLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Whether the paragraph has its lines at the page's width.
    bool isLaidOut(const QTextBlock &block) const;
    // Whether every paragraph has.
    bool isAllLaidOut() const;
    // The first paragraph that reaches below `y`, laid out or not; the last below the text.
    QTextBlock blockAt(qreal y) const;
    // Where the paragraph starts, laid out or reckoned.
    qreal blockTop(const QTextBlock &block) const;
    // Lays out the paragraphs that show between `top` and `bottom`.
    void layOut(qreal top, qreal bottom) const;

    // Text shorter than this is laid out whole at once; a longer one where it
    // is looked at.
    static constexpr qsizetype laidOutWhole = 20'000;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Row
    {
        qint64 margin = 0; // the room above the paragraph
        qint64 height = 0; // its lines, or its reckoned height
        bool laidOut = false;
    };

    bool hasPage() const;
    // Every paragraph anew: at another width, or once the whole text changed.
    void rebuild() const;
    void rebuildIfStale() const;
    void sumRows() const;
    void measurePage() const;
    qint64 marginAbove(const QTextBlock &block) const;
    qint64 lineHeightOf(const QTextBlock &block, qsizetype row) const;
    // The paragraph's lines, laid out for the reckoning and left as they were.
    ParagraphReckoning::Measured measured(const QTextBlock &block) const;
    // Lays the paragraph out now; whether its height changed.
    bool layOutRow(const QTextBlock &block) const;
    qint64 layOutLines(const QTextBlock &block) const;
    void setHeight(qsizetype row, qint64 height) const;
    qint64 top(qsizetype row) const;
    // Puts every laid-out paragraph from `m_placedFrom` on where it stands now.
    void place() const;
    void placeRows(qsizetype from, qsizetype until) const;
    QRectF rectOf(const QTextBlock &block) const;
    // Laid out, and in place: the paragraph at `y` (text coordinates, 1/64 px).
    QTextBlock laidOutBlockAt(qint64 y) const;
    void drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip) const;
    // Heights found lazily, outside an edit, are told in the next turn.
    void tellMovedBelow(qint64 y) const;

    mutable std::vector<Row> m_rows;
    mutable HeightSums m_sums;
    mutable bool m_stale = true;
    mutable qsizetype m_laidOut = 0;
    mutable qsizetype m_placedFrom = 0;
    // The page: its width, the text's edges, the room above and below it.
    mutable qreal m_width = -1;
    mutable qint64 m_left = 0;
    mutable qint64 m_right = 0;
    mutable qint64 m_above = 0;
    mutable qint64 m_below = 0;
    mutable ParagraphReckoning m_reckoning;
    mutable qint64 m_movedFrom = -1;
};

} // namespace ink
