/*
 * Sends key and mouse events to a shown main window and checks what they reach: the Tab order, the
 * drawn focus ring, sidebar controls, menu letters, Escape, the sidebar's splitter and alerts. The
 * fixture builds a fresh window for each test, with a small sample page as the writing page and a
 * recorder in place of the real commands. Results are read from the recorder's call list, the
 * focus widget, emitted signals or the pixels of a grabbed image. The page factory and the look
 * are shared by the whole process, so teardown sets both again.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/app_commands.h"
#include "app/main_window.h"
#include "app/page_registry.h"
#include "app/sidebar.h"
#include "app/window_fixture.h"
#include "theme/keyboard_focus.h"
#include "theme/kr_button_style.h"
#include "theme/menu_text.h"
#include "theme/scr_alert.h"
#include "theme/scr_check.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

namespace ink {
namespace {

using test::novelState;
using test::RecordingCommands;
using test::savedFlush;

// A page of the kind the screens build: a field, a check box and two buttons.
QWidget *samplePage()
{
    // Static, so it is still there after this function returns, when the check box built on it is
    // in use. All pages made here share the one variable, so do not count on its value at the
    // start of a test.
    static bool checked = false;
    // Made without a parent, so whoever calls the factory has to take the page over.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 28, 32, 28);
    auto *field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("pageField"));
    column->addWidget(field);
    auto *check = new ScrCheck(QStringLiteral("Typewriter scrolling"), QString(), ScrBinding<bool>::of(checked), page);
    check->setObjectName(QStringLiteral("pageCheck"));
    column->addWidget(check);
    // The plain button comes first, then the primary one. The Tab test expects pageSecondary
    // before pagePrimary, so this order matters.
    for (const bool primary : {false, true}) {
        StyledButton *button = KRButtonStyle::make(primary ? QStringLiteral("Continue") : QStringLiteral("Back"),
                                                   primary, false, page);
        button->setObjectName(primary ? QStringLiteral("pagePrimary") : QStringLiteral("pageSecondary"));
        column->addWidget(button);
    }
    column->addStretch(1);
    return page;
}

// The drawn ring, in the coordinates of `window`.
QRect ringIn(const QWidget *window)
{
    // Needs a ring that exists and has `window` among its ancestors, because mapTo() works only
    // towards a parent.
    const QWidget *ring = KeyboardFocus::ring();
    return QRect(ring->mapTo(window, QPoint(0, 0)), ring->size());
}

// The main window on the writing page of a novel, shown and active.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before showPage() below, which is then given the sample page for "write".
        PageRegistry::setFactory(QStringLiteral("write"), samplePage);
        window_ = std::make_unique<MainWindow>(commands_, savedFlush());
        window_->showPage(QStringLiteral("write"), QStringLiteral("p1"), QStringLiteral("The Lighthouse"));
        window_->setSidebarState(novelState());
        window_->show();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs against
        // a window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Focus and shortcuts need an active window. activateWindow() is a request to the window
        // system, so setActiveWindow() also sets it within Qt.
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
    }
    void TearDown() override
    {
        // The window goes first, so that it does not see the factory and the look change under it.
        window_.reset();
        PageRegistry::setFactory(QStringLiteral("write"), nullptr);
        ThemeContext::shared().setLook(QStringLiteral("light"));
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    // QTest hands a key straight to the widget it is given, so this helper picks the one that a
    // user's typing would reach: an open popup, else the focused widget, else the window. The
    // target is looked up on each press, so after a key that opens a menu the next key goes to
    // that menu.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = focused() ? focused() : window_.get();
        QTest::keyClick(target, key, modifiers);
    }
    // Null when no popup is open, and also when the open popup is not a menu.
    QMenu *openMenu() const { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

    // Every control that Tab may reach, whatever its order.
    QList<QWidget *> tabStops() const
    {
        QList<QWidget *> stops;
        for (QWidget *widget : window_->findChildren<QWidget *>()) {
            // The policy is a set of bits, so test the bit instead of comparing for equality:
            // StrongFocus (11) & TabFocus (1) is 1 and counts, while ClickFocus (2) & 1 is 0 and
            // does not. isVisible() also leaves out controls whose parent is hidden.
            if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
                stops << widget;
        }
        return stops;
    }

    // Declared ahead of window_, which is built on it, so the commands outlive the window.
    RecordingCommands commands_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(DesktopTest, TabWalksEveryControlInReadingOrderWithItsRing)
{
    // The expected order: sidebar rows as the registry lists them, two more sidebar buttons, then
    // the sample page from top to bottom. The rows are taken from the registry, so a page added
    // there is expected here too.
    QStringList reading;
    for (const PageEntry &page : PageRegistry::pages())
        reading << QStringLiteral("navRow_") + page.raw;
    reading << "companionButton" << "settingsButton" << "pageField" << "pageCheck" << "pageSecondary"
            << "pagePrimary";

    for (const test::LookCase &look : test::bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        if (focused())
            focused()->clearFocus(); // Tab starts from the window itself
        QList<QWidget *> forward;
        // Tab goes round in a circle, so the walk ends when the first stop comes up again. The
        // limit of 40 ends the loop if that never happens; it must not be smaller than the number
        // of stops, or the last ones would be missing from `forward`.
        for (int i = 0; i < 40; ++i) {
            press(Qt::Key_Tab);
            QWidget *stop = focused();
            ASSERT_NE(stop, nullptr);
            if (!forward.isEmpty() && stop == forward.first())
                break;
            forward << stop;

            // Each stop shows, and wears the ring in the accent.
            EXPECT_TRUE(stop->isVisible()) << qPrintable(stop->objectName());
            EXPECT_EQ(KeyboardFocus::ringTarget(), stop) << qPrintable(stop->objectName());
            ASSERT_NE(KeyboardFocus::ring(), nullptr);
            EXPECT_TRUE(KeyboardFocus::ring()->isVisible());
            const QImage image = window_->grab().toImage();
            const QRect ring = ringIn(window_.get());
            // A point on the straight left side of the ring, one pixel in and halfway down, away
            // from the corners. A ring at (10, 20) that is 31 high is read at (11, 35). The point
            // is used as an image pixel, which holds at a device pixel ratio of 1.
            const QPoint edge(ring.left() + 1, ring.center().y());
            EXPECT_TRUE(test::near(image.pixelColor(edge), ThemeContext::current().accent, 8))
                << look.name << " " << qPrintable(stop->objectName());
            // Two stops are enough for pictures: one in the sidebar and one on the page.
            if (stop->objectName() == QLatin1String("navRow_plan") || stop->objectName() == "pagePrimary")
                test::saveScreenshot(window_.get(), QStringLiteral("focus_ring_%1_%2")
                                                        .arg(stop->objectName(), QString::fromLatin1(look.name)));
        }
        QStringList names;
        for (QWidget *stop : forward)
            names << stop->objectName();
        EXPECT_EQ(names, reading) << look.name;
        // The names above prove the order of what Tab reached. This compares the walk with the
        // controls that accept Tab, and so catches one that Tab skips and `reading` does not list
        // either.
        const QList<QWidget *> stops = tabStops();
        EXPECT_EQ(QSet<QWidget *>(forward.begin(), forward.end()), QSet<QWidget *>(stops.begin(), stops.end()))
            << "none is skipped";

        // Shift+Tab walks back the same way.
        QList<QWidget *> backward;
        // The forward walk ended back on its first stop, so the first step back lands on the last
        // one. With stops A, B, C the presses give C, B, A, and prepending turns that into A, B,
        // C, ready to compare with `forward`.
        for (qsizetype i = 0; i < forward.size(); ++i) {
            press(Qt::Key_Backtab);
            backward.prepend(focused());
            EXPECT_EQ(KeyboardFocus::ringTarget(), focused());
        }
        EXPECT_EQ(backward, forward) << look.name;
    }
}

// The ring stands out from what is around it in each look, on a marked row,
// a plain row and a button filled with the accent.
TEST_F(DesktopTest, TheRingShowsInEveryLook)
{
    // The lambda is called on the spot to change one field of novelState(): navRow_plan becomes
    // the marked row, and navRow_ideas serves as the plain one.
    window_->setSidebarState([] {
        SidebarState state = novelState();
        state.currentPage = QStringLiteral("plan");
        return state;
    }());
    for (const ThemeLook &look : Theme::looks()) {
        ThemeContext::shared().setLook(look.id);
        for (const char *name : {"navRow_plan", "navRow_ideas", "pagePrimary"}) {
            auto *control = window_->findChild<QWidget *>(QString::fromLatin1(name));
            // The reason counts: a button focused with MouseFocusReason gets no ring, as
            // SidebarControlsActOnSpaceAndReturn checks, and there would be nothing to measure.
            control->setFocus(Qt::TabFocusReason);
            const QRect ring = ringIn(window_.get());
            const QImage image = window_->grab().toImage();
            const QColor drawn = image.pixelColor(ring.left() + 1, ring.center().y());
            // Just inside the ring: the gap before the control, or the paper
            // hairline on it.
            const QColor beside = image.pixelColor(ring.left() + 2, ring.center().y());
            // Two checks with different limits: the ring has to match the accent closely (8), and
            // has to differ clearly from the pixel beside it (40). The second matters most on
            // pagePrimary, which is itself filled with the accent.
            EXPECT_TRUE(test::near(drawn, ThemeContext::current().accent, 8)) << qPrintable(look.id) << " " << name;
            EXPECT_FALSE(test::near(drawn, beside, 40)) << qPrintable(look.id) << " " << name;
        }
    }
}

TEST_F(DesktopTest, SidebarControlsActOnSpaceAndReturn)
{
    QStringList heard;
    Sidebar *sidebar = window_->sidebar();
    QObject::connect(sidebar, &Sidebar::pageClicked, [&](const QString &raw) { heard << raw; });
    QObject::connect(sidebar, &Sidebar::companionClicked, [&] { heard << "companion"; });
    QObject::connect(sidebar, &Sidebar::settingsClicked, [&] { heard << "settings"; });
    for (const QString name : {QStringLiteral("navRow_plan"), QStringLiteral("companionButton"),
                               QStringLiteral("settingsButton")}) {
        auto *control = sidebar->findChild<QWidget *>(name);
        control->setFocus(Qt::TabFocusReason);
        // Return and the number pad's Enter are separate keys in Qt, so both are pressed.
        press(Qt::Key_Space);
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
    }
    // Three controls times three keys make nine entries. The exact list also shows that one press
    // sends one signal.
    EXPECT_EQ(heard, QStringList({"plan", "plan", "plan", "companion", "companion", "companion", "settings",
                                  "settings", "settings"}));

    // A click leaves the focus where it was, and takes the ring away.
    QWidget *field = window_->page()->findChild<QWidget *>("pageField");
    field->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(sidebar->findChild<QWidget *>("navRow_ideas"), Qt::LeftButton);
    EXPECT_EQ(focused(), field);
    // The focus reason stands in for a real click here; it decides whether a button wears the
    // ring.
    window_->page()->findChild<QWidget *>("pagePrimary")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(KeyboardFocus::ringTarget(), nullptr);
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(KeyboardFocus::ringTarget(), field) << "a text field always shows where typing goes";
}

TEST_F(DesktopTest, EveryMenuOpensWithAltAndItsLetter)
{
    const struct
    {
        Qt::Key key;
        const char *menu;
    } menus[] = {{Qt::Key_F, "File"}, {Qt::Key_E, "Edit"},       {Qt::Key_V, "View"}, {Qt::Key_G, "Go"},
                 {Qt::Key_O, "Format"}, {Qt::Key_M, "Manuscript"}, {Qt::Key_H, "Help"}};
    QStringList order;
    // Menus are compared by object name, which has no letter marks in it, unlike the titles.
    for (QAction *menu : window_->menuBar()->actions())
        order << menu->menu()->objectName();
    EXPECT_EQ(order, QStringList({"File", "Edit", "View", "Go", "Format", "Manuscript", "Help"}));
    window_->sidebar()->findChild<QWidget *>("navRow_plan")->setFocus(Qt::TabFocusReason);
    for (const auto &m : menus) {
        press(m.key, Qt::AltModifier);
        ASSERT_NE(openMenu(), nullptr) << m.menu;
        EXPECT_EQ(openMenu()->objectName(), m.menu);
        EXPECT_NE(KeyboardFocus::ringTarget(), window_->menuBar()) << "the bar marks its own item";
        // Close it before the next round: press() sends keys to an open popup, so the next Alt and
        // letter would go to this menu instead of the window.
        openMenu()->close();
    }
}

// Every item of every menu has a keyboard letter of its own in its menu:
// Alt with the menu's letter, then the item's, runs it. An ampersand in a
// title still shows.
TEST_F(DesktopTest, EveryMenuItemRunsFromItsLetter)
{
    for (QAction *menu : window_->menuBar()->actions()) {
        // mnemonic() reads the letter after a single ampersand and returns it with Alt, so "&File"
        // gives Alt+F. It returns an empty sequence when no letter is marked, and a doubled
        // ampersand does not count as a mark.
        const QKeySequence menuLetter = QKeySequence::mnemonic(menu->text());
        ASSERT_FALSE(menuLetter.isEmpty()) << qPrintable(menu->text());
        // Starts empty for each menu, as two menus may use the same letter for their items.
        QSet<int> letters;
        for (QAction *item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            SCOPED_TRACE(qPrintable(item->text()));
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            ASSERT_FALSE(letter.isEmpty());
            EXPECT_FALSE(letters.contains(letter[0].toCombined())) << "the letter is the item's alone";
            letters.insert(letter[0].toCombined());
            // The spy has to be in place before the keys are pressed, or it would miss the signal.
            QSignalSpy ran(item, &QAction::triggered);
            press(menuLetter[0].key(), Qt::AltModifier);
            ASSERT_NE(openMenu(), nullptr);
            // Inside an open menu the letter works without Alt, so just the key part of the
            // sequence is sent.
            press(letter[0].key());
            // A disabled item would not trigger, so the state left by SetUp() has to enable all
            // the items walked here.
            EXPECT_EQ(ran.count(), 1);
            if (QMenu *still = openMenu())
                still->close();
            // An item may have opened a dialog. Left open, it could take the focus from the main
            // window and with it the keys of the next round.
            for (QWidget *sheet : QApplication::topLevelWidgets())
                if (sheet != window_.get() && sheet->isVisible() && qobject_cast<QDialog *>(sheet))
                    sheet->close();
        }
    }
    // The item is looked up by the title a user reads, while its text holds the ampersand doubled.
    // A single one would mark a letter and vanish from the screen.
    QAction *compile = window_->commands()->action(QStringLiteral("Go"), QStringLiteral("Compile & export"));
    ASSERT_NE(compile, nullptr);
    EXPECT_EQ(menuTitle(compile->text()), "Compile & export");
    EXPECT_TRUE(compile->text().contains("&&"));
}

TEST_F(DesktopTest, TheKeyboardReachesQuitUndoSelectAllAndSettings)
{
    auto *field = window_->page()->findChild<QLineEdit *>("pageField");
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QStringLiteral("hello"));

    // Edit > Select All: the sixth item.
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_NE(openMenu(), nullptr);
    // The first item is active when the menu opens, so five steps down reach the sixth.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(menuTitle(openMenu()->activeAction()->text()), "Select All");
    press(Qt::Key_Return);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(field->selectedText(), "hello");

    // Edit > Undo: the first item, chosen as the menu opens.
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(menuTitle(openMenu()->activeAction()->text()), "Undo");
    press(Qt::Key_Return);
    // Checks for a change and not for an exact text, so it does not depend on how much typing one
    // undo step takes back.
    EXPECT_NE(field->text(), "hello");
    EXPECT_EQ(focused(), field) << "the field keeps the focus after the menu";

    // Edit > Settings…: the last item, after the separator.
    press(Qt::Key_E, Qt::AltModifier);
    // Down passes over separators, so six steps from Undo land on the seventh real item.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(menuTitle(openMenu()->activeAction()->text()), "Settings…");
    press(Qt::Key_Return);
    // The list was not cleared before this, so it also shows that Select All and Undo left no call
    // in the recorder.
    EXPECT_EQ(commands_.calls, QStringList{"settings"});

    // File > Quit: the last item.
    commands_.calls.clear();
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_Down);
    EXPECT_EQ(menuTitle(openMenu()->activeAction()->text()), "Quit");
    press(Qt::Key_Return);
    // The recorder just notes the call, so the test process keeps running.
    EXPECT_EQ(commands_.calls, QStringList{"quit"});
}

TEST_F(DesktopTest, EscapeLeavesFocusMode)
{
    window_->setZen(false);
    press(Qt::Key_Escape);
    EXPECT_TRUE(commands_.calls.isEmpty()) << "Escape means nothing outside focus mode";
    window_->setZen(true);
    press(Qt::Key_Escape);
    // Leaving is checked by the command sent, "focus", which Ctrl+Shift+F sends too. The window's
    // own state is not read.
    EXPECT_EQ(commands_.calls, QStringList{"focus"});
}

TEST_F(DesktopTest, TheSidebarKeepsItsWidthWhenDragged)
{
    auto *split = window_->findChild<QSplitter *>();
    ASSERT_NE(split, nullptr);
    Sidebar *sidebar = window_->sidebar();
    const auto drag = [&](int dx) {
        // handle(1) lies between the first and second widget; a splitter's handle 0 is hidden.
        QWidget *handle = split->handle(1);
        const QPoint from(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(dx, 0));
    };
    // Both drags ask for more than the range allows, so each ends at a limit. The first stops at
    // 220 without collapsing the sidebar; the second would reach 620 from there and stops at 280.
    drag(-400);
    EXPECT_EQ(sidebar->width(), 220);
    EXPECT_TRUE(sidebar->isVisible());
    drag(400);
    EXPECT_EQ(sidebar->width(), 280);

    window_->toggleSidebar();
    EXPECT_FALSE(sidebar->isVisible());
    window_->toggleSidebar();
    EXPECT_TRUE(sidebar->isVisible());
}

// The question at quit after a failed save, and a plain message, in both looks.
TEST_F(DesktopTest, AlertsAreDrawnInTheLook)
{
    for (const test::LookCase &look : test::bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        ScrAlert alert(QStringLiteral("Couldn't save"), QStringLiteral("Couldn't save: disk full"), window_.get());
        alert.setDetail(QStringLiteral("Your latest changes are not in the library file."));
        alert.addButton(QStringLiteral("Quit Anyway"), false);
        QAbstractButton *cancel = alert.addButton(QStringLiteral("Cancel"), true);
        // show() returns at once, where exec() would block, so the test can grab the alert and
        // press keys itself.
        alert.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
        QApplication::setActiveWindow(&alert);
        EXPECT_EQ(alert.width(), ScrAlert::alertWidth);
        EXPECT_EQ(QApplication::focusWidget(), cancel) << "the safe answer is the default";
        const QImage image = alert.grab().toImage();
        // A point near the corner, where the panel's background shows and no text or button lies.
        EXPECT_TRUE(test::near(image.pixelColor(8, 8), ThemeContext::current().panel)) << look.name;
        // Goes to Cancel, which holds the focus.
        press(Qt::Key_Return);
        EXPECT_EQ(alert.clickedButton(), cancel);
    }
}

} // namespace
} // namespace ink
