#include "typewriter/kr_key_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "editor/typed_key.h"

namespace ink {

namespace {

// Keys the typewriter swallows: it cannot move back into the text or tab.
bool swallowed(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Text a key press types: printable characters only.
QString printable(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    return out;
}

}  // namespace

KRKeyView::KRKeyView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("krKeyView"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("Typewriter"));
}

bool KRKeyView::passesOn(const QKeyEvent *event)
{
    // Escape and the function keys (F6 to the next pane) are the window's.
    if (event->key() == Qt::Key_Escape || (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35))
        return true;
    // A character made with AltGr types, whichever modifiers X11 reports for it.
    const bool types = !typedText(*event).isEmpty();
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return !types;
    // Alt with a letter is a menu's letter (Alt+F opens File); Alt with
    // Backspace or Return is still the typewriter's.
    const QString text = event->text();
    return (event->modifiers() & Qt::AltModifier) && !text.isEmpty() && text.front().isPrint() && !types;
}

bool KRKeyView::event(QEvent *event)
{
    // Claim the plain keys before any single-key shortcut can take them; the
    // chords stay with the menus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!passesOn(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void KRKeyView::keyPressEvent(QKeyEvent *event)
{
    // Tab types nothing here, so Ctrl+Tab is the keyboard's way out.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    if (passesOn(event)) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Shift) {
        setShift(true);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        insert(QStringLiteral("\n"));
        return;
    }
    if (key == Qt::Key_Backspace) {
        // While a composition is under way the key belongs to the input method.
        if (marked_.isEmpty() && events_.deleteLast)
            events_.deleteLast();
        return;
    }
    if (swallowed(key))
        return;
    const QString text = printable(event->text());
    if (!text.isEmpty())
        insert(text);
}

void KRKeyView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat())
        setShift(false);
    else
        QWidget::keyReleaseEvent(event);
}

void KRKeyView::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        marked_.clear();
        insert(commit);
    }
    marked_ = event->preeditString();
    event->accept();
}

QVariant KRKeyView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRect(QPoint(0, 0), size());
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
        return QString();
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText | Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void KRKeyView::paste()
{
    insert(QGuiApplication::clipboard()->text());
}

void KRKeyView::insert(const QString &text)
{
    if (!text.isEmpty() && events_.insert)
        events_.insert(text);
}

void KRKeyView::setShift(bool down)
{
    if (down == shiftDown_)
        return;
    shiftDown_ = down;
    if (events_.shift)
        events_.shift(down);
}

void KRKeyView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (events_.focusChanged)
        events_.focusChanged(true);
}

void KRKeyView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (events_.focusChanged)
        events_.focusChanged(false);
    // A shift held while the keyboard leaves is not left showing.
    setShift(false);
}

}  // namespace ink
