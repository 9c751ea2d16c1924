#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QHash>
#include <QPaintEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/shell_session.h"
#include "app/sidebar_footer.h"
#include "companion/companion_drawing.h"
#include "companion/companion_view.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "companion/pet_frame_clock.h"
#include "editor/kr_text_view.h"
#include "feedback/sensory_fx_overlay.h"
#include "onboarding/onboarding_model.h"
#include "platform/clock.h"
#include "platform/frame_pulse.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "theme/kept_drop_shadow.h"
#include "write/write_manuscript.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_key_view.h"

namespace ink::test {
namespace {

// Every timer and paint event of the application over a stretch of real time.
class EventTally : public QObject
{
public:
    EventTally() { qApp->installEventFilter(this); }
    ~EventTally() override { qApp->removeEventFilter(this); }

    QHash<QObject *, int> timers;
    QHash<QObject *, QString> timerNames;
    QHash<QObject *, std::pair<QString, int>> paintsPerWidget; // class and paints
    QStringList paints; // "class rect" of each, for the failure message
    int paintsOf(const char *className) const
    {
        return int(std::count_if(paints.begin(), paints.end(),
                                 [&](const QString &p) { return p.startsWith(QLatin1String(className)); }));
    }
    // The paints of the busiest widget of the class.
    int mostPaintsOf(const char *className) const
    {
        int most = 0;
        for (const auto &[widgetClass, count] : std::as_const(paintsPerWidget))
            if (widgetClass == QLatin1String(className))
                most = std::max(most, count);
        return most;
    }
    // Paints of more than the caret's rectangle (every widget under the
    // caret paints its piece of it).
    QStringList beyondTheCaret() const
    {
        QStringList larger;
        for (const QString &paint : paints) {
            const QStringList size = paint.section(QLatin1Char(' '), -1).split(QLatin1Char('x'));
            if (size.first().toInt() > 8 || size.last().toInt() > 48)
                larger << paint;
        }
        return larger;
    }
    // The timer events of the busiest receiver.
    int busiestTimer() const
    {
        int most = 0;
        for (int count : timers)
            most = std::max(most, count);
        return most;
    }
    // Who received timer events, and how many: for the failure message.
    std::string timerReceivers() const
    {
        QStringList all;
        for (auto it = timers.begin(); it != timers.end(); ++it)
            all << QStringLiteral("%1 %2").arg(timerNames.value(it.key())).arg(it.value());
        return all.join(QLatin1String(", ")).toStdString();
    }

protected:
    static QString nameOf(QObject *receiver)
    {
        QObject *parent = receiver->parent();
        auto *timer = qobject_cast<QTimer *>(receiver);
        return QStringLiteral("%1 (%2 in %3, every %4 ms)")
            .arg(receiver->metaObject()->className(), receiver->objectName(),
                 parent ? parent->metaObject()->className() : "none")
            .arg(timer ? timer->interval() : -1);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            // Named as it fires: a single-shot receiver is gone by the time of the message.
            if (!timers.contains(watched))
                timerNames.insert(watched, nameOf(watched));
            ++timers[watched];
        } else if (event->type() == QEvent::Paint) {
            auto &[widgetClass, count] = paintsPerWidget[watched];
            widgetClass = QString::fromLatin1(watched->metaObject()->className());
            ++count;
            const QRect r = static_cast<QPaintEvent *>(event)->rect();
            paints << QStringLiteral("%1 %2x%3").arg(watched->metaObject()->className()).arg(r.width()).arg(r.height());
        }
        return false;
    }
};

// The frames a canvas shows, repainted or put straight on the window, or
// those another signal tells of.
class FrameTally
{
public:
    explicit FrameTally(PetCanvas *canvas) : FrameTally(canvas, &PetCanvas::frameShown) {}
    template<typename Sender, typename Signal>
    FrameTally(Sender *sender, Signal shown)
        : shown_(QObject::connect(sender, shown, [this] { ++frames; }))
    {
    }
    ~FrameTally() { QObject::disconnect(shown_); }

    int frames = 0;

private:
    QMetaObject::Connection shown_;
};

// The paints of a window's widgets that reach into `area` of it.
class PaintsInto : public QObject
{
public:
    PaintsInto(QWidget *window, const QRect &area) : window_(window), area_(area) { qApp->installEventFilter(this); }
    ~PaintsInto() override { qApp->removeEventFilter(this); }

    QStringList paints; // "class rect", in the window

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !widget || widget->window() != window_)
            return false;
        const QRect rect = static_cast<QPaintEvent *>(event)->rect().translated(widget->mapTo(window_, QPoint(0, 0)));
        if (rect.intersects(area_))
            paints << QStringLiteral("%1 %2,%3 %4x%5")
                          .arg(widget->metaObject()->className())
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height());
        return false;
    }

private:
    QWidget *window_;
    QRect area_;
};

// The poses a canvas shows, and the times of its frames.
class PoseTally
{
public:
    explicit PoseTally(PetCanvas *canvas)
        : shown_(QObject::connect(canvas, &PetCanvas::frameShown, [this, canvas] { tally(canvas); }))
    {
    }
    ~PoseTally() { QObject::disconnect(shown_); }

    std::set<PetPose> poses;
    std::set<qint64> frames;
    int unposed = 0;

private:
    void tally(PetCanvas *canvas)
    {
        const qint64 at = PetFrameClock::shared().frameMs(canvas);
        frames.insert(at);
        if (const std::optional<PetPose> pose = companionPose(canvas->look(), canvas->frame(at)))
            poses.insert(*pose);
        else
            ++unposed;
    }

    QMetaObject::Connection shown_;
};

// The real window over a novel open on the writing page, with nobody at the keyboard.
class AtRestTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // What an earlier test set the companion doing (a chew, a purr, a
        // word) would never end on this test's clock.
        PetBus::shared().reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("settings")));
        QSettings().setValue(OnboardingModel::settingsKey(), QVariantMap{{"done", true}, {"path", "new"}});
    }
    void TearDown() override
    {
        session_.reset();
        PetBus::shared().reset();
        SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
        setActive(true);
        StoreTest::TearDown();
    }
    // The writing page, in the mode and with the effect asked for, settled.
    MainWindow &writing(const QString &mode, const QString &effect)
    {
        return settled(QStringLiteral("write"), mode, effect);
    }
    MainWindow &settled(const QString &page, const QString &mode = QStringLiteral("editor"),
                        const QString &effect = QStringLiteral("off"))
    {
        writeFile(QStringLiteral("library.json"), sampleJson(1000, page));
        session_ = std::make_unique<ShellSession>();
        Settings settings = session_->store().settings();
        settings.editorMode = mode;
        settings.kr.hands = true;
        FXSettings fx;
        fx.mode = effect;
        settings.fx = fx;
        session_->store().setSettings(settings);
        MainWindow &window = *session_->window();
        window.resize(1200, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(1500); // the first layouts, the splash, the page coming in
        return window;
    }
    // Watches at least `ms`, and on until `enough` holds, since a busy machine
    // only delays frames; returns how long it watched, to judge rates by.
    static qint64 watch(int ms, const std::function<bool()> &enough)
    {
        QElapsedTimer span;
        span.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return span.elapsed() >= ms && enough(); }, ms + 10000));
        return span.elapsed();
    }
    // The counter's companion, moving, on a writing page wide enough for it
    // to stand beside the counter.
    CompanionView *movingCounterCompanion(const QString &mode = QStringLiteral("editor"))
    {
        SystemAppearance::shared().setReduceMotionForTesting(false);
        MainWindow &window = writing(mode, QStringLiteral("off"));
        window.resize(1500, 900);
        return counterCompanion(window);
    }
    // The counter's companion, the one a click pokes, once it stands beside the counter.
    static CompanionView *counterCompanion(MainWindow &window)
    {
        CompanionView *companion = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (CompanionView *view : window.findChildren<CompanionView *>())
                    if (view->isVisible() && view->options().pokable)
                        companion = view;
                return companion != nullptr;
            },
            5000));
        return companion;
    }
    // Time goes on from now as it does for the writer.
    void onRealTime()
    {
        QElapsedTimer real;
        real.start();
        Clock::setForTesting([from = now(), real] { return from + real.elapsed(); });
    }
    // Watches the companion's frames while the page goes on as it does: each
    // pose it shows is drawn from its paths, and its shadow blurred, once.
    void expectEachPoseDrawnOnce(CompanionView *companion)
    {
        ASSERT_NE(companion, nullptr);
        auto *shadow = qobject_cast<KeptDropShadow *>(companion->graphicsEffect());
        ASSERT_NE(shadow, nullptr);
        PetCanvas *canvas = companion->canvas();
        onRealTime();
        QTest::qWait(500);
        const int drawnBefore = canvas->drawn(), blurredBefore = shadow->blurred();
        PoseTally tally(canvas);
        // A breath is 26 frames (45 when hungry), with a blink or an egg's wobble
        // now and then.
        watch(3000, [&] { return tally.frames.size() >= tally.poses.size() + 20; });
        ASSERT_EQ(tally.unposed, 0) << "a companion whose idle poses come round";
        EXPECT_LE(canvas->drawn() - drawnBefore, int(tally.poses.size()))
            << tally.frames.size() << " frames in " << tally.poses.size() << " poses";
        EXPECT_LE(shadow->blurred() - blurredBefore, int(tally.poses.size()));
    }
    // Where the companion and its shadow fall in its window.
    static QRect areaInWindow(const CompanionView *companion)
    {
        const QWidget *window = companion->window();
        const QRect area = companion->graphicsEffect()->boundingRectFor(companion->rect()).toAlignedRect();
        return area.translated(companion->mapTo(window, QPoint(0, 0))) & window->rect();
    }
    // What the window shows in `area`, against what it shows once painted
    // there anew at the same frame.
    static bool showsWhatAPaintShows(QWidget *window, const QRect &area)
    {
        // Scaled for a dense screen, the store hands over a new image of its
        // pixels at each paint.
        const auto shown = [&] {
            const auto *pixels = static_cast<const QImage *>(window->backingStore()->paintDevice());
            const qreal dpr = pixels->devicePixelRatio();
            return pixels->copy(QTransform::fromScale(dpr, dpr).mapRect(QRectF(area)).toAlignedRect());
        };
        QCoreApplication::sendPostedEvents(); // a paint the window still owes (the caret's blink)
        const QImage before = shown();
        window->repaint(area);
        return before == shown();
    }
    // As the desktop tells the application when another program's window takes the focus.
    static void setActive(bool active)
    {
        QApplicationStateChangeEvent event(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &event);
    }

    std::unique_ptr<ShellSession> session_;
};

TEST_F(AtRestTest, StillWritingPageRepaintsOnlyTheCaretAndNoTimerRunsFast)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);
    // The counter tucked into its pill, then open as a card beside the companion.
    for (const QSize size : {QSize(1200, 800), QSize(1500, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        writing(QStringLiteral("editor"), QStringLiteral("off")).resize(size);
        QTest::qWait(1000);
        EventTally tally;
        QTest::qWait(4000); // longer than the counter's own refresh
        EXPECT_LE(tally.busiestTimer(), 4 * 3)
            << "no timer fires more than a few times a second: " << tally.timerReceivers();
        EXPECT_TRUE(tally.beyondTheCaret().isEmpty())
            << "only the caret's blink repaints, not " << tally.beyondTheCaret().join(", ").toStdString();
        session_.reset();
    }
}

TEST_F(AtRestTest, CompanionIdlesAtTheRateItsMotionNeedsAndQuickensWhileItChews)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("off"));
    // Wide enough for the companion to stand beside the counter, where a click pokes it.
    window.resize(1500, 900);
    CompanionView *companion = counterCompanion(window);
    ASSERT_NE(companion, nullptr);
    QTest::qWait(500);
    const PetFrameClock &clock = PetFrameClock::shared();
    {
        FrameTally idle(companion->canvas());
        // Breathing and blinking move the figure by a fraction of a pixel a frame.
        const qint64 took = watch(1500, [&] { return idle.frames > 15; });
        EXPECT_LE(idle.frames, 11 * took / 1000 + 1) << "at about 10 frames a second, not 15";
    }
    // A slow breath may take two ticks of the idle rate at a time.
    EXPECT_EQ(clock.interval() % PetFrameClock::idleIntervalMs, 0) << clock.interval();
    // A poke sets it chewing, drawn at the quick rate until it has done.
    QTest::mouseClick(companion, Qt::LeftButton, {}, companion->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock.interval() == PetFrameClock::intervalMs; }, 2000));
    advance(2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock.interval() % PetFrameClock::idleIntervalMs == 0; }, 5000))
        << "and idles again once the chewing is over";
}

// The sidebar's figure, less than half as wide as the writing page's, moves
// as far in half the frames: at rest on the library page nothing else
// repaints and its clock wakes the application only for its frames.
TEST_F(AtRestTest, LibraryPageWakesOnlyForTheSidebarCompanionsOwnFrames)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = settled(QStringLiteral("library"));
    auto *footer = window.findChild<SidebarFooter *>();
    ASSERT_NE(footer, nullptr);
    auto *companion = footer->findChild<PetCanvas *>();
    ASSERT_TRUE(companion && companion->isVisible());
    QTest::qWait(500);
    EventTally tally;
    const qint64 took = watch(3000, [&] { return tally.mostPaintsOf("ink::PetCanvas") > 3 * 2; });
    const int frames = tally.mostPaintsOf("ink::PetCanvas");
    EXPECT_LE(frames, 6 * took / 1000 + 1) << "at about 5 frames a second, not 10";
    EXPECT_LE(tally.busiestTimer(), frames + 1) << "no tick without a frame: " << tally.timerReceivers();
    for (const QString &paint : std::as_const(tally.paints))
        EXPECT_TRUE(paint.endsWith(QLatin1String(" 40x40"))) << "only the companion's square repaints, not " << paint.toStdString();
}

TEST_F(AtRestTest, SmallCompanionBesideALargerOneKeepsItsOwnSlowerFrames)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("off"));
    window.resize(1500, 900); // the counter's companion stands beside the counter
    PetCanvas *sidebar = window.findChild<SidebarFooter *>()->findChild<PetCanvas *>();
    CompanionView *companion = counterCompanion(window);
    ASSERT_NE(companion, nullptr);
    PetCanvas *dock = companion->canvas();
    ASSERT_TRUE(sidebar->isVisible());
    QTest::qWait(500);
    EventTally tally;
    FrameTally dockTally(dock);
    const int drawnBefore = sidebar->drawn();
    const qint64 took = watch(3000, [&] { return dockTally.frames > 3 * 5; });
    const int sidebarPaints = tally.paintsPerWidget.value(sidebar).second;
    EXPECT_LE(sidebarPaints, 6 * took / 1000 + 1)
        << "at about 5 frames a second, not at the larger companion's " << dockTally.frames << " frames";
    EXPECT_LE(sidebar->drawn() - drawnBefore, sidebarPaints) << "drawn from its paths once a frame at most";
}

// The counter's companion falls on the page with a soft shadow, made from
// the figure's own picture: at each of its frames the companion paints once,
// as it would bare, and is never drawn a second time off screen for its
// shadow (Qt walks the whole window before each such drawing).
TEST_F(AtRestTest, CounterCompanionsShadowIsMadeFromThePictureItPaints)
{
    CompanionView *companion = movingCounterCompanion();
    ASSERT_NE(companion, nullptr);
    auto *shadow = qobject_cast<KeptDropShadow *>(companion->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    QTest::qWait(500);
    EventTally tally;
    FrameTally shown(companion->canvas());
    const int offScreenBefore = shadow->drawnOffScreen();
    watch(2000, [&] { return shown.frames > 2 * 10; });
    const int frames = shown.frames;
    EXPECT_LE(tally.paintsPerWidget.value(companion).second, frames) << "one paint of the view a frame";
    EXPECT_EQ(shadow->drawnOffScreen() - offScreenBefore, 0) << "over " << frames << " frames";
}

// The counter's companion breathes over a page that stands still: each of
// its frames is put on the window over what it stands on, kept from the last
// time the window was painted there, and neither the companion nor the page
// beneath it is painted again for it. The window shows there what a paint
// of it shows, also after the page beneath has moved.
TEST_F(AtRestTest, CounterCompanionsFramesLeaveThePageBeneathItUnpainted)
{
    CompanionView *companion = movingCounterCompanion();
    ASSERT_NE(companion, nullptr);
    auto *shadow = qobject_cast<KeptDropShadow *>(companion->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    QWidget *window = companion->window();
    const QRect area = areaInWindow(companion);
    QTest::qWait(500);
    {
        PaintsInto beneath(window, area);
        FrameTally shown(companion->canvas());
        watch(1500, [&] { return shown.frames > 10; });
        EXPECT_TRUE(beneath.paints.isEmpty()) << "over " << shown.frames << " frames: "
                                              << beneath.paints.join(", ").toStdString();
    }
    EXPECT_TRUE(showsWhatAPaintShows(window, area));

    // The page moves beneath the companion, which goes on breathing over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::qWait(WriteManuscript::scrollMs + 100);
    FrameTally after(companion->canvas());
    watch(500, [&] { return after.frames > 3; });
    EXPECT_TRUE(showsWhatAPaintShows(window, area)) << "what it stands on is kept anew when the page moves";

    // A picture taken of the window (as a sheet's transition takes one) draws
    // the companion elsewhere: its frames come back onto the window.
    window->grab();
    const int putBefore = shadow->shownOverBackdrop();
    watch(500, [&] { return shadow->shownOverBackdrop() > putBefore + 3; });
    EXPECT_GT(shadow->shownOverBackdrop(), putBefore + 3);
    EXPECT_TRUE(showsWhatAPaintShows(window, area));

    // In focus mode the dock fades: its companion is drawn through the fade.
    session_->store().setZen(true);
    FrameTally faded(companion->canvas());
    watch(500, [&] { return faded.frames > 3; });
    EXPECT_TRUE(showsWhatAPaintShows(window, area)) << "faded as a paint fades it";
}

// A companion at rest comes back to the poses of its last breath: each pose
// is drawn from its paths, and its shadow blurred, once; the frames after
// that copy them, so that the window at rest costs about what it did before
// it grew wide enough to show the companion.
TEST_F(AtRestTest, CounterCompanionAtRestDrawsEachPoseOnce)
{
    expectEachPoseDrawnOnce(movingCounterCompanion());
}

// Each word written on the typewriter feeds the companion (without a chew:
// the machine has its own motion), and its look then holds a new progress
// to its next stage, which its figure shows at most as a mark or two: the
// poses drawn before are still copied. The typewriter hands the words to
// the Store every few seconds while the keys go on; the first that reach it
// turn the hungry companion's mood, a figure of its own, so the watch begins
// after them.
TEST_F(AtRestTest, CounterCompanionFedWordByWordDrawsEachPoseOnce)
{
    CompanionView *companion = movingCounterCompanion(QStringLiteral("typewriter"));
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<KRKeyView *>(QApplication::focusWidget()); }, 5000));
    const auto fed = [this] { return session_->store().settings().pet.xpBy.value(QStringLiteral("monster")); };
    const qint64 fedBefore = fed();
    QTimer typist;
    int words = 0;
    QObject::connect(&typist, &QTimer::timeout, [&words] {
        QTest::keyClicks(QApplication::focusWidget(), "ab ");
        ++words;
    });
    typist.start(150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fed() > fedBefore; }, 10'000)) << "the first words reached the Store";
    expectEachPoseDrawnOnce(companion);
    typist.stop();
    ASSERT_GT(words, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fed() >= fedBefore + words; }, 5000))
        << "the words fed it: " << fed() - fedBefore << " of " << words;
}

// Put on the window over what it stands on, a pose the companion comes back
// to is copied there as it was shown before, shadow and all: the window at
// rest pays for a copy, not for the backdrop, the shadow and the figure
// drawn there again at each frame.
TEST_F(AtRestTest, CounterCompanionPutsAPoseShownBeforeOnTheWindowWhole)
{
    CompanionView *companion = movingCounterCompanion();
    ASSERT_NE(companion, nullptr);
    auto *shadow = qobject_cast<KeptDropShadow *>(companion->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    onRealTime();
    QTest::qWait(500);
    const int putBefore = shadow->shownOverBackdrop(), drawnBefore = shadow->framesDrawn();
    PoseTally tally(companion->canvas());
    watch(3000, [&] { return tally.frames.size() >= tally.poses.size() + 20; });
    ASSERT_GT(shadow->shownOverBackdrop() - putBefore, int(tally.poses.size()))
        << "its frames went on the window over what it stands on";
    EXPECT_LE(shadow->framesDrawn() - drawnBefore, int(tally.poses.size()))
        << tally.frames.size() << " frames in " << tally.poses.size() << " poses";
}

// The window made smaller tucks the companion into the counter's pill, and
// made larger again shows it over the same page beneath: the frames of the
// poses it showed before are copied onto the window again, not drawn anew
// over a backdrop read once more with the same pixels.
TEST_F(AtRestTest, CounterCompanionGrownBackOverTheSamePageCopiesThePosesItShowedBefore)
{
    CompanionView *companion = movingCounterCompanion();
    ASSERT_NE(companion, nullptr);
    auto *shadow = qobject_cast<KeptDropShadow *>(companion->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    QWidget *window = companion->window();
    // Room for a frame of every pose watched: one let go for room is drawn
    // anew however the window came back.
    shadow->setKeptBytes(qsizetype(1) << 30);
    PetCanvas *canvas = companion->canvas();
    onRealTime();
    QTest::qWait(500);
    std::set<PetPose> shownBefore;
    {
        PoseTally before(canvas);
        watch(3000, [&] { return before.frames.size() >= before.poses.size() + 20; });
        shownBefore = before.poses;
    }
    window->resize(1200, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !companion->isVisible(); }, 5000)) << "tucked into the pill";
    QTest::qWait(1000);
    window->resize(1500, 900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return companion->isVisible(); }, 5000)) << "beside the counter again";
    QTest::qWait(1000); // the dock's fade
    const int drawnBefore = shadow->framesDrawn(), putBefore = shadow->shownOverBackdrop();
    const int picturesBefore = canvas->drawn();
    PoseTally after(canvas);
    EventTally tally;
    watch(2000, [&] { return after.frames.size() >= 15; });
    ASSERT_GT(shadow->shownOverBackdrop() - putBefore, int(after.frames.size()) / 2)
        << "its frames went on the window over what it stands on";
    std::set<PetPose> newPoses;
    std::set_difference(after.poses.begin(), after.poses.end(), shownBefore.begin(), shownBefore.end(),
                        std::inserter(newPoses, newPoses.begin()));
    // A frame is drawn only for a picture drawn anew, or for one Qt's paint
    // of the companion drew with its shadow but put in no frame. On a dense
    // screen the canvas keeps a breath's pictures only, and the poses of a
    // blink come back as pictures of their own, each framed anew.
    const int paints = tally.paintsPerWidget.value(companion).second;
    if (companion->devicePixelRatioF() == 1)
        EXPECT_LE(shadow->framesDrawn() - drawnBefore, canvas->drawn() - picturesBefore + paints)
            << after.frames.size() << " frames in " << after.poses.size() << " poses, " << newPoses.size()
            << " new, " << paints << " paints";
    EXPECT_TRUE(showsWhatAPaintShows(window, areaInWindow(companion)));
}

// Hungry, the companion breathes slowly: breathing alone, it moves about as
// far in two ticks of the idle rate as a content one in one, and takes every
// other tick, which the sidebar's figure wakes the application for anyway; a
// blink still shows in every frame it has at the full rate.
TEST_F(AtRestTest, CounterCompanionBreathingSlowlyTakesEveryOtherTickButBlinksInEveryFrame)
{
    CompanionView *companion = movingCounterCompanion();
    ASSERT_NE(companion, nullptr);
    PetCanvas *canvas = companion->canvas();
    const PetLook look = canvas->look();
    ASSERT_EQ(look.kind, QStringLiteral("monster"));
    ASSERT_EQ(look.mood, QStringLiteral("hungry"));
    // Time goes on as it does for the writer, from a second and a half before a
    // blink (one every 5.5 s on the drawings' clock).
    constexpr qint64 blinkEvery = 5500, originMs = qint64(petClockOrigin) * 1000;
    const qint64 from = now() + ((4000 - (now() - originMs)) % blinkEvery + blinkEvery) % blinkEvery;
    QElapsedTimer real;
    real.start();
    Clock::setForTesting([from, real] { return from + real.elapsed(); });
    QTest::qWait(300);
    // A pose holds the breath, then the eyes' openness (an egg's wobble),
    // which stays at 1 (0) between blinks (wobbles).
    const double still = look.stage == 0 ? 0 : 1;
    const auto breathingOnly = [&](qint64 at) {
        const std::optional<PetPose> pose = companionPose(look, canvas->frame(at));
        return pose && (*pose)[1] == still;
    };
    std::vector<qint64> frames, shownAt;
    const QMetaObject::Connection shown = QObject::connect(canvas, &PetCanvas::frameShown, [&] {
        frames.push_back(PetFrameClock::shared().frameMs(canvas));
        shownAt.push_back(real.elapsed());
    });
    // On until a blink has come and gone.
    watch(2500, [&] {
        const auto blink = std::find_if_not(frames.begin(), frames.end(), breathingOnly);
        return blink != frames.end() && std::find_if(blink, frames.end(), breathingOnly) != frames.end();
    });
    QObject::disconnect(shown);
    int breathing = 0, blinkSteps = 0;
    QStringList tooSoon; // frames a tick after the last where that tick only breathed on
    for (size_t i = 1; i < frames.size(); ++i) {
        const qint64 last = frames[i - 1], step = frames[i] - last;
        if (breathingOnly(last + PetFrameClock::idleIntervalMs)) {
            ++breathing;
            // Where the clock's ticks fall half a tick off the drawings' own, a
            // tick the machine holds up a little can stand for the next: a frame
            // came too soon only if it came too soon in real time as well.
            if (step < 2 * PetFrameClock::idleIntervalMs
                && shownAt[i] - shownAt[i - 1] < 3 * PetFrameClock::idleIntervalMs / 2)
                tooSoon << QString::number(frames[i] - frames.front());
        } else {
            blinkSteps += step == PetFrameClock::idleIntervalMs;
        }
    }
    EXPECT_GT(breathing, 3);
    EXPECT_TRUE(tooSoon.isEmpty()) << "ms into the watch: " << tooSoon.join(", ").toStdString();
    EXPECT_GE(blinkSteps, 2) << "the blink's frames a tick apart";
}

TEST_F(AtRestTest, CompanionAndEffectsStopWhileTheApplicationIsInactiveOrTheWindowHidden)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "window hidden" : "application inactive");
        MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("christmas"));
        auto *effects = window.findChild<SensoryFXOverlay *>();
        ASSERT_NE(effects, nullptr);
        {
            EventTally moving;
            EXPECT_TRUE(QTest::qWaitFor([&] { return moving.paintsOf("ink::PetCanvas") > 2; }, 5000))
                << "the companion idles in motion";
            EXPECT_TRUE(effects->running());
        }
        if (hide)
            window.hide();
        else
            setActive(false);
        QTest::qWait(100);
        EventTally away;
        QTest::qWait(1500);
        EXPECT_TRUE(away.beyondTheCaret().isEmpty()) << away.beyondTheCaret().join(", ").toStdString();
        EXPECT_LE(away.busiestTimer(), 3 * 2) << "no frame clock runs: " << away.timerReceivers();
        EXPECT_FALSE(effects->running());
        if (hide) {
            window.show();
            window.activateWindow();
        }
        setActive(true);
        EventTally back;
        EXPECT_TRUE(QTest::qWaitFor([&] { return back.paintsOf("ink::PetCanvas") > 5; }, 5000))
            << "the companion moves again once the writer is back";
        EXPECT_TRUE(effects->running());
        session_.reset();
    }
}

// Between the writer's keys the lights twinkle and the snow falls over the
// page: each frame goes straight on the window, over what the effect kept of
// the page at its last paint, and the page beneath is not painted again.
TEST_F(AtRestTest, ChristmasFramesBetweenKeysLeaveThePageBeneathUnpainted)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("christmas"));
    auto *effects = window.findChild<SensoryFXOverlay *>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->running());
    ASSERT_NE(qobject_cast<KRTextView *>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "snow ");
    QTest::qWait(500);
    FrameTally frames(effects, &SensoryFXOverlay::shownOnWindow);
    EventTally tally;
    const qint64 spent = watch(1500, [&] { return frames.frames > 20; });
    EXPECT_GT(frames.frames, 20);
    // The caret's blink alone repaints the text, twice a second, for as long
    // as a busy machine takes to show the frames.
    EXPECT_LE(tally.mostPaintsOf("ink::KRTextView"), 2 * (spent / 1000 + 2)) << tally.paints.join(", ").toStdString();
}

// Snow and lights drawn every other pulse of the screen wake the application
// once for the two: the pulse between, which moves the snow unseen, is taken
// with the frame, and the snow falls as far a pulse as ever.
TEST_F(AtRestTest, ChristmasWakesOnceForEachFrameItDraws)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("christmas"));
    auto *effects = window.findChild<SensoryFXOverlay *>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->running());
    QTest::keyClicks(QApplication::focusWidget(), "let it snow ");
    const QList<FXSim::Part> &parts = effects->sim().parts;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parts.isEmpty(); }, 20000)) << "a flake falls";
    ASSERT_TRUE(QTest::qWaitFor([] { return FramePulse::shared().pulsesPerWake() == 2; }, 5000))
        << "nothing else on the page moves on the pulse";
    // The newest flake, told apart by its sway's phase: it falls on through the watch.
    const FXSim::Part flake = parts.last();
    const auto fallen = [&] {
        const auto now = std::find_if(parts.begin(), parts.end(), [&](const FXSim::Part &p) { return p.ph == flake.ph; });
        return now == parts.end() ? -1.0 : now->y - flake.y;
    };
    FrameTally frames(effects, &SensoryFXOverlay::shownOnWindow);
    EventTally tally;
    watch(1000, [&] { return frames.frames > 10; });
    const double fell = fallen();
    // The pulse's timer, known by its interval: no other timer runs at it.
    const QString pulseEvery = QStringLiteral("every %1 ms").arg(2 * FramePulse::intervalMs);
    int wakes = 0;
    for (auto it = tally.timerNames.begin(); it != tally.timerNames.end(); ++it)
        if (it.value().contains(pulseEvery))
            wakes += tally.timers.value(it.key());
    EXPECT_EQ(FramePulse::shared().pulsesPerWake(), 2);
    EXPECT_NEAR(fell, 2 * wakes * flake.vy, 1e-9) << wakes << " wakes: two steps of the snow each";
    EXPECT_LE(frames.frames, wakes + 1) << "a frame a wake at most: " << tally.timerReceivers();
    EXPECT_GE(frames.frames, wakes / 2) << "a frame on most wakes";

    Settings settings = session_->store().settings();
    settings.fx->mode = QStringLiteral("bubbles");
    session_->store().setSettings(settings);
    EXPECT_EQ(FramePulse::shared().pulsesPerWake(), 1) << "bubbles are drawn on every pulse";
}

// The frames put on the window show what a paint of the window shows: the
// page beneath as it is now, as the writer types, the caret blinks, the page
// scrolls beneath the lights, a picture is taken of the window and the
// window takes another size.
TEST_F(AtRestTest, ChristmasFramesShowThePageAsItIsNow)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    MainWindow &window = writing(QStringLiteral("editor"), QStringLiteral("christmas"));
    auto *effects = window.findChild<SensoryFXOverlay *>();
    ASSERT_NE(effects, nullptr);
    const auto area = [effects, &window] { return QRect(effects->mapTo(&window, QPoint(0, 0)), effects->size()); };
    // The frames put straight on the window.
    FrameTally frames(effects, &SensoryFXOverlay::shownOnWindow);
    const auto afterFrames = [&](int count) {
        const int before = frames.frames;
        watch(300, [&] { return frames.frames >= before + count; });
        return frames.frames - before;
    };
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [] { QTest::keyClicks(QApplication::focusWidget(), "ab "); });
    typist.start(150);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(afterFrames(5), 5);
        EXPECT_TRUE(showsWhatAPaintShows(&window, area())) << "while typing, check " << i;
    }
    typist.stop();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::qWait(WriteManuscript::scrollMs + 100);
    EXPECT_GE(afterFrames(5), 5);
    EXPECT_TRUE(showsWhatAPaintShows(&window, area())) << "the page scrolled beneath the lights";

    window.grab();
    EXPECT_GE(afterFrames(5), 5) << "drawn off the window, the effect comes back onto it";
    EXPECT_TRUE(showsWhatAPaintShows(&window, area()));

    window.resize(1400, 900);
    EXPECT_GE(afterFrames(5), 5);
    EXPECT_TRUE(showsWhatAPaintShows(&window, area())) << "another size";

    Settings settings = session_->store().settings();
    settings.fx->mode = QStringLiteral("off");
    session_->store().setSettings(settings);
    QTest::qWait(100);
    EXPECT_TRUE(showsWhatAPaintShows(&window, area())) << "the effect turned off";
}

TEST_F(AtRestTest, TypewriterStageWaitsWhileTheApplicationIsInactive)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    writing(QStringLiteral("typewriter"), QStringLiteral("off"));
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<KRKeyView *>(QApplication::focusWidget()); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    ASSERT_TRUE(KRFrameClock::shared().isRunning()) << "the key, the type bar and the hands move";
    setActive(false);
    EXPECT_FALSE(KRFrameClock::shared().isRunning());
    setActive(true);
    EXPECT_TRUE(KRFrameClock::shared().isRunning()) << "and go on where they were";
    advance(5000); // the stage moves by the application's clock
    EXPECT_TRUE(QTest::qWaitFor([] { return !KRFrameClock::shared().isRunning(); }, 5000)) << "then come to rest";
}

} // namespace
} // namespace ink::test
