#include "app/sidebar.h"
#include "app/sidebar_footer.h"
#include "companion/companion_view.h"
#include "companion/pet_bubble.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "companion/pet_frame_clock.h"
#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "support/layout_check.h"
#include "theme/theme_context.h"
#include "support/run_past.h"

#include <QAccessible>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace ink {
namespace {

class CompanionViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PetBus::shared().reset();
        SystemAppearance::shared().setReduceMotionForTesting(false);
        Clock::setForTesting([this] { return now_; });
    }
    void TearDown() override
    {
        PetBus::shared().reset();
        SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
        Clock::setForTesting(nullptr);
    }

    // The writer's own cat, moving in the active window.
    static void showMoving(CompanionView &view)
    {
        view.setSnapshot(catSettings(), QStringLiteral("happy"));
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    static Settings catSettings()
    {
        Settings settings;
        settings.pet.kind = QStringLiteral("cat");
        CatState cat;
        cat.name = QStringLiteral("Mittens");
        settings.pet.cat = cat;
        settings.pet.xpBy[QStringLiteral("cat")] = 500;
        return settings;
    }

    qint64 now_ = 1'800'000'000'000;
};

TEST_F(CompanionViewTest, AnotherKindNeverChewsPurrsOrPlaysTricks)
{
    Settings settings = catSettings();
    settings.pet.cat->event = CatEvent{QStringLiteral("yarn"), now_ + 5000};
    CompanionView::Options options;
    options.kind = QStringLiteral("author");
    CompanionView author(options);
    author.setSnapshot(settings, QStringLiteral("happy"));
    CompanionView own(CompanionView::Options{});
    own.setSnapshot(settings, QStringLiteral("happy"));
    EXPECT_EQ(author.label(), QStringLiteral("Author"));
    EXPECT_EQ(own.label(), QStringLiteral("Mittens, Kitten"));

    PetBus::shared().chomp();
    PetBus::shared().setPurrAt(now_ - 300);
    const PetFrame authorFrame = author.canvas()->frame(now_);
    EXPECT_FALSE(authorFrame.chomp);
    EXPECT_FALSE(authorFrame.purr);
    EXPECT_TRUE(author.canvas()->look().event.isEmpty());
    const PetFrame ownFrame = own.canvas()->frame(now_);
    EXPECT_TRUE(ownFrame.chomp);
    ASSERT_TRUE(ownFrame.purr);
    EXPECT_NEAR(*ownFrame.purr, 0.3, 1e-6);
    EXPECT_EQ(own.canvas()->look().event, QStringLiteral("yarn"));

    CompanionView::Options staged;
    staged.stage = 2;
    CompanionView shown(staged);
    shown.setSnapshot(settings, QStringLiteral("happy"));
    EXPECT_FALSE(shown.canvas()->frame(now_).chomp);

    CompanionView::Options odd;
    odd.kind = QStringLiteral("dragon");
    CompanionView dragon(odd);
    dragon.setSnapshot(settings, QStringLiteral("happy"));
    EXPECT_EQ(dragon.label(), QStringLiteral("dragon"));
}

TEST_F(CompanionViewTest, AClickOnATransparentCornerPokes)
{
    QWidget window;
    window.resize(400, 400);
    CompanionView::Options options;
    options.size = 60;
    options.pokable = true;
    options.showsBubble = true;
    auto *view = new CompanionView(options, &window);
    view->setSnapshot(catSettings(), QStringLiteral("happy"));
    view->move(170, 250);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(PetBus::shared().bubble());
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(PetBus::shared().bubble());
    EXPECT_TRUE(PetBus::shared().bubble()->startsWith(QStringLiteral("\u201c")));
    EXPECT_GT(PetBus::shared().chompUntil(), now_);

    PetBubble *bubble = view->bubble();
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->text(), *PetBus::shared().bubble());
    EXPECT_EQ(bubble->parentWidget(), &window);
    EXPECT_NEAR(bubble->geometry().center().x(), view->geometry().center().x(), 1);
    EXPECT_LT(bubble->geometry().bottom() - 14, view->geometry().top());
    EXPECT_TRUE(bubble->testAttribute(Qt::WA_TransparentForMouseEvents));
    // It springs in, growing as it fades in, and settles fully there.
    EXPECT_LT(bubble->presence(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(bubble->presence(), 1.0, 2000);
    // A pokable view is one button for screen readers; its press pokes.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->childCount(), 0);
    EXPECT_EQ(button->text(QAccessible::Name), view->label());
    EXPECT_EQ(PetBubble::frameWidth(60), 180);
    EXPECT_EQ(PetBubble::frameWidth(150), 240);

    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        ThemeContext::shared().setLook(look);
        window.setStyleSheet(QStringLiteral("background: %1").arg(ThemeContext::current().bg.name()));
        test::saveScreenshot(&window, QStringLiteral("companion_bubble_") + look);
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
    window.setStyleSheet({});

    PetBus::shared().reset();
    // It leaves on the spring too, and is gone once it has shrunk away.
    EXPECT_TRUE(bubble->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!bubble->isVisible(), 2000);
    EXPECT_EQ(bubble->presence(), 0);
}

TEST_F(CompanionViewTest, TheFrameClockRunsOnlyForAVisibleMovingCompanion)
{
    PetFrameClock &clock = PetFrameClock::shared();
    EXPECT_FALSE(clock.isRunning());
    {
        CompanionView view(CompanionView::Options{});
        view.setSnapshot(catSettings(), QStringLiteral("happy"));
        EXPECT_FALSE(clock.isRunning());
        view.show();
        // The companion moves only in the window the writer is using.
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        EXPECT_TRUE(clock.isRunning());
        SystemAppearance::shared().setReduceMotionForTesting(true);
        EXPECT_FALSE(clock.isRunning());
        EXPECT_FALSE(view.canvas()->motion());
        PetBus::shared().setPurrAt(now_ - 100);
        EXPECT_FALSE(view.canvas()->frame(now_).purr);
        SystemAppearance::shared().setReduceMotionForTesting(false);
        EXPECT_TRUE(clock.isRunning());
        view.hide();
        EXPECT_FALSE(clock.isRunning());
        view.show();
    }
    EXPECT_FALSE(clock.isRunning());
    CompanionView::Options still;
    still.animated = false;
    CompanionView view(still);
    view.show();
    EXPECT_FALSE(clock.isRunning());
}

// Whatever repaints the companion between two of its frames (a page moving
// beneath it) shows the frame on screen: it moves at its clock's pace only.
TEST_F(CompanionViewTest, ARepaintBetweenFramesShowsTheFrameOnScreen)
{
    CompanionView view(CompanionView::Options{});
    showMoving(view);
    ASSERT_TRUE(PetFrameClock::shared().isRunning());
    const QImage shown = view.canvas()->grab().toImage();
    for (const qint64 later : {400, 900, 1700}) {
        now_ += later;
        EXPECT_EQ(view.canvas()->grab().toImage(), shown) << later << " ms on, before the next frame";
    }
    // The next frames move it on.
    QTRY_VERIFY_WITH_TIMEOUT(view.canvas()->grab().toImage() != shown, 5000);
}

// A tick the event loop holds up (a long paint, a busy machine) shows the
// frame it was due for: the figure keeps its pace, and no pose is shown a
// tick early only to be drawn again at the next.
TEST_F(CompanionViewTest, ATickHeldUpShowsTheFrameItWasDueFor)
{
    CompanionView view(CompanionView::Options{});
    showMoving(view);
    PetFrameClock &clock = PetFrameClock::shared();
    ASSERT_TRUE(clock.isRunning());
    std::vector<qint64> frames;
    const QMetaObject::Connection shown = QObject::connect(view.canvas(), &PetCanvas::frameShown, [&] {
        frames.push_back(clock.frameMs(view.canvas()));
        // Each tick reads the time it was due at, but the third, 60 ms late.
        now_ = frames.back() + clock.interval() + (frames.size() == 2 ? 60 : 0);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 5; }, 5000));
    QObject::disconnect(shown);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], clock.interval()) << "frame " << i;
}

// Repaints that come between two frames (the window's, a page's beneath it)
// copy the picture of the frame: the figure is drawn from its paths once a
// frame, and again when its look changes.
TEST_F(CompanionViewTest, FigureIsDrawnOnceForEachFrameAndLook)
{
    CompanionView view(CompanionView::Options{});
    showMoving(view);
    PetCanvas *canvas = view.canvas();
    QTRY_VERIFY_WITH_TIMEOUT(canvas->drawn() > 0, 2000);
    const int first = canvas->drawn();
    for (int i = 0; i < 5; ++i)
        canvas->repaint();
    view.repaint();
    // Ticks that find the clock where it was.
    ASSERT_TRUE(test::runPast(3 * PetFrameClock::idleIntervalMs));
    EXPECT_EQ(canvas->drawn(), first) << "the same frame is copied, not drawn again";

    now_ += 1000;
    QTRY_COMPARE_WITH_TIMEOUT(canvas->drawn(), first + 1, 2000);
    canvas->repaint();
    EXPECT_EQ(canvas->drawn(), first + 1);

    Settings other = catSettings();
    other.pet.hue = other.pet.hue + 90;
    view.setSnapshot(other, QStringLiteral("happy"));
    canvas->repaint();
    EXPECT_EQ(canvas->drawn(), first + 2) << "a new look is drawn at once";
}

TEST_F(CompanionViewTest, SidebarFooterShowsTheCompanion)
{
    SidebarFooter footer;
    footer.resize(220, 150);
    SidebarState state;
    state.pet = catSettings().pet;
    state.companionName = QStringLiteral("Mittens");
    state.companionStage = QStringLiteral("Kitten");
    state.mood = QStringLiteral("happy");
    state.today = 420;
    state.saveLabel = QStringLiteral("Saved");
    footer.setState(state);
    footer.show();
    auto *view = footer.findChild<CompanionView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->width(), 40);
    EXPECT_FALSE(view->bubble());
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(view->canvas()->look().kind, QStringLiteral("cat"));
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        ThemeContext::shared().setLook(look);
        footer.setStyleSheet(QStringLiteral("background: %1").arg(ThemeContext::current().panel.name()));
        test::saveScreenshot(&footer, QStringLiteral("sidebar_footer_companion_") + look);
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

} // namespace
} // namespace ink
