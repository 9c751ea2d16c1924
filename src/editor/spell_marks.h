#pragma once

#include <QList>
#include <QObject>
#include <QTextBlock>
#include <QTimer>

class QTextDocument;

namespace ink {

class SpellChecker;

// Underlines the misspelt words of a document as it is edited. Only the
// paragraphs that changed are checked, a moment later and never inside the
// edit, so typing does not wait for the dictionary. The underlines live in
// the layout: the text and its formats are never touched. A long text is
// checked a slice at a time from the top, so the window answers in between.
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
    void changed(int position, int removed, int added);
    void check(qint64 budgetMs);
    // Whether the block's underlines changed.
    bool mark(const QTextBlock &block);
    // Lays the text from `from` to `to` out again with its new underlines.
    void relayout(int from, int to);

    QTextDocument &m_document;
    SpellChecker &m_checker;
    QTimer m_timer;
    QTimer m_nextSlice;
    QList<QTextBlock> m_dirty;
    bool m_enabled = true;
    bool m_marking = false;
};

} // namespace ink
