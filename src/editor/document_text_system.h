#pragma once

#include "editor/rich_text_document.h"
#include "editor/scene_text_layout.h"
#include "editor/text_system.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <chrono>
#include <memory>
#include <optional>

namespace ink {

// The text system over a QTextDocument: the keys live in the document's
// formats as RichTextDocument maps them, layout is the document's own.
class DocumentTextSystem final : public TextSystem
{
public:
    DocumentTextSystem();

    QTextDocument &document() { return m_document; }
    const QTextDocument &document() const { return m_document; }

    // While one lives, changes to the text are not laid out; when it goes,
    // the whole text is laid out afresh, each paragraph where it is looked at.
    class FreshLayout
    {
    public:
        explicit FreshLayout(DocumentTextSystem &text);
        ~FreshLayout();
        FreshLayout(const FreshLayout &) = delete;
        FreshLayout &operator=(const FreshLayout &) = delete;

    private:
        friend class DocumentTextSystem;
        DocumentTextSystem &m_text;
        FreshLayout *m_outer;
        // The page given back when it goes: a width set meanwhile waits here.
        QSizeF m_page;
    };

    qsizetype length() const override;
    QString string() const override;
    AttributedText attributedText() const override;
    TextAttributes attributesAt(qsizetype offset) const override;
    QList<AttributedText::Run> runs(Range range) const override;
    Range paragraphRange(Range range) const override;
    void setAttributes(Range range, const TextAttributes &attributes) override;
    void addAttributes(Range range, const TextAttributes &attributes) override;
    void removeAttribute(Range range, RichKey key) override;
    // Calls `change` on the attributes over the range; paragraph keys follow
    // those the change gives each paragraph's first character in the range.
    void updateAttributes(Range range, const std::function<void(TextAttributes &)> &change);
    // The empty paragraph after a final line feed has no character to carry
    // keys; the view still draws it in some. These become its keys.
    void setTrailingParagraphKeys(const TextAttributes &keys);
    // The character at an offset; a paragraph break reads as a line feed,
    // the break between two pieces of one paragraph as its space.
    QChar characterAt(qsizetype offset) const;
    // Where a move by words from `offset` ends, the way the document's own
    // moves go inside a paragraph, where the break between two pieces is the
    // space it stands for: the move goes on over it as over any space.
    qsizetype wordMove(qsizetype offset, bool forward);
    // The insertion point before the character at `offset`: one unit wide,
    // as tall as its line.
    QRectF caretRect(qsizetype offset);
    void replace(Range range, const AttributedText &with) override;
    void setContents(const AttributedText &text) override;
    // Begins to replace the contents as setContents does, a slice at a
    // time: a long text would hold the window while it goes in. They land
    // with the caret at `caret` (or their end, if shorter); without one,
    // with the selection as it was, as far as they reach.
    void beginContents(const AttributedText &text, std::optional<qsizetype> caret = std::nullopt);
    // Puts in more of the contents begun, for about `budget`; true once they
    // are all in, reported as one change. Until then the document holds the
    // first part of them: none of it is the writer's.
    bool putIn(std::chrono::nanoseconds budget);
    bool isPuttingIn() const { return m_coming != nullptr; }
    // The contents being put in; only while they are.
    const AttributedText &comingContents() const { return m_coming->text(); }
    void beginEditing() override;
    void endEditing() override;

    void setContainerWidth(qreal width) override;
    QRectF usedRect() override;
    QRectF lineFragmentRect(qsizetype offset) override;
    QRectF extraLineFragmentRect() override;
    QRectF boundingRect(Range range) override;

    Range selectedRange() const override { return m_selection; }
    // The look of new text with these keys; without it, new text carries
    // only its keys until it is redisplayed.
    std::function<QTextCharFormat(const TextAttributes &)> displayFormat;
    // The look of a paragraph whose first run has these keys; with both
    // looks, text set as the contents is in them already.
    std::function<QTextBlockFormat(const TextAttributes &)> displayBlockFormat;
    // Told first of every new selection, so a view can show it.
    std::function<void(Range)> selectionMirror;
    // While contents go in, the selection stays as it was: the view's caret
    // follows the old text out and the new one in, none of it the writer's.
    // The view is shown the selection again once they are all in.
    void setSelectedRange(Range range) override;
    TextAttributes typingAttributes() const override { return m_typing; }
    void setTypingAttributes(const TextAttributes &attributes) override { m_typing = attributes; }

    bool shouldChangeText(Range range, const std::optional<QString> &replacement) override;
    void didChangeText() override;
    // A text going in is none of the writer's: no step of it is undone.
    bool canUndo() const override { return !isPuttingIn() && m_document.isUndoAvailable(); }
    bool canRedo() const override { return !isPuttingIn() && m_document.isRedoAvailable(); }
    void undo() override;
    void redo() override;

    // A paragraph held in pieces reads as one when each piece ends where a
    // line of the whole paragraph would end. Any change of the text, its
    // formats or the width moves those line ends: the breaks between pieces
    // follow them here, from the top, as far as `budget` allows, and a piece
    // an edit left short joins its neighbour.
    // Whether there is more to do: no break moves inside a change. None is
    // moved while there are undone steps to redo: undone text keeps its breaks.
    bool placeJoins(std::chrono::milliseconds budget);
    bool hasJoinsToPlace() const { return m_joinsToPlace || m_document.textWidth() != m_joinsWidth; }

    // The document's layout: each paragraph laid out where something looks
    // at it, the rest standing at a reckoned height.
    SceneTextLayout &layout() const { return *m_layout; }
    // Whether the paragraph has its lines at the page's width.
    static bool isLaidOut(const QTextBlock &block);

private:
    Range clamped(Range range) const;
    // What a change of the text or its formats is made with: the writer's
    // change under way, or a cursor of its own.
    QTextCursor changeCursor();
    void keepShaped(const QTextBlock &block);
    void report(const Edit &edit);
    void undoOrRedo(bool undo);
    void markJoins(Range range, qsizetype lengthChange);
    std::optional<int> wholeLineEnd(const QTextBlock &piece);

    QTextDocument m_document;
    SceneTextLayout *m_layout;
    FreshLayout *m_fresh = nullptr;
    std::unique_ptr<RichTextDocument::Loading> m_coming;
    bool m_emptying = false; // the old contents going, as the new ones begin
    qsizetype m_lengthBeforeLoading = 0;
    QTextCursor m_changeCursor;
    bool m_changing = false;
    int m_notifying = 0;
    // Where contiguous typing would go on, joining the undo step before it.
    std::optional<qsizetype> m_typingEnd;
    std::optional<qsizetype> m_expectedTypingEnd;
    int m_batchDepth = 0;
    int m_shapedBlock = -1;
    // The text whose breaks between pieces may be out of place; breaks
    // after it stay where they were unless one inside it moved.
    std::optional<Range> m_joinsToPlace;
    qreal m_joinsWidth = -1;
    std::optional<Edit> m_pending;
    Range m_selection;
    std::optional<qsizetype> m_landingCaret; // where the caret lands once the contents going in are all in
    TextAttributes m_typing;
};

} // namespace ink
