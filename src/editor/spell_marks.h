#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QTextBlock>
#include <QTimer>
#include <limits>

class QPainter;
class QRectF;
class QTextDocument;

namespace ink {

class SpellChecker;

// Underlines the misspelt words of a document as it is edited. Only the
// words around a change are checked, a moment later and never inside the
// edit, so typing does not wait for the dictionary. A long text is checked
// a slice at a time from the top, so the window answers in between; the
// slices wait for a dictionary still loading rather than the window.
//
// The underlines are kept beside each paragraph and drawn over its text by
// the view: the text, its formats and its layout are never touched. A
// paragraph's layout is redone whole when its formats change, and Qt's
// layout then redoes the paragraph after it too, so underlines kept in the
// layout cost two paragraphs laid out and drawn afresh for each key typed
// before one of them, and a check that finds a new one lays its paragraph
// out again. Kept here, an edit moves the underlines after it with their
// words, and a check only has the lines of the words it looked at drawn again.
class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(QTextDocument &document, SpellChecker &checker, QObject *parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Checks the changed paragraphs now rather than after the pause.
    void checkNow();
    // Checks a text just loaded now rather than after the pause, a slice of
    // it, the rest in turns of their own: there is no typing to wait for.
    void checkLoaded();
    // Checks the paragraph holding this offset now, leaving the rest to their turn.
    void checkParagraphAt(int position);
    // Checks every paragraph again (after a word was added to the dictionary).
    void recheckAll();
    // While held, the changes wait unchecked; let go, they are checked in turns.
    void setHeld(bool held);
    // Whether the word at this offset is underlined.
    bool isMarked(int position) const;
    // Draws the underlines of the paragraphs from `first` on that reach
    // into `clip`, in the layout's coordinates.
    void paint(QPainter &painter, QTextBlock first, const QRectF &clip) const;

    static constexpr int pauseMs = 150;
    static constexpr int sliceMs = 8;

signals:
    // The paragraph's underlines from `from` to `to` (offsets in it)
    // changed: the lines that show that stretch want drawing again.
    void underlinesChanged(const QTextBlock &block, int from, int to);

private:
    // A paragraph waiting for its check, and the stretch of it that changed
    // (offsets in the paragraph; all of it for a paragraph not checked yet).
    struct Dirty {
        static constexpr int whole = std::numeric_limits<int>::max();
        QTextBlock block;
        int from = 0;
        int to = whole;
    };
    class Underlines;

    void changed(int position, int removed, int added);
    // The block's entry among those waiting, added with the stretch given
    // when it has none.
    Dirty &waiting(const QTextBlock &block, int from, int to);
    void check(qint64 budgetMs);
    // Checks the words of the block's stretch from `from` to `to`, and
    // says whose underlines changed, if any did.
    void mark(const QTextBlock &block, int from = 0, int to = Dirty::whole);

    QTextDocument &m_document;
    SpellChecker &m_checker;
    QTimer m_timer;
    QTimer m_nextSlice;
    QList<Dirty> m_dirty;
    // The blocks with an entry among those waiting (by fragment), and the
    // entry found last.
    QSet<int> m_waitingBlocks;
    qsizetype m_found = -1;
    int m_blockCount = 0;
    bool m_enabled = true;
    bool m_awaitingDictionary = false;
    bool m_held = false;
};

} // namespace ink
