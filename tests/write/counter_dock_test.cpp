#include <QAbstractScrollArea>
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

#include "companion/companion_view.h"
#include "companion/pet_canvas.h"
#include "companion/pet_bus.h"
#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "write/w_counter_card.h"
#include "write/w_dock_bubble.h"
#include "write/w_dock_button.h"
#include "write/w_dock_pill.h"
#include "theme/kept_fade.h"
#include "theme/spring.h"
#include "write/write_counter_dock.h"
#include "write/w_confetti.h"
#include "write/word_counter_sheet.h"
#include "editor/write_controller.h"
#include "write/write_surface.h"
#include "write/write_view.h"
#include "write/write_manuscript.h"
#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "store/manuscript_fixture.h"
#include "support/run_past.h"

namespace ink::test {
namespace {

// Sends a press, one move and a release with the left button, `delta` apart.
void drag(QWidget *widget, const QPoint &delta)
{
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Counts the paints of the widgets it watches that reach into `area` of `window`.
struct PaintsInto : QObject {
    explicit PaintsInto(QWidget &window) : window(&window) {}
    QWidget *window;
    QRect area;
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = static_cast<QWidget *>(watched);
            count += static_cast<QPaintEvent *>(event)
                         ->region()
                         .translated(widget->mapTo(window, QPoint(0, 0)))
                         .intersects(area);
        }
        return false;
    }
};

// The counter dock over an area of the writing page, on the sample library
// (novel p1, scene s1 current).
class CounterDockTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ThemeContext::shared().setTheme(Theme::light());
        PetBus::shared().reset();
        startOnSample(1000, QStringLiteral("write"));
    }
    void TearDown() override
    {
        page_.reset();
        PetBus::shared().reset();
        // Tests of the fades set motion on or off: put back here, a test that
        // stops at a failed assertion leaves it set for none after it.
        SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
        StoreTest::TearDown();
    }
    Store &store() { return *m_store; }
    void settings(const std::function<void(Settings &)> &change)
    {
        Settings s = store().settings();
        change(s);
        store().setSettings(s);
    }
    void counter(const std::function<void(CounterSettings &)> &change)
    {
        settings([&](Settings &s) { change(s.counter); });
    }
    // The writing page shown at a size roomy enough for the whole dock, and its dock.
    WriteCounterDock *showAtFullSize(WriteView &view)
    {
        view.resize(1300, 800);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return nullptr;
        QTest::qWait(300);
        return view.surface()->page()->findChild<WriteCounterDock *>();
    }
    // What the window's backing store holds over `widget`'s rectangle.
    static QImage windowPixels(QWidget &window, const QWidget *widget)
    {
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(area);
    }
    WriteCounterDock &open(int width, int height, bool compact = false)
    {
        page_.reset(backdrop());
        page_->resize(width, height);
        dock_ = new WriteCounterDock(store(), compact, page_.get());
        dock_->setGeometry(0, 0, width, height);
        page_->show();
        return *dock_;
    }

    std::unique_ptr<QWidget> page_;
    WriteCounterDock *dock_ = nullptr;
};

TEST_F(CounterDockTest, ASmallAreaShowsThePillUntilOpened)
{
    WriteCounterDock &dock = open(759, 600);
    EXPECT_TRUE(dock.tucked());
    EXPECT_TRUE(dock.pill()->isVisible());
    EXPECT_FALSE(dock.card()->isVisible());

    dock.pill()->click();
    EXPECT_FALSE(dock.tucked());
    EXPECT_TRUE(dock.card()->isVisible());
    EXPECT_FALSE(WriteCounterDock::tuckedFlag(store().settings().counter)); // nothing saved

    // Large again, then small: tucked again.
    dock.setGeometry(0, 0, 900, 600);
    EXPECT_FALSE(dock.tucked());
    dock.setGeometry(0, 0, 900, 519);
    EXPECT_TRUE(dock.tucked());
    // The tuck button in a small area never sets the flag.
    dock.pill()->click();
    dock.tuckButton()->click();
    EXPECT_TRUE(dock.tucked());
    EXPECT_FALSE(WriteCounterDock::tuckedFlag(store().settings().counter));
}

TEST_F(CounterDockTest, TheTuckedFlagIsAJsonTrueSavedByTheButtons)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteCounterDock &dock = open(900, 600);
    EXPECT_FALSE(dock.tucked());
    auto *content = dock.findChild<QWidget *>(QStringLiteral("counterDockContent"));
    EXPECT_EQ(content->graphicsEffect(), nullptr);
    dock.tuckButton()->click();
    EXPECT_NE(content->graphicsEffect(), nullptr); // the pill fades in
    EXPECT_TRUE(store().settings().counter.extra.value(QStringLiteral("tucked")) == JSONValue(true));
    EXPECT_TRUE(dock.tucked());
    EXPECT_TRUE(store().isDirty());
    dock.pill()->click();
    EXPECT_TRUE(store().settings().counter.extra.value(QStringLiteral("tucked")) == JSONValue(false));
    EXPECT_FALSE(dock.tucked());
    // A flag of another kind counts as absent.
    counter([](CounterSettings &c) { c.extra.insert(QStringLiteral("tucked"), JSONValue(QStringLiteral("true"))); });
    EXPECT_FALSE(dock.tucked());
}

TEST_F(CounterDockTest, CornersPlaceTheDockAndTypewriterModeLiftsTheBottomOnes)
{
    struct Case {
        const char *pos;
        const char *mode;
        bool right, top;
    };
    const Case cases[] = {
        {"br", "editor", true, false}, {"bl", "editor", false, false},   {"tl", "editor", false, true},
        {"tr", "editor", true, true},  {"br", "typewriter", true, true}, {"bl", "typewriter", false, true},
    };
    WriteCounterDock &dock = open(900, 600);
    for (const Case &c : cases) {
        settings([&](Settings &s) {
            s.counter.pos = QString::fromLatin1(c.pos);
            s.editorMode = QString::fromLatin1(c.mode);
        });
        const QRectF frame = dock.dockFrame();
        if (c.right)
            EXPECT_NEAR(frame.right(), 900 - 16, 0.5) << c.pos << c.mode;
        else
            EXPECT_NEAR(frame.left(), 16, 0.5) << c.pos << c.mode;
        if (c.top)
            EXPECT_NEAR(frame.top(), 14, 0.5) << c.pos << c.mode;
        else
            EXPECT_NEAR(frame.bottom(), 600 - 14, 0.5) << c.pos << c.mode;
    }
    EXPECT_EQ(store().settings().counter.pos, QStringLiteral("bl")); // never rewritten
}

// A position text of none of the four corners lies bottom-trailing and grows
// from there; its margins stay on the side and edge its letters name.
TEST_F(CounterDockTest, AnUnknownPositionLiesBottomTrailing)
{
    struct Case {
        const char *pos;
        qreal rightGap, bottomGap;
    };
    const Case cases[] = {{"", 0, 14}, {"middle", 0, 14}, {"xr", 16, 14}, {"tx", 0, 0}};
    WriteCounterDock &dock = open(900, 600);
    for (const Case &c : cases) {
        for (double scale : {1.0, 1.5}) {
            counter([&](CounterSettings &s) {
                s.pos = QString::fromLatin1(c.pos);
                s.scale = scale;
            });
            const QRectF frame = dock.dockFrame();
            EXPECT_NEAR(frame.right(), 900 - c.rightGap, 0.5) << c.pos << " at " << scale;
            EXPECT_NEAR(frame.bottom(), 600 - c.bottomGap, 0.5) << c.pos << " at " << scale;
            EXPECT_GT(frame.center().x(), 450) << c.pos << " at " << scale;
        }
    }
}

TEST_F(CounterDockTest, TheGripScalesByItsDragAndSavesAtTheEnd)
{
    WriteCounterDock &dock = open(900, 600);
    drag(dock.grip(), QPoint(80, 0));
    EXPECT_DOUBLE_EQ(store().settings().counter.scale, 1.25);
    EXPECT_DOUBLE_EQ(dock.scale(), 1.25);
    // Everything in the dock grows with it.
    EXPECT_EQ(dock.minButton()->width(), 30);
    EXPECT_EQ(dock.companion()->width(), 108);
    EXPECT_EQ(dock.tuckButton()->width(), 25);
    counter([](CounterSettings &c) { c.scale = 1; });
    drag(dock.grip(), QPoint(160, 160));
    EXPECT_DOUBLE_EQ(store().settings().counter.scale, 1.9);
    drag(dock.grip(), QPoint(-900, 0));
    EXPECT_DOUBLE_EQ(store().settings().counter.scale, 0.55);
    EXPECT_EQ(WriteCounterDock::gripScale(1, QPointF(80, 0)), 1.25);
}

TEST_F(CounterDockTest, AMoveBeginsAtFivePointsAndEndsFree)
{
    WriteCounterDock &dock = open(900, 600);
    const QRectF before = dock.dockFrame();
    drag(dock.card(), QPoint(3, 0));
    EXPECT_FALSE(store().settings().counter.free);
    EXPECT_EQ(dock.dockFrame(), before);

    drag(dock.card(), QPoint(-100, -50));
    const CounterSettings &c = store().settings().counter;
    EXPECT_TRUE(c.free);
    EXPECT_NEAR(c.fx * 900, before.left() - 100, 0.01);
    EXPECT_NEAR(c.fy * 600, before.top() - 50, 0.01);
    EXPECT_NEAR(dock.dockFrame().left(), before.left() - 100, 0.5);

    // Released past the edge, it comes back 4 points inside.
    drag(dock.card(), QPoint(-2000, -2000));
    EXPECT_NEAR(dock.dockFrame().topLeft().x(), 4, 0.5);
    EXPECT_NEAR(dock.dockFrame().topLeft().y(), 4, 0.5);
    EXPECT_EQ(WriteCounterDock::clampOrigin({900, 900}, {10, 10}, {100, 100}), QPointF(36, 56));
    EXPECT_EQ(WriteCounterDock::clampOrigin({50, 50}, {200, 200}, {100, 100}), QPointF(4, 4));
}

TEST_F(CounterDockTest, ThePillReadsTheCountAgainstItsGoal)
{
    counter([](CounterSettings &c) {
        c.metric = QStringLiteral("scene");
        c.goals.insert(QStringLiteral("scene"), 1500);
        c.extra.insert(QStringLiteral("tucked"), JSONValue(true));
    });
    store().setScenePlainText(QStringLiteral("s1"), QStringLiteral("w ").repeated(12345), false);
    WriteCounterDock &dock = open(900, 600);
    ASSERT_TRUE(dock.pill()->isVisible());
    EXPECT_EQ(WDockPill::countText(store().writeCounterMetric()), QStringLiteral("12,345 / 1,500"));
    EXPECT_EQ(dock.pill()->accessibleName(), QStringLiteral("Show companion and word counter, 12345 words"));
    EXPECT_TRUE(dock.pill()->toolTip().endsWith(QStringLiteral(" and the word counter (drag to move)")));
    EXPECT_EQ(WDockPill::countText({0, -3, {}, {}}), QStringLiteral("0 / 1"));
    counter([](CounterSettings &c) { c.show = false; });
    EXPECT_FALSE(dock.pill()->showsCount());
}

TEST_F(CounterDockTest, ShowCollapsedAndCompactDecideTheRow)
{
    WriteCounterDock &dock = open(900, 600);
    EXPECT_TRUE(dock.card()->isVisible());
    EXPECT_EQ(dock.minButton()->toolTip(), QStringLiteral("Hide the counter"));
    dock.minButton()->click();
    EXPECT_TRUE(store().settings().counter.collapsed);
    EXPECT_FALSE(dock.card()->isVisible());
    EXPECT_TRUE(dock.minButton()->isVisible());
    EXPECT_EQ(dock.minButton()->toolTip(), QStringLiteral("Show the counter"));
    counter([](CounterSettings &c) { c.show = false; });
    EXPECT_FALSE(dock.minButton()->isVisible());
    EXPECT_TRUE(dock.companion()->isVisible());
    EXPECT_TRUE(dock.tuckButton()->isVisible());

    counter([](CounterSettings &c) {
        c.show = true;
        c.collapsed = false;
    });
    WriteCounterDock &compact = open(900, 600, true);
    EXPECT_FALSE(compact.card()->isVisible());
    EXPECT_FALSE(compact.minButton()->isVisible());
    EXPECT_EQ(compact.companion()->width(), 60);
}

TEST_F(CounterDockTest, StoredScaleAndOpacityAreDrawnWithinRange)
{
    EXPECT_EQ(WriteCounterDock::shownScale(5), 1.9);
    EXPECT_EQ(WriteCounterDock::shownScale(0.1), 0.55);
    EXPECT_EQ(WriteCounterDock::shownScale(0), 0);
    EXPECT_EQ(WriteCounterDock::shownOpacity(0), 0.3);
    EXPECT_EQ(WriteCounterDock::shownOpacity(2), 1);
    counter([](CounterSettings &c) { c.scale = 0; });
    WriteCounterDock &dock = open(900, 600);
    EXPECT_FALSE(dock.card()->isVisible());
    EXPECT_TRUE(dock.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(store().settings().counter.scale, 0); // the stored value stays
}

// The pill and the full dock trade places on a spring of many frames: the
// dock is drawn off screen for the fade once, and that picture fades in,
// where each frame drawn off screen anew had Qt walk the whole window first.
TEST_F(CounterDockTest, TuckingFadesOnePictureOfTheDock)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteCounterDock &dock = open(900, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    auto *content = dock.findChild<QWidget *>(QStringLiteral("counterDockContent"));
    dock.tuckButton()->click();
    const QPointer<KeptFade> fade = qobject_cast<KeptFade *>(content->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    int frames = 0, drawn = 0;
    const auto painted = [&] {
        if (fade) {
            ++frames;
            drawn = fade->drawnOffScreen();
        }
    };
    QTimer frame;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        page_->repaint();
        painted();
    });
    frame.start(16);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
    EXPECT_GT(frames, 5);
    EXPECT_LE(drawn, 1) << "over " << frames << " frames of the fade";
}

// The window made small enough for the dock to tuck into its pill: the two
// trade places on a spring of many frames, each put on the window over what
// the page showed beneath the dock, where each had the page's text painted
// again under it.
TEST_F(CounterDockTest, AResizeFadesThePillWithoutPaintingThePageBeneathAtEachFrame)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    ASSERT_FALSE(dock->tucked());
    // The times the widget of the page painted most often painted.
    struct Paints : QObject {
        QHash<QObject *, int> each;
        int most() const
        {
            int most = 0;
            for (const int count : each)
                most = std::max(most, count);
            return most;
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            each[watched] += event->type() == QEvent::Paint;
            return false;
        }
    } beneath;
    QWidget *text = view.surface()->pageContent();
    ASSERT_NE(text, nullptr);
    for (QWidget *widget : text->findChildren<QWidget *>())
        widget->installEventFilter(&beneath);
    view.resize(1300, 480);
    ASSERT_TRUE(dock->tucked());
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    const QPointer<KeptFade> fade = qobject_cast<KeptFade *>(content->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    // A frame put on the window is the one Qt paints at the same point of the fade.
    int shown = 0, drawnOffScreen = 0;
    std::optional<bool> sameAsPainted;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fade)
            return;
        shown = fade->shownOverBackdrop();
        drawnOffScreen = fade->drawnOffScreen();
        if (shown >= 8 && !sameAsPainted) {
            const QImage put = windowPixels(view, content);
            view.repaint();
            sameAsPainted = put == windowPixels(view, content);
        }
    });
    watch.start(5);
    beneath.each.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
    EXPECT_GT(shown, 5) << "frames of the fade put on the window";
    EXPECT_EQ(sameAsPainted, std::optional<bool>(true));
    // The pill painted itself on the window: drawn off screen, it had Qt walk the whole window first.
    EXPECT_EQ(drawnOffScreen, 0);
    // The resize's own paint, the one that compared a frame, and maybe a blink of the caret.
    EXPECT_LE(beneath.most(), 4) << "the page beneath painted over " << shown << " frames";
}

// The fade's last frame is the dock whole over the page: the fade ends on
// it, into the pill and out of it, without the page beneath the dock being
// painted again for the picture the window shows already.
TEST_F(CounterDockTest, AResizeEndsTheFadeOnItsLastFrameWithoutPaintingThePageBeneathAgain)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    const auto dockArea = [&] { return QRect(content->mapTo(&view, QPoint(0, 0)), content->size()); };
    // The paints of the widgets outside the dock that reach into its area.
    PaintsInto beneath(view);
    for (QWidget *widget : view.findChildren<QWidget *>())
        if (widget != dock && !dock->isAncestorOf(widget))
            widget->installEventFilter(&beneath);
    for (const int height : {480, 800}) {
        SCOPED_TRACE(height);
        view.resize(1300, height);
        ASSERT_EQ(dock->tucked(), height == 480);
        const QPointer<KeptFade> fade = qobject_cast<KeptFade *>(content->graphicsEffect());
        ASSERT_NE(fade, nullptr);
        int shown = 0, paintsWhileFading = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!fade)
                return;
            shown = fade->shownOverBackdrop();
            beneath.area = dockArea();
            paintsWhileFading = beneath.count;
        });
        watch.start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
        QTest::qWait(50);
        EXPECT_GT(shown, 5) << "frames of the fade put on the window";
        EXPECT_EQ(beneath.count, paintsWhileFading) << "paints beneath the dock after the fade";
        const QImage ended = windowPixels(view, content);
        view.repaint();
        EXPECT_TRUE(ended == windowPixels(view, content)) << "the window shows the dock as Qt paints it";
    }
}

// A resize back across the size where the dock tucks, while the pill and the
// dock still trade places: the spring starts again from the row the resize
// placed. The row being left was put on the window first, at the spring's
// start, twice, for the resize's own paint to cover at once.
TEST_F(CounterDockTest, AResizeBackWhileFadingPutsNoFrameOfTheRowItLeaves)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    // The first resize starts the fade; the two after it come while it runs.
    QPointer<KeptFade> fade;
    for (const int height : {480, 800, 480}) {
        SCOPED_TRACE(height);
        const int shown = fade ? fade->shownOverBackdrop() : 0;
        view.resize(1300, height);
        ASSERT_EQ(dock->tucked(), height == 480);
        if (fade) {
            ASSERT_EQ(content->graphicsEffect(), fade.data());
            EXPECT_EQ(fade->shownOverBackdrop(), shown) << "frames put on the window by the resize itself";
        }
        fade = qobject_cast<KeptFade *>(content->graphicsEffect());
        ASSERT_NE(fade, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fade || fade->shownOverBackdrop() > shown; }, 2000));
        ASSERT_NE(fade, nullptr) << "the fade runs on";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
}

// The full dock fades in as one picture of it drawn off screen, the
// companion's pose at the untuck among it: each frame of the companion while
// the dock faded in repainted the companion, and the page beneath it, for
// the picture the fade showed already.
TEST_F(CounterDockTest, TheCompanionsFramesLeaveThePageBeneathAsTheDockFadesIn)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    view.resize(1300, 480);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !content->graphicsEffect(); }, 5000)) << "the pill's fade ends";
    // The paints of the page that reach beneath the companion.
    PaintsInto beneath(view);
    for (QWidget *widget : view.surface()->pageContent()->findChildren<QWidget *>())
        widget->installEventFilter(&beneath);
    view.resize(1300, 800);
    ASSERT_FALSE(dock->tucked());
    const QPointer<KeptFade> fade = qobject_cast<KeptFade *>(content->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    // From the resize's own paint on, which draws the picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade || fade->fadesKeptPicture(); }, 1000));
    const CompanionView *companion = dock->companion();
    beneath.area = QRect(companion->mapTo(&view, QPoint(0, 0)), companion->size());
    int frames = 0;
    QObject::connect(companion->canvas(), &PetCanvas::frameShown, fade, [&] { ++frames; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
    ASSERT_GT(frames, 0) << "frames of the companion while the dock fades in";
    EXPECT_EQ(beneath.count, 0) << "paints beneath the companion over " << frames << " frames of it";
}

// A frame of the fade between the pill and the full dock shows the page
// beneath the dock through it: each pixel of the dock's area lies between
// what the page shows there bare and what it shows with the dock whole.
// Read from the wrong place of the window, the page beneath was another
// part of the window: the pill faded in over nothing and came in at the
// fade's end, and the full dock over strips of the window's top corner.
TEST_F(CounterDockTest, AResizeFadesTheDockInOverThePageBeneathIt)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    const auto between = [](int shown, int bare, int whole) {
        return shown >= std::min(bare, whole) - 1 && shown <= std::max(bare, whole) + 1;
    };
    for (const int height : {480, 800}) {
        SCOPED_TRACE(height);
        view.resize(1300, height);
        const QPointer<KeptFade> fade = qobject_cast<KeptFade *>(content->graphicsEffect());
        ASSERT_NE(fade, nullptr);
        QImage frame;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (fade && frame.isNull() && fade->shownOverBackdrop() >= 3)
                frame = windowPixels(view, content);
        });
        watch.start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fade; }, 5000)) << "the fade ends";
        watch.stop();
        ASSERT_FALSE(frame.isNull()) << "frames of the fade put on the window";
        view.repaint();
        const QImage whole = windowPixels(view, content);
        content->hide();
        view.repaint();
        const QImage bare = windowPixels(view, content);
        content->show();
        view.repaint();
        ASSERT_EQ(frame.size(), whole.size());
        int outside = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb f = frame.pixel(x, y), w = whole.pixel(x, y), b = bare.pixel(x, y);
                outside += !(between(qRed(f), qRed(b), qRed(w)) && between(qGreen(f), qGreen(b), qGreen(w))
                             && between(qBlue(f), qBlue(b), qBlue(w)));
            }
        EXPECT_EQ(outside, 0) << "pixels of " << frame.width() << "x" << frame.height();
        EXPECT_NE(frame, whole) << "a frame before the fade's end";
    }
}

// Past the fade's last frame the spring swings beyond its end and back,
// which the dock, whole, cannot show: each frame of it woke the window for a
// picture it already showed, and in focus mode painted the dock again.
TEST_F(CounterDockTest, TheSpringRestsOnTheFadesLastFrame)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteView view(store());
    WriteCounterDock *dock = showAtFullSize(view);
    ASSERT_NE(dock, nullptr);
    const auto *spring = dock->findChild<SpringValue *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(spring, nullptr);
    auto *content = dock->findChild<QWidget *>(QStringLiteral("counterDockContent"));
    for (const bool zen : {false, true}) {
        store().setZen(zen);
        for (const int height : {480, 800}) {
            SCOPED_TRACE(testing::Message() << "zen " << zen << ", height " << height);
            view.resize(1300, height);
            ASSERT_TRUE(spring->moving());
            const auto whole = [&] {
                const auto *fade = qobject_cast<QGraphicsOpacityEffect *>(content->graphicsEffect());
                return !fade || fade->opacity() >= (zen ? 0.85 : 1);
            };
            EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "the fade ends";
            EXPECT_FALSE(spring->moving()) << "at " << spring->value();
        }
    }
}

TEST_F(CounterDockTest, FocusModeFadesTheDockAndIdleTheCard)
{
    WriteCounterDock &dock = open(900, 600);
    EXPECT_EQ(dock.findChild<QWidget *>(QStringLiteral("counterDockContent"))->graphicsEffect(), nullptr);
    store().setZen(true);
    EXPECT_NE(dock.findChild<QWidget *>(QStringLiteral("counterDockContent"))->graphicsEffect(), nullptr);
    store().setZen(false);
}

TEST_F(CounterDockTest, ScreenshotsOfCornersStylesAndTheBubble)
{
    SystemAppearance::shared().setReduceMotionForTesting(true); // every change in place at once
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(look.look == std::string("dark") ? Theme::darkBase() : Theme::light());
        store().setScenePlainText(QStringLiteral("s1"), QStringLiteral("w ").repeated(1234), false);
        WriteCounterDock &dock = open(900, 600);
        for (const char *pos : {"tl", "tr", "bl", "br"}) {
            for (const char *style : {"odometer", "ring", "minimal"}) {
                counter([&](CounterSettings &c) {
                    c.pos = QString::fromLatin1(pos);
                    c.style = QString::fromLatin1(style);
                });
                saveScreenshot(page_.get(), QStringLiteral("counter_dock_%1_%2_%3")
                                                .arg(QLatin1String(pos), QLatin1String(style), QLatin1String(look.name)));
            }
        }
        PetBus::shared().speak(QStringLiteral("Goal reached. I'm so proud of us."), 60000);
        counter([](CounterSettings &c) {
            c.pos = QStringLiteral("tr");
            c.style = QStringLiteral("odometer");
        });
        saveScreenshot(page_.get(), QStringLiteral("counter_dock_bubble_%1").arg(QLatin1String(look.name)));
        ASSERT_TRUE(dock.bubble()->isVisible());
        // The bubble hangs below a dock at the top, its small corner on the dock's side.
        EXPECT_GT(dock.bubble()->geometry().center().y(), dock.card()->geometry().center().y());
        PetBus::shared().reset();
        counter([](CounterSettings &c) { c.extra.insert(QStringLiteral("tucked"), JSONValue(true)); });
        saveScreenshot(page_.get(), QStringLiteral("counter_pill_%1").arg(QLatin1String(look.name)));
        counter([](CounterSettings &c) { c.extra.remove(QStringLiteral("tucked")); });
        dock_ = nullptr;
    }
    ThemeContext::shared().setTheme(Theme::light());
}


// The page beneath the dock may move at every frame (the typewriter's sheet
// under its carriage) and repaint the companion's bubble with it: once it
// has come in, the bubble is copied from its picture, and drawn again only
// when what it says changes.
TEST_F(CounterDockTest, TheBubbleOverAMovingPageIsDrawnOnceItHasComeIn)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WriteCounterDock &dock = open(900, 600);
    PetBus::shared().speak(QStringLiteral("Goal reached. I'm so proud of us."), 60000);
    WDockBubble *bubble = dock.bubble();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->isVisible() && !bubble->entering(); }, 5000));
    QTest::qWait(50);
    const int drawnBefore = bubble->drawn();
    int paints = 0;
    struct Paints : QObject {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    watch.count = &paints;
    bubble->installEventFilter(&watch);
    const QRect beneath(bubble->mapTo(page_.get(), QPoint(0, 0)), bubble->size());
    for (int frame = 0; frame < 10; ++frame)
        page_->repaint(beneath);
    bubble->removeEventFilter(&watch);
    EXPECT_EQ(paints, 10);
    EXPECT_EQ(bubble->drawn(), drawnBefore) << "drawn again over the moving page";
    PetBus::shared().speak(QStringLiteral("Another line."), 60000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->text() == QStringLiteral("Another line."); }, 5000));
    page_->repaint(beneath);
    EXPECT_GT(bubble->drawn(), drawnBefore) << "what it says changed";
}

TEST_F(CounterDockTest, TheWritingPageHostsTheDockTheConfettiAndTheSheet)
{
    WriteController &hub = WriteController::shared();
    hub.setOverlayBinder(false);
    hub.setOverlayInspector(false);
    hub.setSaidHungry(true);
    WriteView view(store());
    view.resize(1300, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    QWidget *page = view.surface()->page();
    auto *dock = page->findChild<WriteCounterDock *>();
    ASSERT_NE(dock, nullptr);
    // Over the page, but off its scroll bar when it shows one.
    auto *shown = qobject_cast<QAbstractScrollArea *>(view.surface()->pageContent());
    ASSERT_NE(shown, nullptr);
    const QRect viewport(shown->viewport()->mapTo(page, QPoint(0, 0)), shown->viewport()->size());
    EXPECT_EQ(dock->geometry(), QRect(0, 0, viewport.right() + 1, page->height()));
    // The page beneath keeps the clicks outside the dock.
    const QWidget *atTopLeft = page->childAt(QPoint(40, 40));
    EXPECT_TRUE(atTopLeft == nullptr || !dock->isAncestorOf(atTopLeft)) << atTopLeft->objectName().toStdString();
    EXPECT_TRUE(dock->isAncestorOf(page->childAt(dock->card()->geometry().center() +
                                                 dock->card()->parentWidget()->pos())));

    hub.setConfettiAt(Clock::now());
    EXPECT_NE(page->findChild<WConfetti *>(), nullptr);
    hub.setConfettiAt(std::nullopt);

    hub.setShowCounterSettings(false);
    dock->card()->gear()->click();
    EXPECT_TRUE(hub.showCounterSettings());
    QDialog *sheet = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (dialog && dialog->isVisible() && dialog->findChild<WordCounterSheet *>())
            sheet = dialog;
    }
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<QAbstractButton *>(QStringLiteral("doneButton"))->click();
    EXPECT_FALSE(hub.showCounterSettings());
}

// Page Down through a chapter of short scenes takes the caret from scene to
// scene and changes nothing the dock shows: the dock, full or tucked into its
// pill, is left as it was, none of its widgets told anything afresh, and the
// pill, repainted with the page moving beneath it, copies its drawing.
TEST_F(CounterDockTest, PageDownIntoAnotherSceneLeavesTheDockAsItWas)
{
    QString shape = QStringLiteral("A(");
    for (int i = 0; i < 20; ++i)
        shape += QStringLiteral("a%1 ").arg(i);
    store().edit([&](Project &p) {
        p.chapters = novel(shape + QLatin1Char(')')).chapters;
        int n = 0;
        for (const Scene &scene : p.chapters.first().scenes)
            setText(p, scene.id, QStringLiteral("The tide came in over the flats and the gulls rose. ").repeated(3 + n++ % 3));
    });
    settings([](Settings &s) {
        s.ui.sid = QStringLiteral("a0");
        s.ui.focusId = QStringLiteral("A");
        s.typewriter = false;
    });
    WriteController &hub = WriteController::shared();
    hub.setOverlayBinder(false);
    hub.setOverlayInspector(false);
    const auto caretSceneId = [] {
        auto *view = qobject_cast<KRTextView *>(QApplication::focusWidget());
        return view && view->handle() ? view->handle()->sceneID() : QString();
    };
    // What the dock's widgets are told afresh as the Store tells of the scene
    // change: their tooltips, as a row built again sets them. (The save the
    // change sets going tells of more a moment later.)
    struct Told : QObject
    {
        const Store *store = nullptr;
        WriteCounterDock *dock = nullptr;
        QStringList widgets;
        int pillPaints = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            pillPaints += event->type() == QEvent::Paint && dock && watched == dock->pill();
            if (event->type() == QEvent::ToolTipChange && store->sceneNotice()
                && widget && dock && dock->isAncestorOf(widget))
                widgets << widget->objectName();
            return false;
        }
    };
    // The pill counting the current scene's words follows the caret from scene to scene.
    const auto sceneCount = [&] { return WDockPill::countText(store().writeCounterMetric()); };
    for (const QSize size : {QSize(1300, 800), QSize(900, 500)}) {
        WriteView view(store());
        view.resize(size);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto *dock = view.surface()->page()->findChild<WriteCounterDock *>();
        ASSERT_NE(dock, nullptr);
        hub.focus(QStringLiteral("a0"), WFocusAt::start(), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caretSceneId() == QStringLiteral("a0"); }, 5000));
        Told told;
        told.store = &store();
        told.dock = dock;
        qApp->installEventFilter(&told);
        const int pillDrawn = dock->pill()->drawn();
        QStringList visited{caretSceneId()};
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            ASSERT_TRUE(runPast(WriteManuscript::scrollMs + WriteManuscript::arrivalDelayMs));
            visited << caretSceneId();
        }
        qApp->removeEventFilter(&told);
        visited.removeDuplicates();
        ASSERT_GE(visited.size(), 3) << "the presses took the caret into other scenes";
        EXPECT_EQ(dock->tucked(), size.height() < 520);
        EXPECT_TRUE(told.widgets.isEmpty()) << size.width() << "x" << size.height() << ": "
                                            << qPrintable(told.widgets.join(QLatin1Char(' ')));
        if (!dock->tucked())
            continue;
        EXPECT_GT(told.pillPaints, 0) << "the page moved beneath the pill";
        EXPECT_EQ(dock->pill()->drawn(), pillDrawn);
        counter([](CounterSettings &c) { c.metric = QStringLiteral("scene"); });
        for (int press = 0; press < 3; ++press) {
            const QString left = caretSceneId();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            ASSERT_TRUE(runPast(WriteManuscript::scrollMs + WriteManuscript::arrivalDelayMs));
            ASSERT_NE(caretSceneId(), left);
            EXPECT_EQ(dock->pill()->accessibleName(), QStringLiteral("Show companion and word counter, %1 words")
                                                          .arg(store().writeCounterMetric().v))
                << qPrintable(sceneCount());
        }
        counter([](CounterSettings &c) { c.metric = QStringLiteral("today"); });
    }
}


TEST(WDockBubbleShape, WrapsAtThreeHundredAndGrowsDown)
{
    WDockBubble bubble;
    bubble.set(QStringLiteral("Short."), true, 1);
    const QSizeF one = bubble.bubbleSize();
    bubble.set(QStringLiteral("A much longer line of speech that cannot possibly fit in three hundred points of width "
                              "and so wraps onto more lines."),
               true, 1);
    const QSizeF many = bubble.bubbleSize();
    EXPECT_LE(many.width(), WDockBubble::maxTextWidth + 26);
    EXPECT_GT(many.height(), one.height() * 1.5);
    // The small corner is on the dock's side: bottom-right at the right, bottom-left otherwise.
    const QRectF r(QPointF(0, 0), many);
    EXPECT_TRUE(bubble.shape().contains(r.bottomRight() + QPointF(-2, -2)));
    EXPECT_FALSE(bubble.shape().contains(r.bottomLeft() + QPointF(2, -2)));
    bubble.set(bubble.text(), false, 1);
    EXPECT_FALSE(bubble.shape().contains(r.bottomRight() + QPointF(-2, -2)));
    EXPECT_TRUE(bubble.shape().contains(r.bottomLeft() + QPointF(2, -2)));

    // It comes in on a spring each time it shows, at once when motion is reduced.
    SystemAppearance::shared().setReduceMotionForTesting(false);
    bubble.show();
    EXPECT_TRUE(bubble.entering());
    EXPECT_LT(bubble.entered(), 0.5);
    bubble.hide();
    SystemAppearance::shared().setReduceMotionForTesting(true);
    bubble.show();
    EXPECT_FALSE(bubble.entering());
    EXPECT_EQ(bubble.entered(), 1);
}

} // namespace
} // namespace ink::test
