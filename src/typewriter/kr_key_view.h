#pragma once

#include <QString>
#include <QWidget>

#include "typewriter/kr_input_events.h"

namespace ink {

// The typewriter's invisible key input: a focusable widget that turns key
// presses and input-method commits into the four typewriter events. Ctrl and
// Meta chords and Escape go on to the window, so menu shortcuts keep working;
// editing and movement keys do nothing, since the typewriter only adds to the
// end of the scene. Input-method compositions are kept aside until committed.
class KRKeyView : public QWidget
{
    Q_OBJECT
public:
    explicit KRKeyView(QWidget *parent = nullptr);

    void setEvents(KRInputEvents events) { events_ = std::move(events); }
    // The input method's uncommitted text; never drawn.
    const QString &marked() const { return marked_; }
    bool shiftDown() const { return shiftDown_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    // The Edit menu's Paste: the clipboard's plain text, typed as one insert.
    void paste();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Tab is one of the typewriter's dead keys: it never moves the focus on
    // (Ctrl+Tab does).
    bool focusNextPrevChild(bool) override { return false; }

private:
    // True when the key belongs to the window rather than the typewriter.
    static bool passesOn(const QKeyEvent *event);
    void insert(const QString &text);
    void setShift(bool down);

    KRInputEvents events_;
    QString marked_;
    bool shiftDown_ = false;
};

}  // namespace ink
