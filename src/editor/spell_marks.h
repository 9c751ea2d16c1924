#pragma once

#include <QList>
#include <QObject>
#include <QTextBlock>
#include <QTimer>
#include <limits>

class QTextDocument;

namespace ink {

class SpellChecker;

// Underlines the misspelt words of a document as it is edited. Only the
// words around a change are checked, a moment later and never inside the
// edit, so typing does not wait for the dictionary. The underlines live in
// the layout: the text and its formats are never touched. A long text is
// checked a slice at a time from the top, so the window answers in between.
//
// A paragraph is laid out whole each time its underlines change, and a
// manuscript pasted without line breaks is one paragraph of hundreds of
// thousands of words: the underlines move with an edit inside the edit,
// while the paragraph is laid out for it anyway, and a check lays it out
// again only when an underline near the change came or went.
class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(QTextDocument &document, SpellChecker &checker, QObject *parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Checks the changed paragraphs now rather than after the pause.
    void checkNow();
    // Checks the paragraph holding this offset now, leaving the rest to their turn.
    void checkParagraphAt(int position);
    // Checks every paragraph again (after a word was added to the dictionary).
    void recheckAll();
    // Whether the word at this offset is underlined.
    bool isMarked(int position) const;

    static constexpr int pauseMs = 150;
    static constexpr int sliceMs = 8;

private:
    // A paragraph waiting for its check, and the stretch of it that changed
    // (offsets in the paragraph; all of it for a paragraph not checked yet).
    struct Dirty {
        static constexpr int whole = std::numeric_limits<int>::max();
        QTextBlock block;
        int from = 0;
        int to = whole;
    };

    void changed(int position, int removed, int added);
    // The block's entry among those waiting, added with the stretch given
    // when it has none.
    Dirty &waiting(const QTextBlock &block, int from, int to);
    void check(qint64 budgetMs);
    // Whether the block's underlines changed, checking the words of its
    // stretch from `from` to `to`.
    bool mark(const QTextBlock &block, int from = 0, int to = Dirty::whole);
    // Lays the text from `from` to `to` out again with its new underlines.
    void relayout(int from, int to);

    QTextDocument &m_document;
    SpellChecker &m_checker;
    QTimer m_timer;
    QTimer m_nextSlice;
    QList<Dirty> m_dirty;
    int m_blockCount = 0;
    bool m_enabled = true;
    bool m_marking = false;
};

} // namespace ink
