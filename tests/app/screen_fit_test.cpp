#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/shell_session.h"
#include "app/window_fixture.h"
#include "app/window_sheets.h"
#include "editor/write_controller.h"
#include "feedback/sensory_mode_sheet.h"
#include "onboarding/onboarding_model.h"
#include "planning/new_novel_sheet.h"
#include "store/store_fixture.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"
#include "typewriter/typewriter_model_sheet.h"
#include "write/word_counter_sheet.h"

// These tests run on two screens (screens.json): the primary one, 1024 by
// 700, where windows open, and a 1400 by 900 one beside it.

namespace ink::test {
namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The platform orders its screens, and picks the primary one, by name.
QScreen *smallScreen() { return screenNamed(QStringLiteral("primary-1024x700")); }
QScreen *largeScreen() { return screenNamed(QStringLiteral("side-1400x900")); }

// Whether `widget` is wholly inside `window`'s rectangle, and inside the part
// of every scroll area around it that shows.
::testing::AssertionResult shownIn(const QWidget *widget, const QWidget *window)
{
    QRect visible = widget->rect();
    for (const QWidget *up = widget; up && up != window; up = up->parentWidget()) {
        const QWidget *parent = up->parentWidget();
        if (!parent)
            break;
        visible = QRect(up->mapTo(parent, visible.topLeft()), visible.size()).intersected(parent->rect());
    }
    if (visible.size() == widget->size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qPrintable(widget->objectName()) << " shows " << visible.width() << "x"
                                         << visible.height() << " of " << widget->width() << "x" << widget->height();
}

// Turns the mouse wheel over the scroll area, as a writer would, until it is
// at its end.
void wheelToTheEnd(QScrollArea *scroll)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    for (int turn = 0; turn < 100 && bar->value() < bar->maximum(); ++turn) {
        const QPointF at = QRectF(scroll->viewport()->rect()).center();
        QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
    }
}

// Machine settings and a library of their own, with the onboarding done.
class ScreenFitTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(smallScreen() && largeScreen()) << "the tests' two screens";
        ASSERT_EQ(QGuiApplication::primaryScreen(), smallScreen());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("machine")));
        QSettings().clear();
        QSettings().setValue(OnboardingModel::settingsKey(), QVariantMap{{"done", true}, {"path", "new"}});
    }
    void TearDown() override
    {
        session_.reset();
        ThemeContext::shared().setLook(QStringLiteral("light"));
        StoreTest::TearDown();
    }
    ShellSession &startSession()
    {
        writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("write")));
        session_ = std::make_unique<ShellSession>();
        MainWindow &window = *session_->window();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return *session_;
    }

    std::unique_ptr<ShellSession> session_;
};

// The whole frame, title bar included, fits the screen's free area: the
// window gives up what its frame takes, on the first run and when it opens at
// the size it last closed at.
TEST_F(ScreenFitTest, TheWindowOpensAtItsLastSizeWithItsFrameWithinTheScreen)
{
    const QRect free = smallScreen()->availableGeometry();
    ASSERT_EQ(free.size(), QSize(1024, 700));
    RecordingCommands commands;
    const struct
    {
        QSize closedAt;
        QSize opensAt; // before the frame takes its part
    } cases[] = {
        {QSize(), free.size()},              // first run: 1200 by 800 does not fit
        {QSize(1000, 650), QSize(1000, 650)},
        {QSize(1400, 900), free.size()},
        {QSize(920, 640), QSize(920, 640)},
        {QSize(1024, 700), free.size()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closedAt.width());
        if (c.closedAt.isValid()) {
            MainWindow before(commands, savedFlush());
            before.show();
            before.resize(c.closedAt);
            ASSERT_TRUE(before.close());
        }
        MainWindow window(commands, savedFlush());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        const QRect inner = window.geometry();
        ASSERT_NE(frame, inner) << "the platform frames its windows";
        const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                             frame.bottom() - inner.bottom());
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        EXPECT_EQ(window.size(), c.opensAt.boundedTo(free.size().shrunkBy(edges)));
        // The footer's Settings button is on screen with the rest.
        auto *settings = window.findChild<QAbstractButton *>(QStringLiteral("settingsButton"));
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(shownIn(settings, &window));
    }
}

// At 1024 by 700 every sheet fits inside the window; what it holds beyond
// its height is reached by scrolling, down to its last control.
TEST_F(ScreenFitTest, EverySheetFitsASmallWindowAndScrollsToItsEnd)
{
    for (const char *look : {"light", "dark"}) {
        ThemeContext::shared().setLook(QString::fromLatin1(look));
        ShellSession &session = startSession();
        MainWindow &window = *session.window();
        ASSERT_EQ(window.frameGeometry(), smallScreen()->availableGeometry()) << "the window fills the screen";
        Store &store = session.store();

        session.showSettings();
        QDialog *settings = session.sheets()->settings();
        ASSERT_NE(settings, nullptr);
        const QList<std::pair<QString, QDialog *>> sheets = {
            {QStringLiteral("settings"), settings},
            {QStringLiteral("counter"), WordCounterSheet::present(store, &window, {})},
            {QStringLiteral("sensory"), SensoryModeSheet::present(store, &window, {})},
            {QStringLiteral("typewriter"), TypewriterModelSheet::present(store, &window, {})},
            {QStringLiteral("new_novel"), scrPresentSheet(new NewNovelSheet(store), &window, QString())},
        };
        for (const auto &[name, dialog] : sheets) {
            SCOPED_TRACE(qPrintable(name));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            EXPECT_LE(dialog->width(), window.width());
            EXPECT_LE(dialog->height(), window.height());
            auto *scroll = dialog->findChild<ScrSheetScroll *>();
            ASSERT_NE(scroll, nullptr);
            wheelToTheEnd(scroll);
            EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
            // Scrolled to its end, the body shows its lowest control; the
            // controls around the body show all the time.
            QWidget *body = scroll->widget();
            QAbstractButton *lowest = nullptr;
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (!button->isVisible())
                    continue;
                if (!body->isAncestorOf(button))
                    EXPECT_TRUE(shownIn(button, dialog));
                else if (!lowest || button->mapTo(body, QPoint(0, button->height())).y()
                                        > lowest->mapTo(body, QPoint(0, lowest->height())).y())
                    lowest = button;
            }
            ASSERT_NE(lowest, nullptr);
            EXPECT_TRUE(shownIn(lowest, dialog));
            dialog->grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/sheet_1024x700_%1_%2.png")
                                    .arg(name, QLatin1String(look)));
            dialog->reject();
        }
        window.grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/window_1024x700_%1.png").arg(QLatin1String(look)));
        session_.reset();
    }
}

// A sheet is a dialog of the window: above it, modal to it, with neither
// minimise nor maximise button, and it moves as the window moves.
TEST_F(ScreenFitTest, SheetsAreDialogsOfTheWindowAndMoveWithIt)
{
    ShellSession &session = startSession();
    MainWindow &window = *session.window();
    window.resize(900, 600);
    window.move(40, 30);
    WriteController::shared().setShowSensory(true);
    auto *sensory = window.findChild<SensoryModeSheet *>(QString(), Qt::FindChildrenRecursively);
    ASSERT_NE(sensory, nullptr);
    WriteController::shared().setShowModels(true);
    auto *models = window.findChild<TypewriterModelSheet *>();
    ASSERT_NE(models, nullptr);
    session.showSettings();
    const QList<std::pair<QString, QWidget *>> sheets = {
        {QStringLiteral("sensory"), sensory->window()},
        {QStringLiteral("typewriter"), models->window()},
        {QStringLiteral("settings"), session.sheets()->settings()},
    };
    for (const auto &[name, sheet] : sheets) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        EXPECT_EQ(sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr, &window);
        EXPECT_EQ(sheet->windowHandle()->transientParent(), window.windowHandle());
        EXPECT_EQ(sheet->windowType(), Qt::Dialog);
        EXPECT_FALSE(sheet->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    }
    QList<QPoint> before;
    for (const auto &sheet : sheets)
        before << sheet.second->pos();
    window.move(window.pos() + QPoint(60, 25));
    for (qsizetype i = 0; i < sheets.size(); ++i)
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheets[i].second->pos() == before[i] + QPoint(60, 25); }, 2000))
            << qPrintable(sheets[i].first);
}

// Over a 1400 by 900 window a sheet opens as tall as what it holds: nothing
// waits below the fold.
TEST_F(ScreenFitTest, SheetsOpenAsTallAsTheirContent)
{
    Store &store = startOnSample();
    QWidget window;
    window.setScreen(largeScreen());
    window.setGeometry(QRect(largeScreen()->geometry().topLeft(), QSize(1400, 900)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(scrSheetRoom(&window), QSize(1400, 900));

    auto *newNovel = new NewNovelSheet(store);
    const QList<std::pair<QString, QDialog *>> sheets = {
        {QStringLiteral("counter"), WordCounterSheet::present(store, &window, {})},
        {QStringLiteral("sensory"), SensoryModeSheet::present(store, &window, {})},
        {QStringLiteral("new_novel"), scrPresentSheet(newNovel, &window, QString())},
    };
    for (const auto &[name, dialog] : sheets) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto *scroll = dialog->findChild<ScrSheetScroll *>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the sheet is " << dialog->height() << " tall";
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisible())
                EXPECT_TRUE(shownIn(button, dialog));
        dialog->grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/sheet_1400x900_%1.png").arg(name));
    }
    EXPECT_TRUE(shownIn(newNovel->templateRow(QStringLiteral("mystery")), sheets.last().second));
    for (const auto &sheet : sheets)
        sheet.second->reject();
}

} // namespace
} // namespace ink::test
