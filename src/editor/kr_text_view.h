#pragma once

#include "editor/text_system.h"
#include "editor/text_view_port.h"

#include <QPointer>
#include <QTextEdit>
#include <optional>

class QMenu;
class QTextBlock;
class QScrollArea;

namespace ink {

class EdgeScroll;
class EditorHandle;
class SceneTextLayout;
class SpellMarks;

// The text view of a scene editor: QTextEdit's caret, selection, mouse and
// keyboard movement over the handle's document, with every change of the
// text taken over so that it passes the handle's rules. It draws the list
// markers and quote bars, and a placeholder while the scene is empty. It
// has no scroll bars of its own: it is as tall as its text and the page
// around it scrolls (a text taller than a widget can be is scrolled in the
// view, as far as the page says: see SceneTextEditor).
class KRTextView final : public QTextEdit, public TextViewPort
{
    Q_OBJECT
public:
    using Range = TextSystem::Range;

    explicit KRTextView(EditorHandle &handle, QWidget *parent = nullptr);
    ~KRTextView() override;

    EditorHandle *handle() const;
    // Continuous spell checking: misspelt words are underlined as they are typed.
    SpellMarks &spelling() const { return *m_spelling; }

    // The one road of the writer's changes to the text: the handle may
    // refuse; otherwise the range (the selection without one) becomes
    // `text` in the typing attributes and the caret goes after it.
    bool insertText(const QString &text, std::optional<Range> range = std::nullopt);

    // The context menu for a point of the view: spelling first, then editing.
    QMenu *contextMenuAt(const QPoint &at);

    // The number a numbered item shows: one more than the numbered items
    // right above it.
    static int listNumber(const QTextBlock &block);

    // Drawing of the list markers and quote bars.
    void setMarkerStyle(qreal baseSize, const QColor &ink);
    void setQuoteBarColor(const QColor &color);

public slots:
    // The Edit menu's commands reach these by name: each goes through the
    // handle like the keys do, never around it.
    void undo();
    void redo();
    void cut();

public:
    // TextViewPort
    bool isInWindow() const override;
    void makeFirstResponder() override;
    QPointF textContainerOrigin() const override { return {0, 0}; }
    void setInsertionPointColor(const QColor &color) override;
    void setPlaceholder(const QString &text, const QFont &font, const QColor &color, qreal lineHeight) override;
    void requestRedisplay() override;
    qreal boundsWidth() const override;
    std::optional<Page> page() const override;
    QRectF mapRectToPage(const QRectF &rect) const override;
    void scrollPageTo(qreal y) override;
    void settlePage() override;
    void followCaret() override;
    QRectF mapRectToWindow(const QRectF &rect) const override;
    QRectF boundsInWindow() const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void repaintChangedRowsOnly();
    // Whether any of `rows` (in the document's coordinates) shows on the page around the view.
    bool inSightOfPage(const QRectF &rows) const;
    bool editingKey(QKeyEvent *event);
    bool movementKey(QKeyEvent *event);
    // Moves the caret as the key asks; false where it went on into another
    // scene, whose editor keeps it in view.
    bool moveCaret(QKeyEvent *event);
    bool claimsShortcut(QKeyEvent *event) const;
    void deleteBy(int movement);
    bool movePage(int direction, bool select);
    qreal lineTop(const QTextCursor &cursor) const;
    bool caretToSceneAt(QPoint onPage, int direction);
    int positionAt(QPoint point) const;
    SceneTextLayout &textLayout() const;
    void syncSelectionFromView();
    Range viewSelection() const;
    QScrollArea *pageArea() const;
    void pageChanged();
    void stopFollowingCaret();
    void watchPage();
    void pageScrolled();
    void paintQuoteBars(QPainter &painter, const QRect &clip);
    void paintListMarkers(QPainter &painter, const QTextBlock &first, const QRect &clip);
    void paintPlaceholder(QPainter &painter);
    void addSpellingItems(QMenu *menu, const QPoint &at);
    void dragSelectionTo(QPointF at, QPointF global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    QPointer<EditorHandle> m_handle;
    SpellMarks *m_spelling;
    EdgeScroll *m_edgeScroll;
    QMetaObject::Connection m_rowsRepaint;
    QString m_placeholder;
    QFont m_placeholderFont;
    QColor m_placeholderColor;
    qreal m_placeholderLineHeight = 1;
    qreal m_baseSize = 19;
    QColor m_ink = Qt::black;
    QColor m_quoteBar = Qt::gray;
    bool m_followCaret = false;
    // Where the last page key aimed, below the top of the line it left the
    // caret on, while the caret stays there.
    struct PageAim
    {
        int position = 0;
        qreal below = 0;
    };
    std::optional<PageAim> m_pageAim;
};

} // namespace ink
