/*
 * Tests the main window and its parts from outside: shortcuts, menu items, page titles, the
 * sidebar and its footer, closing after a failed save, and the toast. There is no fixture; each
 * test builds what it needs. A window takes a command recorder and a flush function, and the
 * recorder's call list tells what a key led to. The sidebar and the footer are also tested alone:
 * they are given a SidebarState and read back through their widgets, text, tooltips or pixels. The
 * look and the reduced motion setting are shared by the whole process, so tests that change them
 * set them again at the end.
 */
#include <QAction>
#include <limits>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QAbstractButton>
#include <gtest/gtest.h>

#include "app/app_commands.h"
#include "app/main_window.h"
#include "app/page_registry.h"
#include "app/sidebar.h"
#include "app/sidebar_footer.h"
#include "app/toast_view.h"
#include "app/window_fixture.h"
#include "platform/system_appearance.h"
#include "support/layout_check.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {
namespace {

using test::RecordingCommands;
using test::novelState;
using test::savedFlush;

TEST(MainWindowTest, ShortcutsReachTheirCommands)
{
    RecordingCommands commands;
    MainWindow window(commands, savedFlush());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shortcuts are matched against the active window, so the keys below need this.
    window.activateWindow();

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Both names leave out half of their meaning: `shift` is Ctrl+Shift and `alt` is Ctrl+Alt.
    const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::ControlModifier | Qt::AltModifier;
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The text the recorder notes, with any argument after a colon. Ctrl+1 to Ctrl+6 are noted
        // with "+flush", and Ctrl+L for the library without it. Manuscript commands are noted as
        // the number of their enum value, so the table computes that number and survives a
        // reordered enum. `previous` and `next` appear twice because each has two shortcuts.
        QString call;
    } cases[] = {
        {Qt::Key_S, ctrl, "save"},
        {Qt::Key_Q, ctrl, "quit"},
        {Qt::Key_Comma, ctrl, "settings"},
        {Qt::Key_S, alt, "sidebar"},
        {Qt::Key_L, ctrl, "go:library"},
        {Qt::Key_1, ctrl, "go:desk+flush"},
        {Qt::Key_2, ctrl, "go:plan+flush"},
        {Qt::Key_3, ctrl, "go:ideas+flush"},
        {Qt::Key_4, ctrl, "go:chars+flush"},
        {Qt::Key_5, ctrl, "go:write+flush"},
        {Qt::Key_6, ctrl, "go:compile+flush"},
        {Qt::Key_F, shift, "focus"},
        {Qt::Key_B, ctrl, "format:bold"},
        {Qt::Key_I, ctrl, "format:italic"},
        {Qt::Key_U, ctrl, "format:underline"},
        {Qt::Key_X, shift, "format:strike"},
        {Qt::Key_0, alt, "format:style:p"},
        {Qt::Key_1, alt, "format:style:h1"},
        {Qt::Key_2, alt, "format:style:h2"},
        {Qt::Key_3, alt, "format:style:h3"},
        {Qt::Key_8, shift, "format:list:ul"},
        {Qt::Key_7, shift, "format:list:ol"},
        {Qt::Key_L, shift, "format:align:left"},
        {Qt::Key_E, shift, "format:align:center"},
        {Qt::Key_R, shift, "format:align:right"},
        {Qt::Key_J, shift, "format:align:justify"},
        {Qt::Key_Backslash, ctrl, "format:clear"},
        {Qt::Key_N, ctrl, "manuscript:" + QString::number(int(ManuscriptCommand::newScene))},
        {Qt::Key_N, shift, "manuscript:" + QString::number(int(ManuscriptCommand::newChapter))},
        {Qt::Key_K, ctrl, "manuscript:" + QString::number(int(ManuscriptCommand::split))},
        {Qt::Key_Up, alt, "manuscript:" + QString::number(int(ManuscriptCommand::previous))},
        {Qt::Key_Down, alt, "manuscript:" + QString::number(int(ManuscriptCommand::next))},
        {Qt::Key_PageUp, ctrl, "manuscript:" + QString::number(int(ManuscriptCommand::previous))},
        {Qt::Key_PageDown, ctrl, "manuscript:" + QString::number(int(ManuscriptCommand::next))},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so the comparison with a one-entry list proves that the key ran
        // its command once and nothing else.
        commands.calls.clear();
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(commands.calls, QStringList{c.call}) << qPrintable(c.call);
    }
}

TEST(MainWindowTest, ProjectItemsFollowTheCurrentNovel)
{
    RecordingCommands commands;
    // Set before the window is built, so its menus start out with no novel open.
    commands.project = false;
    MainWindow window(commands, savedFlush());
    AppCommands &menus = *window.commands();
    const QStringList always = {"Edit/Settings…", "Help/Feature Tour", "Help/Keyboard Shortcuts",
                                "Help/Check for Updates…", "Help/About Inkvale", "File/Save Now",
                                "File/Quit", "Edit/Undo", "Edit/Select All", "View/Show or Hide Sidebar",
                                "Go/Library", "Go/Rewards", "Format/Bold", "Format/Clear Formatting"};
    const QStringList withNovel = {"Go/Desk", "Go/Compile & export", "Go/Roded Azora", "Go/Cover",
                                   "Go/Focus Mode", "Manuscript/New Scene", "Manuscript/Show or Hide Inspector"};
    const auto enabled = [&](const QString &path) {
        // A path is "Menu/Item": "Go/Desk" splits into "Go" and "Desk". An item title with a slash
        // in it would not work here.
        const QStringList parts = path.split('/');
        QAction *item = menus.action(parts[0], parts[1]);
        // A missing item makes the lambda return false, which the checks for disabled items would
        // accept. This line is what reports a misspelt or removed title.
        EXPECT_NE(item, nullptr) << qPrintable(path);
        return item && item->isEnabled();
    };
    for (const QString &path : always)
        EXPECT_TRUE(enabled(path)) << qPrintable(path);
    for (const QString &path : withNovel)
        EXPECT_FALSE(enabled(path)) << qPrintable(path);

    // The flag changes before setSidebarState(), the call after which the items are expected to
    // have followed. Keep that order here and below.
    commands.project = true;
    window.setSidebarState(novelState());
    for (const QString &path : withNovel)
        EXPECT_TRUE(enabled(path)) << qPrintable(path);

    // Disabled items stay silent even through their shortcut.
    commands.project = false;
    window.setSidebarState(SidebarState());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drops whatever was noted up to now, so the check sees the key press alone.
    commands.calls.clear();
    // Ctrl+N is the shortcut for a new scene, one of the commands that need a novel.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST(MainWindowTest, PagesAndTitles)
{
    RecordingCommands commands;
    MainWindow window(commands, savedFlush());
    // Asks for the current page on each call, so it does not hold on to a page that showPage() has
    // replaced.
    const auto pageTitle = [&] { return window.page()->findChild<QLabel *>("pageTitle")->text(); };

    // An unknown page name falls back to the library.
    window.showPage(QStringLiteral("nonsense"), QString(), std::nullopt);
    EXPECT_EQ(window.windowTitle(), "Library");
    EXPECT_EQ(pageTitle(), "Library");

    window.showPage(QStringLiteral("write"), QStringLiteral("p1"), QStringLiteral("Moby"));
    EXPECT_EQ(window.windowTitle(), "Moby");
    EXPECT_EQ(pageTitle(), "Write");
    QWidget *writePage = window.page();
    // The novel's title differs but its id does not, so the page widget must stay, along with
    // whatever state it holds.
    window.showPage(QStringLiteral("write"), QStringLiteral("p1"), QStringLiteral("Moby Dick"));
    EXPECT_EQ(window.page(), writePage) << "the same page of the same novel is kept";
    window.showPage(QStringLiteral("write"), QStringLiteral("p2"), std::nullopt);
    EXPECT_NE(window.page(), writePage) << "another novel builds the page anew";
    // Without a novel title the window takes the title of the page.
    EXPECT_EQ(window.windowTitle(), "Write");

    // A novel title is passed here as well, yet the window shows the page's own title, unlike on
    // the writing page.
    window.showPage(QStringLiteral("rewards"), QStringLiteral("p1"), QStringLiteral("Moby"));
    EXPECT_EQ(window.windowTitle(), "Rewards");
    // A page's raw name need not resemble its title; this one differs altogether.
    window.showPage(QStringLiteral("coach"), QString(), std::nullopt);
    EXPECT_EQ(window.windowTitle(), "Roded Azora");
}

TEST(MainWindowTest, FooterWordsAndMood)
{
    EXPECT_EQ(SidebarFooter::moodWord("stuffed"), "stuffed");
    EXPECT_EQ(SidebarFooter::moodWord("happy"), "fed today");
    EXPECT_EQ(SidebarFooter::moodWord("hungry"), "hungry");
    // A mood the footer does not know reads as hungry.
    EXPECT_EQ(SidebarFooter::moodWord("other"), "hungry");
}

// A failed save's reason is cut on the row, and the row's tooltip holds all
// of it; a short label needs no tooltip.
TEST(MainWindowTest, FooterShowsTheWholeSaveFailure)
{
    SidebarFooter footer;
    // The footer stands alone with no layout to size it, so the size is set by hand. The points
    // used below hold for this size.
    footer.resize(236, 150);
    SidebarState state;
    state.save = SidebarState::Save::failed;
    state.saveLabel = QStringLiteral("Couldn't save: No space left on device (/home/writer/Documents/Inkvale/"
                                     "library.json)");
    footer.setState(state);
    const QPointF onLabel(60, 104); // the middle of the save row
    EXPECT_EQ(footer.toolTipAt(onLabel), state.saveLabel);
    // This point lies well above the save row, so it gives no tooltip even while the label is too
    // long.
    EXPECT_EQ(footer.toolTipAt(QPointF(60, 20)), QString()) << "only the save row";

    state.saveLabel = QStringLiteral("Saving\u2026");
    footer.setState(state);
    EXPECT_EQ(footer.toolTipAt(onLabel), QString());

    // Each line break character becomes one space. The "\r\n" is two characters and leaves two
    // spaces, while "\n" and the Unicode line separator leave one each.
    EXPECT_EQ(SidebarFooter::oneLine(QStringLiteral("Pip\nthe\r\nGreat\u2028One")), "Pip the  Great One");
}

// A goal below 1 reads as 1, and the bar fills from the first word; a count
// too long for the row is cut beside "Today" instead of drawn over it.
TEST(MainWindowTest, FooterRaisesTheGoalAndKeepsTheCountBesideToday)
{
    SidebarFooter footer;
    footer.resize(236, 150);
    const struct
    {
        qint64 today;
        qint64 goal;
        const char *shown;
        // Whether the bar is filled up to its trailing end. With 1 word and a goal of 0, the goal
        // is raised to 1 and the bar is full; with 0 words it reads "0 / 1" and stays empty; 1 of
        // 2,000 does not reach the end.
        bool full;
    } cases[] = {
        {12345, 2000, "12,345 / 2,000", true},
        {0, 0, "0 / 1", false},
        {1, 0, "1 / 1", true},
        {0, -5, "0 / 1", false},
        {1, 2000, "1 / 2,000", false},
    };
    // x is 222 for the width of 236 set above; change the two together.
    const QPoint barEnd(236 - 14, 84); // just inside the bar's trailing end
    footer.setState(SidebarState());
    // The reference colour of an unfilled bar. It relies on the default state leaving the bar's
    // end empty, and the same look must stay set for the comparisons below.
    const QColor track = footer.grab().toImage().pixelColor(barEnd);
    for (const auto &c : cases) {
        SidebarState state;
        state.today = c.today;
        state.dailyGoal = c.goal;
        footer.setState(state);
        EXPECT_EQ(footer.countText(), QString::fromUtf8(c.shown));
        const QColor end = footer.grab().toImage().pixelColor(barEnd);
        EXPECT_EQ(end != track, c.full) << c.shown << " " << qPrintable(end.name());
    }

    SidebarState state;
    footer.setState(state);
    // toAlignedRect() rounds outwards, so the copied area holds the whole label even if its edges
    // fall between pixels.
    const QRect today = footer.todayLabelRect().toAlignedRect();
    // The label as drawn beside a short count, kept to compare with the long one.
    const QImage plain = footer.grab().toImage().copy(today);
    // Each number is 9,223,372,036,854,775, which is 21 characters with its commas. Together with
    // the " / " between them the count is 45 characters long, too wide for the row.
    state.today = std::numeric_limits<qint64>::max() / 1000;
    state.dailyGoal = std::numeric_limits<qint64>::max() / 1000;
    footer.setState(state);
    EXPECT_EQ(footer.grab().toImage().copy(today), plain) << "nothing of the count is drawn over \"Today\"";
    // The cut count is given in full by the tooltip, asked for 40 pixels from the right edge at
    // the height of "Today".
    EXPECT_EQ(footer.toolTipAt(QPointF(footer.width() - 40, today.center().y())), footer.countText());
}

TEST(MainWindowTest, SidebarRowsFollowTheNovel)
{
    Sidebar sidebar;
    sidebar.setState(SidebarState());
    // The sidebar is not shown in this test, so isVisible() would be false for its rows in any
    // state. isHidden() tells whether the row itself was hidden. The name has to exist, as the
    // result of findChild() is used unchecked.
    const auto shown = [&](const QString &name) { return !sidebar.findChild<QWidget *>(name)->isHidden(); };
    EXPECT_TRUE(shown("navRow_library"));
    EXPECT_TRUE(shown("navRow_rewards"));
    EXPECT_FALSE(shown("navRow_desk"));
    // isVisibleTo() also counts parents between the title and the sidebar, so it is false if a
    // container around the title is hidden.
    EXPECT_FALSE(sidebar.findChild<WrappedText *>("novelTitle")->isVisibleTo(&sidebar));

    sidebar.setState(novelState());
    for (const PageEntry &page : PageRegistry::pages())
        EXPECT_TRUE(shown("navRow_" + page.raw)) << qPrintable(page.raw);
    auto *title = sidebar.findChild<WrappedText *>("novelTitle");
    EXPECT_TRUE(title->isVisibleTo(&sidebar));
    SidebarState longTitle = novelState();
    // Repeated four times the title has 180 characters, more than two lines can hold at the width
    // of 200 used below.
    longTitle.novelTitle = QStringLiteral("The Long and Winding Chronicle of the Keeper ").repeated(4);
    sidebar.setState(longTitle);
    // One pixel is allowed for rounding: with a line spacing of 17 the height may be 35 at most.
    EXPECT_LE(title->heightForWidth(200), 2 * QFontMetrics(title->font()).lineSpacing() + 1)
        << "a long title is cut after two lines, with an ellipsis";

    QStringList clicked;
    QObject::connect(&sidebar, &Sidebar::pageClicked, [&](const QString &raw) { clicked << raw; });
    // click() emits the signal without a mouse event, so it works on a sidebar that is not on
    // screen.
    sidebar.findChild<QAbstractButton *>("navRow_plan")->click();
    EXPECT_EQ(clicked, QStringList{"plan"});
}

TEST(MainWindowTest, FailedSaveAsksBeforeClosing)
{
    // A window that closes notes its size among the machine's settings.
    QTemporaryDir machine;
    // setPath() affects just the QSettings objects made after it, so it comes before the window.
    // The directory is also declared ahead of the window and therefore outlives it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, machine.path());
    RecordingCommands commands;
    int flushes = 0;
    // The returned text is the reason why the save failed, so with this function no attempt
    // succeeds.
    MainWindow window(commands, [&] {
        ++flushes;
        return std::optional<QString>(QStringLiteral("disk full"));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool sawMessage = false;
    // Call this before close(), which blocks while the question is open. The timer fires once the
    // question's own event loop runs, and finds the box as the active modal widget. `button` and
    // `screenshot` are copied into the inner lambda because they are gone by the time it runs;
    // `sawMessage` belongs to the test and is captured by reference.
    const auto answer = [&](const QString &button, const QString &screenshot = {}) {
        QTimer::singleShot(0, [&, button, screenshot] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // The reason may stand in any of the box's texts, so one match is enough.
            for (auto *text : box->findChildren<WrappedText *>())
                sawMessage = sawMessage || text->text().contains("disk full");
            // Taken before the button is clicked, as the click ends the question.
            if (!screenshot.isEmpty()) {
                test::saveScreenshot(box, screenshot);
            }
            // Buttons are found by their exact text, so a renamed button would go unclicked and
            // the question would stay open.
            for (auto *b : box->findChildren<QAbstractButton *>()) {
                if (b->text() == button)
                    b->click();
            }
        });
    };
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        ThemeContext::shared().setLook(look);
        answer(QStringLiteral("Cancel"), QStringLiteral("quit_failure_") + look);
        // close() returns false when the window refuses to close, which is what Cancel has to
        // bring about.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(sawMessage);
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
    answer(QStringLiteral("Quit Anyway"));
    EXPECT_TRUE(window.close());
    // There were three attempts to close: one in each look and the last with Quit Anyway. Each has
    // to try a save, and more than one try per attempt is allowed.
    EXPECT_GE(flushes, 3);
}

TEST(MainWindowTest, ToastSlidesInAndLeavesByItself)
{
    RecordingCommands commands;
    MainWindow window(commands, savedFlush());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ToastView *toast = window.toast();
    // The toast rests 20 pixels above the bottom of its parent: in a parent 800 high, a toast of
    // 40 rests at 740. It is worked out anew on each call because the toast's height may change
    // with its text.
    const auto restingY = [&] { return toast->parentWidget()->height() - 20 - toast->height(); };

    toast->say(QStringLiteral("Saved"));
    // y grows downwards, so a larger value means lower. Check this right after say(), before the
    // event loop runs and the slide moves the toast.
    EXPECT_GT(toast->y(), restingY()) << "starts below its place";
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast->y() == restingY(); }, 1000));
    toast->say(QStringLiteral("Saved"));
    EXPECT_GT(toast->y(), restingY()) << "the same text again comes in as a new toast";
    // Waits for the full time on show, with 1.5 seconds to spare for the slides and a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast->isHidden(); }, ToastView::showMs + 1500));
    EXPECT_EQ(toast->text(), QString());

    // Replaces the system's setting for the whole process until the nullopt below takes the
    // override away. Without that last call, later tests would run with no slide.
    SystemAppearance::shared().setReduceMotionForTesting(true);
    toast->say(QStringLiteral("Saved"));
    // Read with no wait in between: the toast has to be in place as soon as say() returns.
    EXPECT_EQ(toast->y(), restingY()) << "no slide with reduced motion";
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

TEST(MainWindowTest, ScreenshotsInLightAndDark)
{
    RecordingCommands commands;
    MainWindow window(commands, savedFlush());
    window.resize(1200, 800);
    window.showPage(QStringLiteral("write"), QStringLiteral("p1"), QStringLiteral("The Lighthouse"));
    window.setSidebarState(novelState());
    // The pictures are for a person to look at; apart from the window being exposed, nothing is
    // checked. The file name ends in the look, as in main_window_dark.
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("neon")}) {
        ThemeContext::shared().setLook(look);
        window.setSidebarState(novelState());
        window.toast()->say(QStringLiteral("Saved"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(400); // the toast slides in
        test::saveScreenshot(&window, QStringLiteral("main_window_") + look);
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

} // namespace
} // namespace ink
