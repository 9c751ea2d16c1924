/*
 * Sends real key, input method and focus events to the typewriter's key view and compares what it
 * reports with a written log. The view passes on text, deletions, shift and focus through four
 * callbacks, and the window's menu action writes to the same log, so a test sees who got a key and
 * in which order. Plain keys belong to the view and shortcuts to the menus, a choice Qt puts to
 * the view before it delivers the key. The window has to be active first, or focus and shortcuts
 * would not work.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "typewriter/kr_key_view.h"

namespace ink::test {
namespace {

// A key view in a window that has a Ctrl+S menu command, with every event
// it reports written down: "insert:a", "delete", "shift:1", "focus:0".
class KRKeyViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        keys = new KRKeyView(&window);
        keys->setGeometry(0, 0, 1, 1);
        other = new QWidget(&window);
        // Gives the focus somewhere to go, both by Tab and by a direct call.
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(10, 10, 50, 20);
        save = new QAction(&window);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        window.addAction(save);
        QObject::connect(save, &QAction::triggered, [this] { log.append("menu:save"); });
        // The callbacks are given by position: insert, delete, shift, focus.
        keys->setEvents({
            [this](const QString &text) { log.append("insert:" + text); },
            [this] { log.append("delete"); },
            [this](bool held) { log.append(QStringLiteral("shift:%1").arg(held)); },
            [this](bool focused) { log.append(QStringLiteral("focus:%1").arg(focused)); },
        });
        window.show();
        window.activateWindow();
        // Asserted, because without an active window the tests below would fail for reasons that
        // have nothing to do with the view.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        keys->setFocus();
        // Taking the focus is itself reported; the tests start from an empty log.
        log.clear();
    }
    void compose(const QString &preedit, const QString &commit = {})
    {
        // Stands in for an input method. The preedit is text still being composed, the commit
        // string is text that is final, and one event can carry both.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(keys, &event);
    }

    QStringList log;  // outlives the window, whose key view reports losing the focus
    QWidget window;
    // These three are children of the window, which deletes them.
    KRKeyView *keys = nullptr;
    QWidget *other = nullptr;
    QAction *save = nullptr;
};

TEST_F(KRKeyViewTest, KeyTable)
{
    // An empty list means that the key is swallowed or left alone without a report. Both Return
    // and the keypad's Enter type a line break, and Alt does not change Backspace.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList logged;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {"insert:\n"}},
        {Qt::Key_Enter, Qt::KeypadModifier, {"insert:\n"}},
        {Qt::Key_Return, Qt::ShiftModifier, {"shift:1", "insert:\n", "shift:0"}},
        {Qt::Key_Tab, Qt::NoModifier, {}},
        {Qt::Key_Left, Qt::NoModifier, {}},
        {Qt::Key_Right, Qt::NoModifier, {}},
        {Qt::Key_Up, Qt::NoModifier, {}},
        {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_Home, Qt::NoModifier, {}},
        {Qt::Key_End, Qt::NoModifier, {}},
        {Qt::Key_PageUp, Qt::NoModifier, {}},
        {Qt::Key_PageDown, Qt::NoModifier, {}},
        {Qt::Key_Delete, Qt::NoModifier, {}},
        {Qt::Key_Backspace, Qt::NoModifier, {"delete"}},
        {Qt::Key_Backspace, Qt::AltModifier, {"delete"}},
        {Qt::Key_A, Qt::NoModifier, {"insert:a"}},
        {Qt::Key_S, Qt::ControlModifier, {"menu:save"}},
        {Qt::Key_A, Qt::ControlModifier, {}},
        {Qt::Key_Escape, Qt::NoModifier, {}},
    };
    for (const auto &c : cases) {
        log.clear();
        // Shift is pressed as a key of its own, because the view reports the key going down and
        // up. The log must show one pair around the text.
        if (c.modifiers & Qt::ShiftModifier)
            QTest::keyPress(keys, Qt::Key_Shift);
        QTest::keyClick(keys, Qt::Key(c.key), c.modifiers);
        if (c.modifiers & Qt::ShiftModifier)
            QTest::keyRelease(keys, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(log, c.logged) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

TEST_F(KRKeyViewTest, PlainKeysAreClaimedAndChordsGoToTheMenus)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool claimed;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, true},       {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_S, Qt::ControlModifier, false}, {Qt::Key_V, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::MetaModifier, false},    {Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        // Qt sends this event before it looks for a shortcut. Accepting it claims the key for the
        // view as ordinary typing; leaving it lets a menu command have it.
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers);
        // Ignored beforehand, so an accepted event can only have become so during delivery.
        override.ignore();
        QApplication::sendEvent(keys, &override);
        EXPECT_EQ(override.isAccepted(), c.claimed) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

// Alt with a letter is the menus' (Alt+F opens File); a character the layout
// makes with AltGr types, however X11 reports AltGr.
TEST_F(KRKeyViewTest, AltWithALetterGoesToTheMenusAndAltGrCharactersType)
{
    // The modifiers alone do not decide. Alt with "f" is a menu key, while Alt with "ł", or Ctrl
    // and Alt with "€", is a character made by the layout and has to be typed.
    const struct {
        Qt::Key key;
        const char *text;
        Qt::KeyboardModifiers modifiers;
        QStringList logged;
    } cases[] = {
        {Qt::Key_F, "f", Qt::AltModifier, {}},
        {Qt::Key_M, "M", Qt::AltModifier | Qt::ShiftModifier, {}},
        {Qt::Key_At, "@", Qt::NoModifier, {"insert:@"}},
        {Qt::Key_At, "@", Qt::GroupSwitchModifier, {"insert:@"}},
        {Qt::Key(0x20AC), "\u20AC", Qt::ControlModifier | Qt::AltModifier, {"insert:\u20AC"}},
        {Qt::Key(0x141), "\u0142", Qt::AltModifier, {"insert:\u0142"}},
    };
    for (const auto &c : cases) {
        log.clear();
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers, QString::fromUtf8(c.text));
        override.ignore();
        QApplication::sendEvent(keys, &override);
        // Claiming and typing must agree: a key that is typed but not claimed could be taken by a
        // shortcut, and one claimed but not typed would be lost to the menus.
        EXPECT_EQ(override.isAccepted(), !c.logged.isEmpty()) << c.text;
        // Passes the text along, which keyClick() would work out from the key code and so get
        // wrong for these characters.
        QTest::sendKeyEvent(QTest::Click, keys, c.key, QString::fromUtf8(c.text), c.modifiers);
        // The Shift that goes with Alt+M may be reported too; only the typed text matters here.
        log.removeAll(QStringLiteral("shift:1"));
        log.removeAll(QStringLiteral("shift:0"));
        EXPECT_EQ(log, c.logged) << c.text;
    }
}

TEST_F(KRKeyViewTest, InputMethodCompositionsTypeOnceWhenCommitted)
{
    // A dead accent waiting for its letter. It is kept as marked text and nothing is typed yet, so
    // Backspace must not delete a character already on the paper.
    compose(QStringLiteral("\u00b4"));
    EXPECT_EQ(keys->marked(), QStringLiteral("\u00b4"));
    QTest::keyClick(keys, Qt::Key_Backspace);
    EXPECT_TRUE(log.isEmpty()) << "the composition's key, not a typed character";
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"insert:\n"}));
    EXPECT_FALSE(keys->marked().isEmpty()) << "a line break leaves the composition alone";
    log.clear();
    // The commit types the finished letter once and ends the composition, so the accent itself is
    // never reported.
    compose({}, QStringLiteral("\u00e9"));
    EXPECT_EQ(log, QStringList({QStringLiteral("insert:\u00e9")}));
    EXPECT_TRUE(keys->marked().isEmpty());
    compose({}, {});
    EXPECT_EQ(log.size(), 1) << "an empty commit types nothing";
}

TEST_F(KRKeyViewTest, PasteIsOneInsertOfTheWholeText)
{
    QApplication::clipboard()->setText(QStringLiteral("one\ntwo\nthree"));
    // Called by name, so paste has to stay a slot or an invokable method under this name.
    QMetaObject::invokeMethod(keys, "paste");
    // Line breaks stay inside the one insert instead of turning into separate Return keys.
    EXPECT_EQ(log, QStringList({"insert:one\ntwo\nthree"}));
    log.clear();
    QApplication::clipboard()->setText(QString());
    QMetaObject::invokeMethod(keys, "paste");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(KRKeyViewTest, CtrlTabLeavesTheTypewriter)
{
    // Plain Tab is kept from Qt's focus handling and types nothing, as the log at the end shows.
    // Ctrl+Tab is the way out by keyboard.
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_TRUE(keys->hasFocus());
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(log, QStringList({"focus:0"}));
}

TEST_F(KRKeyViewTest, LeavingWithShiftHeldLetsShiftUp)
{
    QTest::keyPress(keys, Qt::Key_Shift);
    other->setFocus();
    // The release of Shift will go to another widget, so the view reports it itself, after the
    // loss of focus. Without that the machine would stay shifted.
    EXPECT_EQ(log, QStringList({"shift:1", "focus:0", "shift:0"}));
    log.clear();
    keys->setFocus();
    // Coming back does not bring the old Shift state with it.
    EXPECT_EQ(log, QStringList({"focus:1"}));
    QTest::keyPress(keys, Qt::Key_Control);
    EXPECT_EQ(log, QStringList({"focus:1"})) << "a lone Ctrl reports nothing";
}

}  // namespace
}  // namespace ink::test
