#include "editor/kr_text_view.h"

#include "editor/changed_rows.h"
#include "editor/document_text_system.h"
#include "editor/edge_scroll.h"
#include "editor/editor_handle.h"
#include "editor/guided_page.h"
#include "model/rich_text.h"
#include "editor/rich_text_document.h"
#include "editor/spell_checker.h"
#include "editor/spell_marks.h"
#include "editor/tall_page.h"
#include "editor/typed_key.h"
#include "store/store.h"
#include "theme/tall_column.h"
#include "editor/write_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace ink {

namespace {

bool isListKind(const QString &kind)
{
    return kind == QLatin1String("ul") || kind == QLatin1String("ol");
}

TextAttributes keysOf(const QTextBlock &block)
{
    return RichTextDocument::paragraphAttributes(block.blockFormat());
}

// The lines of a block as the page lays them out: with the block's line
// spacing, as the caret and the selection use them.
QList<QRectF> lineRects(const QTextBlock &block, const QRectF &blockRect)
{
    QList<QRectF> lines;
    const QTextLayout *layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const qreal factor = format.lineHeightType() == QTextBlockFormat::ProportionalHeight
                             ? format.lineHeight() / 100.0
                             : 1.0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append(QRectF(0, blockRect.top() + line.y(), blockRect.width(), line.height() * factor));
    }
    return lines;
}

} // namespace

KRTextView::KRTextView(EditorHandle &handle, QWidget *parent)
    : QTextEdit(parent), m_handle(&handle)
{
    setDocument(&handle.storage().document());
    repaintChangedRowsOnly();
    m_spelling = new SpellMarks(handle.storage().document(), SpellChecker::shared(), this);
    // The underlines are drawn over the text: new ones only want the lines
    // they are on drawn again, never laid out. A paragraph the layout has
    // not reached is not on screen yet.
    connect(m_spelling, &SpellMarks::underlinesChanged, this, [this](const QTextBlock &block, int from, int to) {
        if (!DocumentTextSystem::isLaidOut(block))
            return;
        const QRectF rows = ChangedRows::rowsShowing(block, from, to, viewport()->width());
        viewport()->update(rows.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value()).toAlignedRect());
    });
    // A long text goes in a slice at each turn; a check of its first part in
    // each of those turns would have it take three times as long to go in.
    const auto holdSpellingWhileTextGoesIn = [this] { m_spelling->setHeld(WriteController::shared().loadingText()); };
    connect(&WriteController::shared(), &WriteController::loadingTextChanged, this, holdSpellingWhileTextGoesIn);
    holdSpellingWhileTextGoesIn();
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Until the view is placed, its width is a default one: text laid out in a
    // column a word wide is many times taller than on the page, and a long
    // paragraph grows taller than the document's layout can reckon with. The
    // text waits without a page for the view's first real width.
    document()->setPageSize(QSizeF(0, 0));
    setAcceptRichText(false);
    setTabChangesFocus(false);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setAutoFillBackground(false);
    setObjectName(QStringLiteral("sceneTextView"));
    // The text runs to the view's edges: the keyboard's ring goes round it in
    // the page's margin, under the counter dock and its bubble.
    setProperty("focusRingMargin", 8);
    handle.setTextView(this);
    m_edgeScroll = new EdgeScroll([this] { return pageArea(); },
                                  [this](QPoint global) {
                                      dragSelectionTo(viewport()->mapFromGlobal(global), global, Qt::LeftButton,
                                                      QGuiApplication::keyboardModifiers());
                                  },
                                  this);

    // A text laid out afresh, or grown past what is laid out whole at once.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &KRTextView::watchPage);
    connect(this, &QTextEdit::cursorPositionChanged, this, &KRTextView::syncSelectionFromView);
    connect(this, &QTextEdit::selectionChanged, this, &KRTextView::syncSelectionFromView);
    handle.storage().selectionMirror = [this](Range range) {
        if (viewSelection() == range)
            return;
        // Each placing of the cursor looks up its line: a caret is placed once.
        QTextCursor cursor = textCursor();
        cursor.setPosition(int(range.start));
        if (range.length > 0)
            cursor.setPosition(int(range.end()), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    };
}

// The document's layout asks QTextEdit's text control to draw the whole
// text again after each change; the control hears it through a connection of
// its own, which this one takes the place of. Where that connection is not
// found, the whole text is still drawn again as before.
void KRTextView::repaintChangedRowsOnly()
{
    QObject *control = nullptr;
    for (QObject *child : children()) {
        if (child->inherits("QWidgetTextControl"))
            control = child;
    }
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (!control || !disconnect(layout, SIGNAL(update(QRectF)), control, nullptr))
        return;
    auto *rows = new ChangedRows(*document(), this);
    const auto repaint = [this, control, rows](const QRectF &asked) {
        const QRectF narrowed = rows->narrowed(asked);
        if (inSightOfPage(narrowed))
            QMetaObject::invokeMethod(control, "updateRequest", Qt::DirectConnection, Q_ARG(QRectF, narrowed));
    };
    m_rowsRepaint = connect(layout, &QAbstractTextDocumentLayout::update, control, repaint);
}

// Rows out of the page's sight are drawn as they come into it: whatever
// brings them there (the page scrolled, a scene above grown or shrunk, the
// text scrolled in a tall editor) draws what it brings. The text of an
// editor made a page below the one shown, laid out as it goes in, would
// otherwise have the window drawn again for nothing.
bool KRTextView::inSightOfPage(const QRectF &rows) const
{
    const QScrollArea *area = pageArea();
    if (!area)
        return true;
    // An invalid rectangle asks for the whole text.
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF asked = rows.isValid() ? rows.translated(-scrolled) : QRectF(viewport()->rect());
    const QRect shown(viewport()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    return asked.intersects(QRectF(shown & viewport()->rect()));
}

EditorHandle *KRTextView::handle() const
{
    return m_handle;
}

KRTextView::~KRTextView()
{
    // The document outlives the view, and its text control goes only once the view has.
    disconnect(m_rowsRepaint);
    if (!m_handle)
        return;
    m_handle->storage().selectionMirror = nullptr;
    m_handle->setTextView(nullptr);
}

KRTextView::Range KRTextView::viewSelection() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void KRTextView::syncSelectionFromView()
{
    if (m_handle)
        m_handle->storage().setSelectedRange(viewSelection());
}

bool KRTextView::insertText(const QString &text, std::optional<Range> range)
{
    if (!m_handle)
        return false;
    DocumentTextSystem &storage = m_handle->storage();
    const Range at = range.value_or(storage.selectedRange());
    if (!storage.shouldChangeText(at, text))
        return false;
    storage.replace(at, AttributedText(text, storage.typingAttributes()));
    storage.setSelectedRange({at.start + text.size(), 0});
    storage.didChangeText();
    return true;
}

void KRTextView::setMarkerStyle(qreal baseSize, const QColor &ink)
{
    m_baseSize = baseSize;
    m_ink = ink;
    viewport()->update();
}

void KRTextView::setQuoteBarColor(const QColor &color)
{
    if (m_quoteBar == color)
        return;
    m_quoteBar = color;
    viewport()->update();
}

// ---- Keys

bool KRTextView::claimsShortcut(QKeyEvent *event) const
{
    static const QList<QKeySequence::StandardKey> editing = {
        QKeySequence::Undo,  QKeySequence::Redo,      QKeySequence::Cut,
        QKeySequence::Copy,  QKeySequence::Paste,     QKeySequence::SelectAll,
        QKeySequence::Delete, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
    };
    for (QKeySequence::StandardKey key : editing) {
        if (event->matches(key))
            return true;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End:
        // Ctrl+Alt and Alt with the arrows move between scenes.
        return !(mods & Qt::AltModifier);
    case Qt::Key_PageUp: case Qt::Key_PageDown:
        return mods == Qt::NoModifier;
    case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
        return !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    default: break;
    }
    // Typing; every other chord belongs to the menus (Ctrl+K splits the
    // scene, Ctrl+U underlines, Alt+F opens the File menu).
    return !typedText(*event).isEmpty();
}

bool KRTextView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        key->setAccepted(claimsShortcut(key));
        return true;
    }
    return QTextEdit::event(event);
}

void KRTextView::deleteBy(int movement)
{
    DocumentTextSystem &storage = m_handle->storage();
    const Range selection = storage.selectedRange();
    if (selection.length > 0) {
        insertText(QString(), selection);
        return;
    }
    qsizetype to = selection.start;
    if (movement == QTextCursor::PreviousWord || movement == QTextCursor::NextWord) {
        to = storage.wordMove(selection.start, movement == QTextCursor::NextWord);
    } else {
        QTextCursor cursor(document());
        cursor.setPosition(int(selection.start));
        cursor.movePosition(QTextCursor::MoveOperation(movement));
        to = cursor.position();
    }
    if (to != selection.start)
        insertText(QString(), Range{std::min(to, selection.start), std::abs(to - selection.start)});
}

bool KRTextView::editingKey(QKeyEvent *event)
{
    if (!m_handle)
        return false;
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteBy(QTextCursor::PreviousWord);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteBy(QTextCursor::NextWord);
    } else if (event->matches(QKeySequence::Delete)) {
        deleteBy(QTextCursor::NextCharacter);
    } else {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool chord = mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
        switch (event->key()) {
        case Qt::Key_Backspace:
            if (chord)
                return false;
            deleteBy(QTextCursor::PreviousCharacter);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (chord)
                return false;
            insertText(QStringLiteral("\n"));
            return true;
        case Qt::Key_Tab:
            if (chord)
                return false;
            if (!m_handle->inList())
                insertText(QStringLiteral("\t"));
            return true;
        case Qt::Key_Backtab:
            m_handle->outdent();
            m_handle->updateFormatState();
            return true;
        case Qt::Key_Escape:
            WriteController::shared().escape();
            return true;
        default:
            break;
        }
        const QString text = typedText(*event);
        if (text.isEmpty())
            return false;
        insertText(text);
    }
    return true;
}

bool KRTextView::movementKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down
        && key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    // Whether or not the caret moved, the page comes to it, as it would
    // after any key: Ctrl+End at the end brings the end back into view.
    if (moveCaret(event) && m_handle)
        m_handle->caretKeyed();
    return true;
}

bool KRTextView::moveCaret(QKeyEvent *event)
{
    const int key = event->key();
    const Range selection = m_handle ? m_handle->storage().selectedRange() : Range{};
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_handle && plain && selection.length == 0) {
        const qsizetype length = m_handle->storage().length();
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        const bool backward = key == Qt::Key_Left || key == Qt::Key_Up;
        // At either end of the text the arrows walk on into the next scene.
        if (((forward && selection.start >= length) || (backward && selection.start == 0))
            && WriteController::shared().jump(m_handle->sceneID(), forward ? 1 : -1))
            return false;
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // On the first or last line, up and down go to the text's ends.
            const int before = textCursor().position();
            QTextEdit::keyPressEvent(event);
            if (textCursor().position() == before)
                moveCursor(key == Qt::Key_Up ? QTextCursor::Start : QTextCursor::End);
            return true;
        }
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && pageArea())
        return movePage(key == Qt::Key_PageDown ? 1 : -1, event->modifiers() & Qt::ShiftModifier);
    QTextEdit::keyPressEvent(event);
    return true;
}

// The view is as tall as its text, so QTextEdit's own page keys would go to
// the text's ends: the page moves by what it shows and the caret by as much,
// to the first line that far, so that it keeps its place on screen, in
// whichever scene's text stands there now. Where the page stops at its end
// the caret goes on by itself, as far as the text's first or last line. It
// keeps its place across the lines as Up and Down keep it, and the place a
// page key aimed at, which a line may stand short of: a run of presses
// never drifts from it, and a page down comes back to where a page up left.
bool KRTextView::movePage(int direction, bool select)
{
    // Keys held while the scene came reach it before the page has placed it
    // or brought the caret into view: the page takes the text's height and
    // place now, and pages from the caret, as every key starts from it.
    if (m_handle) {
        m_handle->reportHeight();
        settlePage();
        m_handle->showCaret();
    }
    QScrollArea *area = pageArea();
    QScrollBar *bar = area->verticalScrollBar();
    const int step = area->viewport()->height();
    // Where the caret stands on the screen, measured again once the page has
    // moved: paragraphs laid out as it shows them may stand taller or shorter
    // than reckoned, and the text in view moves with them.
    const auto pageTop = [&] { return viewport()->mapFrom(area->viewport(), QPoint(0, 0)).y(); };
    QTextCursor cursor = textCursor();
    const qreal aimed = lineTop(cursor) + (m_pageAim && m_pageAim->position == cursor.position() ? m_pageAim->below : 0);
    const qreal onScreen = aimed - pageTop();
    const int wanted = bar->value() + direction * step;
    bar->setValue(wanted);
    const int unmoved = wanted - std::clamp(wanted, bar->minimum(), bar->maximum());
    const qreal aim = pageTop() + onScreen + unmoved;
    const QPoint target(cursorRect(cursor).x(), qRound(aim + cursorRect(cursor).height() / 2.0));
    const bool beyond = target.y() < 0 || target.y() >= viewport()->height();
    // A selection stays in its own scene's text.
    if (beyond && !select && caretToSceneAt(viewport()->mapTo(area->widget(), target), direction))
        return false;
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const QTextCursor::MoveOperation towards = direction > 0 ? QTextCursor::Down : QTextCursor::Up;
    // A line's top stands at a 64th of a pixel.
    constexpr qreal slack = 1.0 / 128;
    const auto shortOfAim = [&] { return direction > 0 ? lineTop(cursor) < aim - slack : lineTop(cursor) > aim + slack; };
    bool reached = true;
    while (reached && shortOfAim())
        reached = cursor.movePosition(towards, mode);
    setTextCursor(cursor);
    // Stopped at the first or last line, the caret pages on from there.
    m_pageAim.reset();
    if (reached)
        m_pageAim = PageAim{cursor.position(), aim - lineTop(cursor)};
    return true;
}

// The top of the caret's line, in viewport coordinates.
qreal KRTextView::lineTop(const QTextCursor &cursor) const
{
    const QTextBlock block = cursor.block();
    // Asking for the paragraph's place lays it out and puts it there.
    const QRectF place = document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
    const qreal top = line.isValid() ? block.layout()->position().y() + line.y() : place.top();
    return top - verticalScrollBar()->value();
}

// The scenes after this one (or before it, `direction` -1) in the page's
// order, as far as they have editors: the first whose text reaches `onPage`
// takes the caret there; where it falls between two texts, the caret goes to
// the start of the one after it (or the end of the one before it); past the
// last editor, to that editor's end (or start). False when no other scene
// has an editor that way.
bool KRTextView::caretToSceneAt(QPoint onPage, int direction)
{
    WriteController &controller = WriteController::shared();
    const QStringList &order = controller.order();
    const qsizetype from = m_handle ? order.indexOf(m_handle->sceneID()) : -1;
    if (from < 0)
        return false;
    QWidget *page = pageArea()->widget();
    EditorHandle *landing = nullptr;
    for (qsizetype i = from + direction; i >= 0 && i < order.size(); i += direction) {
        EditorHandle *handle = controller.editor(order[i]);
        auto *view = handle ? dynamic_cast<KRTextView *>(handle->textView()) : nullptr;
        if (!view || !view->isVisible())
            break;
        landing = handle;
        const int top = view->viewport()->mapTo(page, QPoint(0, 0)).y();
        if (direction > 0 ? onPage.y() < top + view->viewport()->height() : onPage.y() >= top)
            break;
    }
    if (!landing)
        return false;
    auto *view = static_cast<KRTextView *>(landing->textView());
    const int at = view->positionAt(view->viewport()->mapFrom(page, onPage));
    // The page is already where the caret goes: no scroll comes with it. The
    // caret lands in this turn and the page keeps it in view at once, so the
    // step is drawn once, where it ends.
    landing->focus(WFocusAt::at(at), true);
    return true;
}

SceneTextLayout &KRTextView::textLayout() const
{
    return *static_cast<SceneTextLayout *>(document()->documentLayout());
}

// The text position at `point` (viewport coordinates): the start above the
// text, the end below it.
int KRTextView::positionAt(QPoint point) const
{
    if (point.y() < 0)
        return 0;
    if (point.y() >= viewport()->height())
        return document()->characterCount() - 1;
    return cursorForPosition(point).position();
}

void KRTextView::keyPressEvent(QKeyEvent *event)
{
    WriteController::shared().poke();
    WriteController::shared().keyPressed();
    if (m_handle)
        m_handle->noteKeyPress();
    if (editingKey(event) || movementKey(event)) {
        event->accept();
        return;
    }
    // Nothing else reaches QTextEdit, which would change the text behind
    // the handle's back.
    event->ignore();
}

void KRTextView::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_handle) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    const Range selection = m_handle->storage().selectedRange();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        Range range = selection;
        if (selection.length == 0 && (event->replacementStart() != 0 || event->replacementLength() > 0))
            range = {std::max<qsizetype>(selection.start + event->replacementStart(), 0), event->replacementLength()};
        insertText(event->commitString(), range);
    } else if (!event->preeditString().isEmpty() && selection.length > 0) {
        // Composing over a selection first takes the selection away.
        insertText(QString(), selection);
    }
    // What is being composed is only shown, never part of the text yet.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&preedit);
    event->accept();
}

// ---- Clipboard and drops

void KRTextView::undo()
{
    if (m_handle)
        m_handle->apply(WFormat::plain(WFormat::Kind::undo));
}

void KRTextView::redo()
{
    if (m_handle)
        m_handle->apply(WFormat::plain(WFormat::Kind::redo));
}

void KRTextView::cut()
{
    if (!m_handle || !textCursor().hasSelection())
        return;
    copy();
    deleteBy(QTextCursor::NoMove);
}

bool KRTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasHtml() || source->hasText();
}

void KRTextView::insertFromMimeData(const QMimeData *source)
{
    if (!m_handle)
        return;
    m_handle->paste(source->hasHtml() ? std::optional(source->html()) : std::nullopt,
                    source->hasText() ? std::optional(source->text()) : std::nullopt);
}

QMimeData *KRTextView::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    if (!m_handle)
        return data;
    const Range selection = m_handle->storage().selectedRange();
    const AttributedText selected = m_handle->storage().attributedText().mid(selection.start, selection.length);
    data->setText(selected.string());
    data->setHtml(RichText::html(selected));
    return data;
}

void KRTextView::dropEvent(QDropEvent *event)
{
    if (!m_handle || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    DocumentTextSystem &storage = m_handle->storage();
    qsizetype at = cursorForPosition(event->position().toPoint()).position();
    const Range selection = storage.selectedRange();
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        if (at >= selection.start && at <= selection.end()) {
            event->ignore();
            return;
        }
        if (!insertText(QString(), selection))
            return;
        if (at > selection.start)
            at -= selection.length;
    }
    storage.setSelectedRange({at, 0});
    insertFromMimeData(event->mimeData());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

// ---- Focus, window, size, mouse

void KRTextView::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (!m_handle)
        return;
    WriteController::shared().didActivate(m_handle->sceneID());
    if (m_handle->isLanding())
        return;
    m_handle->refreshTyping();
    m_handle->updateFormatState();
}

void KRTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    m_edgeScroll->stop();
    if (m_handle && event->reason() != Qt::PopupFocusReason)
        m_handle->push();
}

void KRTextView::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    if (m_handle)
        m_handle->attached();
    watchPage();
}

// Only a text not laid out whole has paragraphs to lay out as the page
// scrolls to them: a page of a thousand short scenes asks none of them.
void KRTextView::watchPage()
{
    QScrollArea *area = pageArea();
    if (area && !textLayout().isAllLaidOut())
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &KRTextView::pageScrolled,
                Qt::UniqueConnection);
}

void KRTextView::pageScrolled()
{
    if (textLayout().isAllLaidOut()) {
        disconnect(qobject_cast<QScrollBar *>(sender()), &QScrollBar::valueChanged, this, &KRTextView::pageScrolled);
        return;
    }
    if (m_handle)
        m_handle->layOutShown();
}

void KRTextView::resizeEvent(QResizeEvent *event)
{
    if (event->oldSize().width() == event->size().width()) {
        QTextEdit::resizeEvent(event);
        return;
    }
    // QTextEdit would lay the text out down to its viewport's bottom, which
    // is the whole text here: the text takes the new width where the page
    // shows it.
    const qreal width = viewport()->width();
    viewport()->update();
    if (!m_handle)
        return;
    m_handle->storage().setContainerWidth(width);
    if (width > 1 && std::abs(width - m_handle->lastWidth()) > 0.5)
        m_handle->reportHeight(width);
    m_handle->layOutShown();
}

void KRTextView::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    // A third click selects its block: a paragraph held in pieces is
    // selected whole, not the piece under the pointer.
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const int end = block.position() + block.length();
    const bool wholeBlock = cursor.selectionStart() == block.position() && cursor.selectionEnd() >= end - 1
                            && cursor.selectionEnd() <= end;
    if (m_handle && cursor.hasSelection() && wholeBlock
        && (RichTextDocument::continuesParagraph(block) || RichTextDocument::continuesParagraph(block.next())))
        m_handle->storage().setSelectedRange(m_handle->storage().paragraphRange({block.position(), 0}));
}

void KRTextView::mouseMoveEvent(QMouseEvent *event)
{
    WriteController::shared().poke();
    dragSelectionTo(event->position(), event->globalPosition(), event->buttons(), event->modifiers());
    m_edgeScroll->pointerMoved(*event);
}

void KRTextView::mouseReleaseEvent(QMouseEvent *event)
{
    m_edgeScroll->stop();
    QTextEdit::mouseReleaseEvent(event);
}

// The page scrolls under a selection drawn beyond its edge (EdgeScroll).
// QTextEdit hears every move as one made up: for a move of its own beyond
// its view, it would scroll its own bars, which have nothing to scroll, and
// send itself moves at the pointer's place. Held beyond the page's edge, the
// selection reaches as far as the page shows, and the page shows the caret's
// line whole, as a text box keeps its caret in view under a drag; the page
// goes on at the edge's own pace.
void KRTextView::dragSelectionTo(QPointF at, QPointF global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QScrollArea *area = (buttons & Qt::LeftButton) ? pageArea() : nullptr;
    const int beyond = area ? EdgeScroll::beyond(*area->viewport(), global.toPoint()) : 0;
    if (beyond) {
        const int top = viewport()->mapFrom(area->viewport(), QPoint(0, 0)).y();
        at.setY(std::clamp(at.y(), qreal(top), qreal(top + area->viewport()->height() - 1)));
    }
    QMouseEvent move(QEvent::MouseMove, at, viewport()->mapTo(window(), at.toPoint()), global, Qt::NoButton, buttons,
                     modifiers, Qt::MouseEventSynthesizedByApplication);
    QTextEdit::mouseMoveEvent(&move);
    if (!beyond)
        return;
    const QRect caret = cursorRect();
    const int caretTop = viewport()->mapTo(area->viewport(), caret.topLeft()).y();
    const int below = caretTop + caret.height() - area->viewport()->height();
    // A selection that has reached its scene's end stays there as the page
    // goes on past it.
    QScrollBar *bar = area->verticalScrollBar();
    if (beyond > 0 && below > 0)
        bar->setValue(bar->value() + below);
    else if (beyond < 0 && caretTop < 0)
        bar->setValue(bar->value() + caretTop);
}

void KRTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = contextMenuAt(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *KRTextView::contextMenuAt(const QPoint &at)
{
    auto *menu = new QMenu(this);
    addSpellingItems(menu, at);
    const bool selected = textCursor().hasSelection();
    const auto add = [&](const QString &title, const QKeySequence &keys, bool enabled, auto run) {
        QAction *action = menu->addAction(title, this, run);
        action->setShortcut(keys);
        action->setEnabled(enabled);
    };
    DocumentTextSystem *storage = m_handle ? &m_handle->storage() : nullptr;
    add(tr("Undo"), QKeySequence::Undo, storage && storage->canUndo(), [this] { undo(); });
    add(tr("Redo"), QKeySequence::Redo, storage && storage->canRedo(), [this] { redo(); });
    menu->addSeparator();
    add(tr("Cut"), QKeySequence::Cut, selected && storage, [this] { cut(); });
    add(tr("Copy"), QKeySequence::Copy, selected, [this] { copy(); });
    add(tr("Paste"), QKeySequence::Paste, storage && canPaste(), [this] { paste(); });
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !document()->isEmpty(), [this] { selectAll(); });
    return menu;
}

// The suggestions for a misspelt word under the pointer, and a way to keep it.
void KRTextView::addSpellingItems(QMenu *menu, const QPoint &at)
{
    QTextCursor word = cursorForPosition(at);
    // Only the paragraph under the pointer: a long scene may still be
    // checked a slice at a time, and the menu must not wait for all of it.
    m_spelling->checkParagraphAt(word.position());
    if (!m_handle || !m_spelling->isMarked(word.position()))
        return;
    word.select(QTextCursor::WordUnderCursor);
    const QString misspelt = word.selectedText();
    const Range range{word.selectionStart(), word.selectionEnd() - word.selectionStart()};
    const QStringList suggestions = SpellChecker::shared().suggestions(misspelt);
    for (const QString &suggestion : suggestions) {
        QAction *action = menu->addAction(suggestion, this, [this, range, suggestion] { insertText(suggestion, range); });
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    if (suggestions.isEmpty())
        menu->addAction(tr("No Guesses Found"))->setEnabled(false);
    menu->addAction(tr("Add to Dictionary"), this, [this, misspelt] {
        SpellChecker::shared().addToDictionary(misspelt);
        m_spelling->recheckAll();
    });
    menu->addSeparator();
}

// ---- Drawing

void KRTextView::paintEvent(QPaintEvent *event)
{
    // The text's own coordinates: a text taller than the view is scrolled in it.
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect clip = event->rect().translated(offset);
    {
        QPainter painter(viewport());
        painter.translate(-offset);
        paintQuoteBars(painter, clip);
    }
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.translate(-offset);
    const QTextBlock first = textLayout().blockAt(clip.top());
    paintListMarkers(painter, first, clip);
    m_spelling->paint(painter, first, clip);
    if (document()->isEmpty())
        paintPlaceholder(painter);
}

void KRTextView::paintPlaceholder(QPainter &painter)
{
    if (m_placeholder.isEmpty())
        return;
    QTextDocument text;
    text.setDocumentMargin(0);
    text.setTextWidth(viewport()->width());
    QTextCursor cursor(&text);
    QTextBlockFormat block;
    block.setLineHeight(m_placeholderLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat format;
    format.setFont(m_placeholderFont);
    format.setForeground(m_placeholderColor);
    cursor.insertText(m_placeholder, format);
    text.drawContents(&painter);
}

void KRTextView::paintQuoteBars(QPainter &painter, const QRect &clip)
{
    QTextDocument *doc = document();
    if (doc->isEmpty())
        return;
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = -1;
    const auto fill = [&] {
        if (top < bottom)
            painter.fillRect(QRectF(m_baseSize * 1.4, top, 3, bottom - top), m_quoteBar);
        top = std::numeric_limits<qreal>::max();
        bottom = -1;
    };
    // A bar runs on through the space between two quoted paragraphs: a clip
    // that starts there draws it from the paragraph before.
    QTextBlock from = textLayout().blockAt(clip.top());
    if (from.previous().isValid())
        from = from.previous();
    for (QTextBlock block = from; block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() > clip.bottom())
            break;
        if (!keysOf(block).isQuoted()) {
            fill();
            continue;
        }
        for (const QRectF &line : lineRects(block, rect)) {
            top = std::min(top, line.top() + 0.32 * line.height());
            bottom = std::max(bottom, line.bottom() + 0.05 * line.height());
        }
    }
    fill();
}

int KRTextView::listNumber(const QTextBlock &block)
{
    int number = 1;
    for (QTextBlock before = block.previous(); before.isValid() && keysOf(before).kind() == QLatin1String("ol");
         before = before.previous()) {
        if (!RichTextDocument::continuesParagraph(before))
            ++number;
    }
    return number;
}

void KRTextView::paintListMarkers(QPainter &painter, const QTextBlock &first, const QRect &clip)
{
    QTextDocument *doc = document();
    if (doc->isEmpty())
        return;
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const int length = doc->characterCount() - 1;
    // The number of the first visible item is found by stepping back once;
    // the rest count on from it.
    QTextBlock block = RichTextDocument::paragraphHead(first);
    int number = listNumber(block) - 1;
    for (; block.isValid() && block.position() < length; block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() > clip.bottom())
            break;
        // A paragraph in pieces has its marker before its first.
        if (RichTextDocument::continuesParagraph(block))
            continue;
        const TextAttributes keys = keysOf(block);
        const QString kind = keys.kind();
        number = kind == QLatin1String("ol") ? number + 1 : 0;
        if (!isListKind(kind) || block.layout()->lineCount() == 0)
            continue;
        const QString marker = kind == QLatin1String("ul") ? QStringLiteral("•") : QString::number(number) + QLatin1Char('.');
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        QFont font = format.font();
        if (format.fontPointSize() <= 0 && font.pixelSize() <= 0)
            font.setPixelSize(int(m_baseSize));
        const QBrush brush = format.foreground();
        const QColor color = brush.style() == Qt::NoBrush ? m_ink : brush.color();
        const qreal indent = block.blockFormat().hasProperty(QTextFormat::BlockLeftMargin)
                                 ? block.blockFormat().leftMargin()
                                 : m_baseSize * 1.6;
        const QTextLine line = block.layout()->lineAt(0);
        const qreal width = QFontMetricsF(font).horizontalAdvance(marker);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QPointF(indent - m_baseSize * 0.45 - width, rect.top() + line.y() + line.ascent()), marker);
    }
}

// ---- TextViewPort

bool KRTextView::isInWindow() const
{
    return isVisible();
}

void KRTextView::makeFirstResponder()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void KRTextView::setInsertionPointColor(const QColor &color)
{
    // Every character carries its own colour, so the text colour of the
    // palette only ever paints the caret.
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void KRTextView::setPlaceholder(const QString &text, const QFont &font, const QColor &color, qreal lineHeight)
{
    m_placeholder = text;
    m_placeholderFont = font;
    m_placeholderColor = color;
    m_placeholderLineHeight = lineHeight;
}

void KRTextView::requestRedisplay()
{
    viewport()->update();
}

qreal KRTextView::boundsWidth() const
{
    return viewport()->width();
}

QScrollArea *KRTextView::pageArea() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(this))
            return area;
    }
    return nullptr;
}

// A height the text has just taken reaches the page only as the layouts in
// between catch up, in later turns: the page is as tall as its layout asks.
std::optional<TextViewPort::Page> KRTextView::page() const
{
    QScrollArea *area = pageArea();
    if (!area)
        return std::nullopt;
    const QSize size = area->viewport()->size();
    const QWidget *sheet = area->widget();
    const auto *guided = dynamic_cast<const GuidedPage *>(area);
    const auto *tall = dynamic_cast<const TallPage *>(area);
    return Page{QRectF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(), size.width(),
                       size.height()),
                qreal(std::max(sheet->height(), sheet->sizeHint().height())) + (tall ? tall->hiddenHeight() : 0),
                guided && guided->arriving(), area->verticalScrollBar()->isSliderDown(),
                guided ? guided->movesByHand() : 0};
}

QRectF KRTextView::mapRectToPage(const QRectF &rect) const
{
    QScrollArea *area = pageArea();
    if (!area)
        return rect;
    QPoint origin = viewport()->mapTo(area->widget(), QPoint(0, 0));
    if (const auto *tall = dynamic_cast<const TallPage *>(area))
        origin.setY(tall->pageY(origin.y()) - verticalScrollBar()->value());
    return rect.translated(origin);
}

void KRTextView::scrollPageTo(qreal y)
{
    if (QScrollArea *area = pageArea())
        area->verticalScrollBar()->setValue(qRound(y));
}

void KRTextView::settlePage()
{
    QScrollArea *area = pageArea();
    if (!area)
        return;
    if (auto *column = qobject_cast<TallColumn *>(area->widget()))
        column->settle();
    QCoreApplication::sendPostedEvents(area->viewport(), QEvent::LayoutRequest);
}

// The page grows to a long paste, its undo or redo in steps, as the text is
// laid out and the layouts in between catch up, and a window of another size
// lays the text out again: the caret is kept in view at each step, until the
// writer scrolls the page or goes to another scene. A sheet that takes the
// keyboard meanwhile does not stop it: the writer comes back to the caret.
void KRTextView::followCaret()
{
    QScrollArea *area = pageArea();
    if (!area)
        return;
    m_followCaret = true;
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &KRTextView::pageChanged, Qt::UniqueConnection);
    connect(bar, &QScrollBar::actionTriggered, this, &KRTextView::stopFollowingCaret, Qt::UniqueConnection);
}

void KRTextView::pageChanged()
{
    if (!m_followCaret || !m_handle || WriteController::shared().lastActive() != m_handle->sceneID())
        return;
    // A page on its way to a scene shows the caret once there.
    const auto *guided = dynamic_cast<const GuidedPage *>(pageArea());
    if (!guided || !guided->arriving())
        m_handle->carriage(false);
}

void KRTextView::stopFollowingCaret()
{
    m_followCaret = false;
}

QRectF KRTextView::mapRectToWindow(const QRectF &rect) const
{
    return rect.translated(viewport()->mapTo(window(), QPoint(0, 0))
                           - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

QRectF KRTextView::boundsInWindow() const
{
    return QRectF(viewport()->mapTo(window(), QPoint(0, 0)), viewport()->size());
}

} // namespace ink
