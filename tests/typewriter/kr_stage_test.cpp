#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/editor_handle.h"
#include "editor/write_controller.h"
#include "model/attributed_text.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/frame_pulse.h"
#include "platform/later.h"
#include "store/store_fixture.h"
#include "theme/graphemes.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_body.h"
#include "typewriter/kr_carriage.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_hands_overlay.h"
#include "typewriter/kr_info_line.h"
#include "typewriter/kr_key_view.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_paper.h"
#include "typewriter/kr_stage.h"
#include "typewriter/kr_strike.h"
#include "typewriter/kr_window.h"
#include "typewriter/kr_wrap.h"
#include "typewriter/typewriter_surface.h"

namespace ink::test {
namespace {

Chapter chapter(const QString &id, const QString &kind = QStringLiteral("chapter"), QList<Scene> scenes = {})
{
    Chapter c;
    c.id = id;
    c.title = id;
    c.kind = kind;
    c.scenes = std::move(scenes);
    return c;
}

Scene scene(const QString &id, const QString &title)
{
    Scene s;
    s.id = id;
    s.title = title;
    return s;
}

TEST(KRStageLayout, SizesFollowTheStage)
{
    const KRSettings kr;
    EXPECT_EQ(KRStageMetrics::of(720, 600, kr).fontSize, 15);
    EXPECT_EQ(KRStageMetrics::of(721, 600, kr).fontSize, 17);
    EXPECT_NEAR(KRStageMetrics::of(1000, 600, kr).keySize, 26.4, 1e-9);
    EXPECT_EQ(KRStageMetrics::of(400, 300, kr).keySize, 20);
    EXPECT_EQ(KRStageMetrics::of(2000, 1500, kr).keySize, 40);
    const KRStageMetrics wide = KRStageMetrics::of(1000, 600, {.cols = 1'000'000'000});
    EXPECT_EQ(wide.cols, 200);
    EXPECT_NEAR(wide.paperWidth, wide.cw * 200 + 96, 1e-9);
}

TEST(KRStageLayout, InfoLineNamesPartAndChapter)
{
    Project project;
    project.chapters = {chapter("p1", "part"), chapter("c1", "chapter", {scene("a", "")}), chapter("c2"),
                        chapter("p2", "part"), chapter("c3", "chapter", {scene("s", "The Letter")}), chapter("c4")};
    const QString tail = QStringLiteral(" · typewriter mode adds to the end of the scene. Switch to Editor to revise.");
    const KRInfoLine line = KRInfoLine::of(project, scene("s", "The Letter"));
    EXPECT_EQ(line.text, "Typing into The Letter · Part Two · Chapter 3" + tail);
    EXPECT_EQ(line.text.mid(line.titleFrom, line.titleLength), "The Letter");
    EXPECT_EQ(KRInfoLine::of(project, scene("a", "")).text, "Typing into Untitled scene · Part One · Chapter 1" + tail);

    Project before;
    before.chapters = {chapter("c1", "chapter", {scene("x", "X")}), chapter("p1", "part")};
    EXPECT_EQ(KRInfoLine::of(before, scene("x", "X")).text, "Typing into X · Chapter 1" + tail);

    Project many;
    for (int i = 1; i <= 21; ++i)
        many.chapters.append(chapter(QStringLiteral("p%1").arg(i), "part"));
    many.chapters.append(chapter("c", "chapter", {scene("y", "Y")}));
    EXPECT_EQ(KRInfoLine::of(many, scene("y", "Y")).text, "Typing into Y · Part 21 · Chapter 1" + tail);

    const KRSheetHeading heading = KRSheetHeading::of(project, scene("s", "The Letter"));
    EXPECT_EQ(heading.chapter, QStringLiteral("CHAPTER 3 · C3"));
    EXPECT_EQ(heading.scene, "THE LETTER");
    EXPECT_EQ(KRSheetHeading::of(project, scene("nowhere", "")).chapter, "CHAPTER 1");
}

TEST(KRStrikeMotion, BarSwingsUpAndFadesOnTime)
{
    KRMachine m;
    KRStrike strike;
    EXPECT_EQ(strike.barOpacity(0), 0) << "nothing shows before the first strike";
    m.setBarFrom(-35.1);
    m.setStrike(1);
    m.setSpin(9, KRMotion::linear(0.12));
    strike.follow(m, 5.0);
    EXPECT_NEAR(strike.barAngle(5.001), -35.1, 1e-9);
    EXPECT_NEAR(strike.barOpacity(5.001), 1, 1e-9);
    EXPECT_NEAR(strike.barAngle(5.068), 0, 1e-9);
    EXPECT_NEAR(strike.barAngle(5.083), 0, 1e-9);
    EXPECT_GT(strike.barOpacity(5.12), 0);
    EXPECT_NEAR(strike.barOpacity(5.15), 0, 1e-9);
    EXPECT_NEAR(strike.ribbonLift(5.06), -14, 1e-9);
    EXPECT_NEAR(strike.ribbonLift(5.12), 0, 1e-9);
    EXPECT_NEAR(strike.ballY(5.056), -8, 1e-9);
    EXPECT_NEAR(strike.daisyAngle(5.1), 36, 1e-9);
    EXPECT_FALSE(strike.moving(5.16));
    // Ten characters turn the wheel once.
    m.setSpin(90, KRMotion::linear(0.12));
    strike.follow(m, 6.0);
    EXPECT_NEAR(strike.daisyAngle(6.2), 360, 1e-9);
}

TEST(KRStrikeMotion, GuideIsAnOpenU)
{
    const QPainterPath guide = KRStrike::guidePath(QRectF(0, 0, 30, 16));
    EXPECT_EQ(guide.elementAt(0), QPointF(0, 0));
    EXPECT_EQ(QPointF(guide.elementAt(guide.elementCount() - 1)), QPointF(30, 0));
    EXPECT_EQ(QPointF(guide.elementAt(1)), QPointF(0, 7));
}

TEST(KRCarriageMotion, LeverSwingsForAboutHalfASecond)
{
    KRCarriage carriage;
    carriage.follow(0, 0);
    EXPECT_FALSE(carriage.moving(0));
    EXPECT_EQ(carriage.leverAngle(0), -24);
    carriage.follow(1, 1.0);
    EXPECT_NEAR(carriage.leverAngle(1.19), 16, 1e-9);
    EXPECT_TRUE(carriage.moving(1.57));
    EXPECT_FALSE(carriage.moving(1.58));
    EXPECT_NEAR(carriage.leverAngle(1.58), -24, 1e-9);
    EXPECT_EQ(KRCarriage::leverLength(true), 150);
    EXPECT_EQ(KRCarriage::leverLength(false), 124);
    EXPECT_EQ(KRCarriage::knobSize(true), QSizeF(54, 86));
}

TEST(KRFrames, LaterReportsWinAndDisabledOnesAddNothing)
{
    KRFramesKey::Value frames;
    KRFramesKey::reduce(frames, KRFramesKey::report("Q", QRectF(0, 0, 10, 10), true));
    KRFramesKey::reduce(frames, KRFramesKey::report("W", QRectF(0, 0, 10, 10), false));
    KRFramesKey::reduce(frames, KRFramesKey::report("Q", QRectF(5, 5, 10, 10), true));
    EXPECT_EQ(frames, (KRFramesKey::Value{{"Q", QRectF(5, 5, 10, 10)}}));
}

TEST(KRPaperSheet, FreshGlyphAndHeights)
{
    KRPaper paper;
    const auto freshGlyph = [&paper] {
        return paper.freshGlyph(paper.lines.isEmpty() ? QStringList() : graphemes(paper.lines.last()));
    };
    EXPECT_EQ(paper.height(), 3 * 34 + 80);
    EXPECT_FALSE(freshGlyph());
    paper.lines = {"ab"};
    EXPECT_FALSE(freshGlyph()) << "nothing typed here yet";
    paper.fresh = 1;
    EXPECT_EQ(freshGlyph(), "b");
    paper.lines = {"ab "};
    EXPECT_FALSE(freshGlyph());
    paper.showHead = false;
    EXPECT_EQ(paper.top(), 44);
    EXPECT_EQ(KRPaper::inkOf("red").name(), "#a51f2a");
    EXPECT_EQ(KRPaper::inkOf("blue").name(), "#1d3a8c");
    EXPECT_EQ(KRPaper::inkOf("green").name(), "#1c1c22");
}

// The sheet stands off the platen on its shadow, which shows alike on either
// side of it on a screen of any pixel density.
TEST(KRPaperSheet, ItsShadowShowsAlikeOnEitherSideAtEveryPixelRatio)
{
    for (const qreal dpr : {1.0, 2.0}) {
        KRPaper paper;
        paper.lines = {"ab"};
        paper.paperWidth = 300;
        paper.ink = KRPaper::inkOf("black");
        const double m = KRPaperPainter::shadowMargin;
        const QRectF around(-m, -m, paper.paperWidth + 2 * m, paper.height() + 2 * m);
        QImage canvas((around.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(dpr);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.translate(m, m);
        KRPaperPainter painter;
        painter.paint(p, paper, 1, dpr, around);
        p.end();
        // Half way down the sheet, as far out from its left edge as from its right.
        const auto grey = [&](double x) {
            return qGray(canvas.pixel(int((m + x) * dpr), int((m + paper.height() / 2) * dpr)));
        };
        EXPECT_LT(grey(-3), 250) << dpr << ": the shadow left of the sheet";
        EXPECT_NEAR(grey(-3), grey(paper.paperWidth + 2), 2) << dpr;
        EXPECT_EQ(grey(-20), 255) << dpr << ": past the shadow on the left";
        EXPECT_EQ(grey(paper.paperWidth + 19), 255) << dpr << ": past the shadow on the right";
    }
}

// Counts the paints a widget receives, or only those reaching into `within`.
class PaintCount : public QObject
{
public:
    int paints = 0;
    std::optional<QRegion> within;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint
            && (!within || static_cast<QPaintEvent *>(event)->region().intersects(*within)))
            ++paints;
        return false;
    }
};

// The platen, drawn over the sheet's foot, hides it: what the sheet leaves
// undrawn beneath the platen's opaque part shows as the sheet drawn whole
// beneath it does, at every pixel density, on either build of machine.
TEST(KRPaperSheet, ThePlatenHidesAllTheSheetLeavesUndrawnBeneathIt)
{
    for (const qreal dpr : {1.0, 1.25, 2.0}) {
        for (const bool upright : {false, true}) {
            KRPaper paper;
            paper.lines = {"ab", "cd", "ef", "gh"};
            paper.fresh = 1;
            paper.paperWidth = 300.25;
            paper.ink = KRPaper::inkOf("black");
            // Laid out as the paper window lays it out, the carriage's corner at the left.
            const double h = paper.height() + 26;
            const QPointF carriage(0, h - KRCarriage::bodyTop);
            const QPointF corner(KRCarriage::bodyLeft + 90, std::round((h - 26 - paper.height()) * dpr) / dpr);
            KRCarriage parts;
            const QRectF platen = QRectF(parts.bodyCovered(paper.paperWidth, upright, dpr)).translated(carriage);
            const QRectF sheet(corner, QSizeF(paper.paperWidth, paper.height()));
            ASSERT_GT((platen & sheet).height(), 20) << dpr << upright << ": the platen hides the sheet's foot";
            ASSERT_LE(platen.left(), sheet.left()) << dpr << upright;
            ASSERT_GE(platen.right(), sheet.right()) << dpr << upright;
            const QSizeF size(KRCarriage::bodyLeft + paper.paperWidth + KRCarriage::bodyRight, h);
            const auto drawn = [&](const QRectF &hidden) {
                QImage canvas((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
                canvas.setDevicePixelRatio(dpr);
                canvas.fill(Qt::white);
                QPainter p(&canvas);
                p.save();
                p.translate(corner);
                KRPaperPainter painter;
                painter.paint(p, paper, 0.5, dpr, QRectF(QPointF(0, 0), size).translated(-corner),
                              hidden.translated(-corner));
                p.restore();
                p.drawPixmap(carriage, parts.body(paper.paperWidth, upright, dpr));
                p.end();
                return canvas;
            };
            EXPECT_TRUE(drawn(platen) == drawn({})) << dpr << upright;
        }
    }
}

// A stage on scene s2 of the sample novel, in a window.
class KRStageTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ThemeContext::shared().setTheme(Theme::light());
        startOnSample(1000, QStringLiteral("write"));
        setSettings([](Settings &s) {
            s.editorMode = QStringLiteral("typewriter");
            s.sound = false;
        });
    }
    void TearDown() override
    {
        stage.reset();
        StoreTest::TearDown();
    }
    void setSettings(const std::function<void(Settings &)> &change)
    {
        Settings settings = m_store->settings();
        change(settings);
        m_store->setSettings(settings);
    }
    // As the writing page does, the stage shown before goes first.
    KRStage &open(const QString &sceneId, QSize size = {1000, 640})
    {
        stage.reset();
        stage = std::make_unique<KRStage>(*m_store, sceneId);
        stage->resize(size);
        // The writing page's backdrop in the current look.
        QPalette palette = stage->palette();
        palette.setColor(QPalette::Window, ThemeContext::current().bg);
        stage->setPalette(palette);
        stage->setAutoFillBackground(true);
        stage->show();
        stage->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
        QCoreApplication::processEvents();
        return *stage;
    }

    // The frame clock ticks in real time, the pieces move on the test's
    // clock: waits for one tick and the paints it asks for.
    bool nextFrame()
    {
        QObject probe;
        bool ticked = false;
        KRFrameClock::shared().run(&probe, [&] {
            ticked = true;
            return false;
        });
        const bool done = QTest::qWaitFor([&] { return ticked; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        return done;
    }
    // Moves the test's clock on by a frame, runs what is due by then and waits for the frame.
    bool frameLater()
    {
        advance(KRFrameClock::intervalMs);
        Later::runDue();
        return nextFrame();
    }
    // Runs frames until two go by that paint nothing of `widget` (a busy
    // machine may paint a frame's change while the next one is under way).
    bool framesUntilQuiet(QWidget *widget)
    {
        int quietFrames = 0;
        return QTest::qWaitFor([&] {
            PaintCount painted;
            widget->installEventFilter(&painted);
            const bool ticked = frameLater();
            widget->removeEventFilter(&painted);
            quietFrames = ticked && painted.paints == 0 ? quietFrames + 1 : 0;
            return quietFrames == 2;
        }, 10000);
    }

    // What the screen shows of the stage that a fresh paint of it does not:
    // nothing, or how many pixels differ.
    QString staleOnScreen() const
    {
        const QImage shown =
            stage->screen()->grabWindow(stage->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size())
            return QStringLiteral("the screen is %1 × %2").arg(shown.width()).arg(shown.height());
        // Pictures and layers may round an edge pixel differently; a piece
        // left behind differs by far more.
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(fresh.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if (std::abs(qRed(a[x]) - qRed(b[x])) > 8 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 8
                    || std::abs(qBlue(a[x]) - qBlue(b[x])) > 8)
                    ++stale;
        }
        return stale == 0 ? QString() : QStringLiteral("%1 pixels stale").arg(stale);
    }

    std::unique_ptr<KRStage> stage;
};

// The keys reach the Store a moment after the last one, as the editor's
// do, and not one by one: each key told the whole window of a change.
TEST_F(KRStageTest, TypingThroughTheKeysSavesTheSceneAfterAPause)
{
    KRStage &s = open("s2");
    const QString before = scene("s2").text;
    ASSERT_TRUE(s.keyView()->hasFocus()) << "the stage takes the keyboard when it is shown";
    EXPECT_FALSE(s.clickToType()->isVisible());
    QSignalSpy saves(m_store.get(), &Store::sceneTextChanged);
    QTest::keyClicks(s.keyView(), "Hi");
    QTest::keyClick(s.keyView(), Qt::Key_Return);
    QTest::keyClick(s.keyView(), Qt::Key_Backspace);
    EXPECT_EQ(s.surface().machine().lines().last(), before + "Hi");
    EXPECT_EQ(scene("s2").text, before) << "the Store waits for the pause";
    ASSERT_TRUE(saves.wait());
    EXPECT_EQ(scene("s2").text, before + "Hi");
    EXPECT_EQ(saves.count(), 1);
}

// A writer who types on without a pause still has the Store hear the
// words, every few seconds, while the keys go on.
TEST_F(KRStageTest, TypingWithoutAPauseReachesTheStoreWhileItGoesOn)
{
    KRStage &s = open("s2");
    ASSERT_TRUE(s.keyView()->hasFocus());
    const QString before = scene("s2").text;
    QSignalSpy saves(m_store.get(), &Store::sceneTextChanged);
    QTimer typist;
    int typed = 0;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QTest::keyClick(s.keyView(), 'a');
        ++typed;
    });
    typist.start(EditorHandle::pushDelayMs / 4);
    ASSERT_TRUE(saves.wait(10 * TypewriterSurface::pushAtLeastEveryMs));
    const int typedWhenSaved = typed;
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed > typedWhenSaved; })) << "the keys went on";
    typist.stop();
    EXPECT_TRUE(scene("s2").text.startsWith(before + "a")) << "the Store heard the words typed so far";
}

// The stage paints its backdrop wherever it stands: the machine's frames
// beneath the hands and the body leave the page the stage lies on unpainted.
TEST_F(KRStageTest, TheMachinesFramesLeaveThePageBeneathTheStageUnpainted)
{
    QWidget page;
    page.setAutoFillBackground(true);
    page.resize(1000, 640);
    auto *onPage = new KRStage(*m_store, QStringLiteral("s2"), &page);
    onPage->resize(page.size());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onPage->keyView()->hasFocus(); }));
    PaintCount beneath, machine;
    page.installEventFilter(&beneath);
    onPage->body()->installEventFilter(&machine);
    QTest::keyClicks(onPage->keyView(), "fj");
    for (int frame = 0; frame < 6; ++frame)
        ASSERT_TRUE(nextFrame());
    page.removeEventFilter(&beneath);
    onPage->body()->removeEventFilter(&machine);
    EXPECT_GT(machine.paints, 0) << "the keys and the hands moved over the machine";
    EXPECT_EQ(beneath.paints, 0);
}

// Keys typed just before something reads the scene are in it: the open
// editors flushed (a page switch, a menu's Go item, a save), the stage
// hidden or thrown away as the writing page turns to another scene.
TEST_F(KRStageTest, KeysAreInTheSceneBeforeAnythingReadsIt)
{
    const struct {
        const char *when;
        std::function<void()> then;
    } cases[] = {
        {"the editors are flushed", [] { WriteController::shared().flushAll(); }},
        {"the stage is hidden", [this] { stage->hide(); }},
        {"the stage is thrown away", [this] { stage.reset(); }},
    };
    for (const auto &c : cases) {
        KRStage &s = open("s2");
        ASSERT_TRUE(s.keyView()->hasFocus()) << c.when;
        const QString before = scene("s2").text;
        QTest::keyClicks(s.keyView(), "zq");
        ASSERT_EQ(scene("s2").text, before) << c.when;
        c.then();
        EXPECT_EQ(scene("s2").text, before + "zq") << c.when;
    }
}

TEST_F(KRStageTest, TheFrameClockStopsOnceNothingMoves)
{
    KRStage &s = open("s2");
    QTest::keyClicks(s.keyView(), "ab");
    QTest::keyClick(s.keyView(), Qt::Key_Return);
    QTest::qWait(40);
    EXPECT_TRUE(KRFrameClock::shared().isRunning());
    advance(1000);
    // The clock notices at its next frame, which a busy machine may deliver late.
    QTRY_VERIFY_WITH_TIMEOUT(!KRFrameClock::shared().isRunning(), 1000);
}

TEST_F(KRStageTest, KeysRepaintTheMachineWithTheFramesNotOnTheirOwn)
{
    setSettings([](Settings &st) { st.kr.hands = true; });
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    // Hands on their way, the carriage and the keys move on the test's
    // clock: frames keep coming while the keys go in.
    QTest::keyClick(s.keyView(), 'a');
    QTest::qWait(100);
    QObject beat;
    int pulses = 0;
    FramePulse::shared().listen(&beat, [&] { ++pulses; });
    PaintCount window;
    s.paperWindow()->installEventFilter(&window);
    for (int key = 0; key < 8; ++key) {
        QTest::keyClick(s.keyView(), 'a');
        QTest::qWait(30);
    }
    s.paperWindow()->removeEventFilter(&window);
    FramePulse::shared().stop(&beat);
    // A key repainting at once would add a repaint of the paper, the machine
    // and the hands to the frames' own (one a frame at most).
    EXPECT_GT(window.paints, 0);
    EXPECT_LE(window.paints, pulses + 1);
}

// A released cap springs back past its rest and swings out a little, then
// settles within one step of the depths it is drawn at: those frames change
// nothing of it, and leave the machine unpainted beyond the paper window.
TEST_F(KRStageTest, ACapSettlingWithinAStepIsNotPaintedAgain)
{
    KRStage &s = open("s2", {1000, 720});
    QWidget *body = s.findChild<QWidget *>(QStringLiteral("krBody"));
    ASSERT_TRUE(body);
    // The window beneath repaints while its carriage moves, and the machine
    // over it with it: only paints below the window count.
    PaintCount below;
    const QRect window(body->mapFrom(&s, s.paperWindow()->geometry().topLeft()), s.paperWindow()->size());
    below.within = QRegion(body->rect()) - window;
    body->installEventFilter(&below);
    Later::setManualForTesting(true);
    const auto paintsOver = [&](int frames) {
        below.paints = 0;
        for (int frame = 0; frame < frames; ++frame)
            EXPECT_TRUE(frameLater());
        return below.paints;
    };
    QTest::keyPress(s.keyView(), 'a');
    paintsOver(3);
    QTest::keyRelease(s.keyView(), 'a');
    // Frame by frame from the release until the cap has settled (0.35 s).
    QString painted;
    for (int frame = 0; frame < 26; ++frame)
        painted += paintsOver(1) > 0 ? u'#' : u'.';
    EXPECT_TRUE(painted.startsWith(QStringLiteral("###"))) << painted.toStdString() << ": the cap springs back";
    EXPECT_TRUE(painted.contains(QStringLiteral("#....#")))
        << painted.toStdString() << ": within a step of its rest, then at rest";
    EXPECT_TRUE(painted.endsWith(u'.')) << painted.toStdString();
    Later::setManualForTesting(false);
    body->removeEventFilter(&below);
}

// A finger reaching for a key is painted again where it was and where it
// goes; the arm and the back of the hand stay as they are, and the machine
// beneath the arm (down to the stage's foot) is not painted again for it.
TEST_F(KRStageTest, AReachingFingerLeavesTheArmBeneathUnpainted)
{
    setSettings([](Settings &st) { st.kr.hands = true; });
    KRStage &s = open("s2", {1000, 720});
    KRHandsOverlay *overlay = s.handsOverlay();
    ASSERT_TRUE(overlay->hands().geometry());
    PaintCount atFoot;
    atFoot.within = QRect(0, overlay->height() - 16, overlay->width(), 16);
    overlay->installEventFilter(&atFoot);
    Later::setManualForTesting(true);
    // The right index finger goes down from its home key and back, the hand staying put.
    QTest::keyClick(s.keyView(), 'j');
    QString painted;
    for (int frame = 0; frame < 6; ++frame) {
        atFoot.paints = 0;
        EXPECT_TRUE(frameLater());
        painted += atFoot.paints > 0 ? u'#' : u'.';
    }
    EXPECT_LE(painted.count(u'#'), 2) << painted.toStdString() << ": frames that painted the stage's foot";
    Later::setManualForTesting(false);
    overlay->removeEventFilter(&atFoot);
}

// A key repaints the line it struck and the pieces that moved: once the
// carriage holds still (at once on an electric machine, where it never
// moves), the frames of the glyph dropping into place and of the strike
// leave the lines typed before it, in the upper half of the window, as they
// are.
TEST_F(KRStageTest, AKeyLeavesTheLinesAboveItUnpainted)
{
    const struct {
        const char *model;
        int carriageFrames;  // frames until the carriage has stopped
    } cases[] = {{"selectric", 0}, {"royalqdl", 5}};
    for (const auto &c : cases) {
        setSettings([&](Settings &st) { st.kr.model = QString::fromLatin1(c.model); });
        KRStage &s = open("s2", {1000, 720});
        ASSERT_TRUE(s.keyView()->hasFocus()) << c.model;
        s.surface().insert(QStringLiteral(" Three lines\nstand on the sheet\nabove the one typed into: "), false);
        // The sheet rolls up by the new lines, then rests.
        ASSERT_TRUE(nextFrame()) << c.model;
        advance(1000);
        Later::setManualForTesting(true);
        KRWindow *window = s.paperWindow();
        ASSERT_TRUE(framesUntilQuiet(window)) << c.model;
        PaintCount above, any;
        above.within = QRect(0, 0, window->width(), window->height() / 2);
        QTest::keyClick(s.keyView(), 'a');
        for (int frame = 0; frame < c.carriageFrames; ++frame)
            ASSERT_TRUE(frameLater()) << c.model;
        window->installEventFilter(&above);
        window->installEventFilter(&any);
        // The glyph drops for 0.18 s and the type bar falls back within 0.15 s.
        for (int frame = 0; frame < 12; ++frame)
            ASSERT_TRUE(frameLater()) << c.model;
        window->removeEventFilter(&above);
        window->removeEventFilter(&any);
        Later::setManualForTesting(false);
        EXPECT_GT(any.paints, 0) << c.model << ": the glyph dropping in is painted";
        EXPECT_EQ(above.paints, 0) << c.model << ": frames that painted the lines above";
        EXPECT_EQ(s.surface().machine().lastText.right(1), "a") << c.model;
    }
}

// The carriage moving along the line repaints the sheet and the platen
// where they were and where they are, and leaves the backdrop beside the
// sheet, above the platen that reaches past it, as it shows.
TEST_F(KRStageTest, TheMovingCarriageLeavesTheBackdropBesideTheSheetUnpainted)
{
    setSettings([](Settings &st) { st.kr.model = QStringLiteral("royalqdl"); });
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    // Far enough along a fresh line that the sheet's right edge is in the window.
    s.surface().insert(QStringLiteral("\nThe harbour lay still under the early light"), false);
    ASSERT_TRUE(nextFrame());
    advance(1000);
    Later::setManualForTesting(true);
    KRWindow *window = s.paperWindow();
    ASSERT_TRUE(framesUntilQuiet(window));
    const double sheetRight = window->carriageX(KRFrameClock::now()) + 90 + window->paper().paperWidth;
    PaintCount beside, any;
    beside.within = QRect(QPoint(int(std::ceil(sheetRight)) + KRPaperPainter::shadowMargin, 0),
                          QPoint(window->width() - 1, window->height() - KRCarriage::bodyTop - 1));
    ASSERT_FALSE(beside.within->isEmpty());
    window->installEventFilter(&beside);
    window->installEventFilter(&any);
    for (const char key : {'a', 'n', 'd'}) {
        QTest::keyClick(s.keyView(), key);
        for (int frame = 0; frame < 6; ++frame)
            ASSERT_TRUE(frameLater());
    }
    window->removeEventFilter(&beside);
    window->removeEventFilter(&any);
    Later::setManualForTesting(false);
    EXPECT_GT(any.paints, 6) << "the carriage moving is painted";
    EXPECT_EQ(beside.paints, 0) << "frames that painted the backdrop beside the sheet";
    EXPECT_TRUE(s.surface().machine().lastText.endsWith(QStringLiteral("lightand")));
}

// The keyboard leaving the typewriter (the writer turns to another window)
// and coming back lays the stage out again with nothing moved: the paper
// window keeps what it shows, where it once copied its backdrop afresh and
// repainted whole.
TEST_F(KRStageTest, TheKeyboardLeavingAndComingBackLeavesThePaperUnpainted)
{
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    ASSERT_TRUE(nextFrame());
    advance(1000);
    ASSERT_TRUE(nextFrame());
    PaintCount painted;
    s.paperWindow()->installEventFilter(&painted);
    QApplication::setActiveWindow(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.surface().focus().focused(); }));
    ASSERT_TRUE(nextFrame());
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.surface().focus().focused(); }));
    ASSERT_TRUE(nextFrame());
    s.paperWindow()->removeEventFilter(&painted);
    EXPECT_EQ(painted.paints, 0);
}

// The sheet's picture keeps the glyphs of the line typed into as they
// settle: typed key by key, the sheet shows what the same text shows on a
// sheet drawn afresh.
TEST_F(KRStageTest, ASheetTypedKeyByKeyShowsWhatItShowsDrawnAfresh)
{
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    for (const QChar key : QStringLiteral(" Dear reader,\nthe rain had not stopped. ")) {
        if (key == u'\n')
            QTest::keyClick(s.keyView(), Qt::Key_Return);
        else
            QTest::keyClick(s.keyView(), key.toLatin1());
        advance(70);
        ASSERT_TRUE(nextFrame());
    }
    advance(1000);
    ASSERT_TRUE(nextFrame());
    const QImage typed = s.paperWindow()->grab().toImage();
    const QStringList lines = s.surface().machine().lines();
    KRStage &fresh = open("s2", {1000, 720});
    EXPECT_EQ(fresh.surface().machine().lines(), lines);
    EXPECT_TRUE(fresh.paperWindow()->grab().toImage() == typed);
}

// A key lays out again the end of the paragraph it is typed into, not the
// paragraph: a long one costs a key no more than a short one.
TEST_F(KRStageTest, AKeyLaysOutTheEndOfItsParagraphOnly)
{
    const QString paragraph = QStringLiteral("she walked along the harbour at dawn and looked back ").repeated(60);
    m_store->setSceneText(QStringLiteral("s2"), AttributedText(QStringLiteral("One\n") + paragraph), false);
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    const int width = TypewriterSurface::width(m_store->settings().kr);
    const KRKeptWrap &wrap = s.surface().machine().keptWrap;
    for (const QChar key : QStringLiteral("the rain had not stopped  and the sea kept its counsel")) {
        QTest::keyClick(s.keyView(), key.toLatin1());
        EXPECT_LE(wrap.laidOut(), width) << "after " << qPrintable(s.surface().machine().lastText.right(20));
    }
    QTest::keyClick(s.keyView(), Qt::Key_Backspace);
    EXPECT_LE(wrap.laidOut(), width);
    WriteController::shared().flushAll();
    const QString text = scene("s2").text;
    EXPECT_EQ(s.surface().machine().lines(), krWrap(text, width));
}

// A key sets the machine's cap, bar, spools, lines and carriage: the pieces
// hear of it once, and look at all of it together.
TEST_F(KRStageTest, AKeyTellsThePiecesOfTheMachineOnce)
{
    KRStage &s = open("s2");
    ASSERT_TRUE(s.keyView()->hasFocus());
    QSignalSpy notices(&s.surface().machine(), &KRMachine::changed);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_B, Qt::Key_Return, Qt::Key_Backspace}) {
        notices.clear();
        QTest::keyClick(s.keyView(), key);
        EXPECT_EQ(notices.count(), 1) << qPrintable(QKeySequence(key).toString());
    }
    EXPECT_TRUE(s.surface().machine().lines().last().endsWith("a b"));
}

TEST_F(KRStageTest, AnElectricMachineMovesItsStrikeNotItsCarriage)
{
    const struct {
        const char *model;
        bool carriageMoves;
        bool lever;
    } cases[] = {{"royalqdl", true, true}, {"selectric", false, false}};
    for (const auto &c : cases) {
        setSettings([&](Settings &settings) { settings.kr.model = QString::fromLatin1(c.model); });
        KRStage &s = open("s1");
        KRWindow *window = s.paperWindow();
        const double cw = s.metrics().cw;
        const double carriage = window->carriageX(0), strike = window->strikeX(0);
        s.surface().insert("a", false);
        advance(1000);
        const double now = double(Clock::nowMs()) / 1000.0;
        EXPECT_NEAR(carriage - window->carriageX(now), c.carriageMoves ? cw : 0, 1e-6) << c.model;
        EXPECT_NEAR(window->strikeX(now) - strike, c.carriageMoves ? 0 : cw, 1e-6) << c.model;
        EXPECT_EQ(s.keyFrames().contains("lever"), c.lever) << c.model;
        if (c.lever)
            EXPECT_TRUE(QRectF(s.rect()).contains(s.keyFrames()["lever"].center()));
    }
}

TEST_F(KRStageTest, ClickToTypeShowsWhileTheKeysAreElsewhere)
{
    KRStage &s = open("s2");
    QWidget elsewhere;
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    s.keyView()->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.clickToType()->isVisible());
    QTest::mouseClick(s.clickToType(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.keyView()->hasFocus());
    EXPECT_FALSE(s.clickToType()->isVisible());
}

TEST_F(KRStageTest, TheLeverTypesALineBreak)
{
    KRStage &s = open("s2");
    KRWindow *window = s.paperWindow();
    const double now = double(Clock::nowMs()) / 1000.0;
    const QPolygonF shape = window->carriage().leverShape(window->leverFrame(now), now);
    const QPointF centre = (shape[0] + shape[2]) / 2;
    const QString before = scene("s2").text;
    const int lever = s.surface().machine().lever();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(s.surface().machine().lastText, before + "\n");
    EXPECT_EQ(s.surface().machine().lever(), lever + 1);
}

TEST_F(KRStageTest, NoSceneShowsTheEmptyState)
{
    KRStage &s = open("gone");
    EXPECT_FALSE(s.hasScene());
    EXPECT_FALSE(s.keyView()->isVisible());
    EXPECT_FALSE(s.clickToType()->isVisible());
}

// Bar, ball and daisy models on three papers, one above the other, in the
// light and the dark look; each caught as its type reaches the paper.
TEST_F(KRStageTest, Screenshots)
{
    const struct {
        const char *model, *paper, *ribbon;
    } machines[] = {{"royalqdl", "white", "black"}, {"selectric", "parchment", "blue"}, {"wheelwriter", "graph", "red"}};
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        QList<QImage> shots;
        for (const auto &machine : machines) {
            setSettings([&](Settings &s) {
                s.kr.model = QString::fromLatin1(machine.model);
                s.kr.paper = QString::fromLatin1(machine.paper);
                s.kr.ribbon = QString::fromLatin1(machine.ribbon);
                s.kr.cols = 40;
            });
            KRStage &s = open("s2", {900, 560});
            s.surface().insert(QStringLiteral(" The rain had not stopped for three days.\nShe wrote anywa"), false);
            QCoreApplication::processEvents();
            advance(1000);
            QCoreApplication::processEvents();
            s.surface().insert(QStringLiteral("y"), false);
            // Caught as the type strikes: 68 ms after the last key.
            advance(68);
            QCoreApplication::processEvents();
            shots.append(s.grab().toImage());
            EXPECT_TRUE(test::soundLayout(&s)) << look.name;
            advance(1000);
        }
        QImage sheet(shots[0].width(), shots[0].height() * 3, QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(shots[0].devicePixelRatio());
        sheet.fill(ThemeContext::current().bg);
        QPainter p(&sheet);
        for (int i = 0; i < 3; ++i)
            p.drawImage(QPointF(0, i * shots[0].height() / shots[0].devicePixelRatio()), shots[i]);
        p.end();
        QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
        EXPECT_TRUE(sheet.save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/typewriter-") + look.name + ".png"));
    }
    // A narrow, low stage: 15-point type, the caption on two lines, the window at its least.
    KRStage &narrow = open("s2", {560, 360});
    EXPECT_EQ(narrow.metrics().fontSize, 15);
    EXPECT_GE(narrow.paperWindow()->height(), 170);
    saveScreenshot(&narrow, QStringLiteral("typewriter-narrow"));
}

TEST_F(KRStageTest, ShownOnlyWithHandsAndKeyboard)
{
    setSettings([](Settings &st) { st.kr.hands = true; });
    KRStage &s = open("s2");
    KRHandsOverlay *hands = s.handsOverlay();
    EXPECT_TRUE(hands->isVisible());
    EXPECT_TRUE(hands->testAttribute(Qt::WA_TransparentForMouseEvents));
    setSettings([](Settings &st) { st.kr.keys = false; });
    EXPECT_FALSE(hands->isVisible());
    setSettings([](Settings &st) { st.kr.keys = true; });
    EXPECT_TRUE(hands->isVisible());
    setSettings([](Settings &st) { st.kr.hands = false; });
    EXPECT_FALSE(hands->isVisible());
}

TEST_F(KRStageTest, HandsScreenshots)
{
    setSettings([](Settings &st) { st.kr.hands = true; });
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        KRStage &s = open("s2", {1000, 720});
        KRHandsOverlay *overlay = s.handsOverlay();
        // The drawn keyboard reports every key the hands rest on.
        ASSERT_TRUE(overlay->hands().geometry());
        for (const QChar key : QStringLiteral("Dear")) {
            s.surface().insert(QString(key), false);
            advance(150);
        }
        s.surface().insert(QStringLiteral("t"), false);
        // Caught mid-strike of the "t".
        advance(40);
        ASSERT_TRUE(nextFrame());
        saveScreenshot(&s, QStringLiteral("hands-") + look.name);
        advance(1000);
    }
}

// The caps beneath the moving hands are copied as they were last drawn: a
// key held down is drawn as it goes down, and not again at each frame of the
// hand going back over it.
TEST_F(KRStageTest, CapsThatDidNotChangeAreNotDrawnAgainUnderTheMovingHand)
{
    setSettings([](Settings &st) { st.kr.hands = true; });
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    Later::setManualForTesting(true);
    const KRKeyboard &keyboard = s.body()->keyboard();
    KRHands &hands = s.handsOverlay()->hands();
    const auto framesWhile = [&](const std::function<bool()> &still) {
        for (int frame = 0; frame < 200 && still(); ++frame)
            if (!frameLater())
                return false;
        return !still();
    };
    const auto capsMoving = [&] { return keyboard.moving(KRFrameClock::now()); };
    QTest::keyPress(s.keyView(), Qt::Key_T);
    ASSERT_TRUE(framesWhile(capsMoving)) << "the T goes down and stays there";
    ASSERT_TRUE(framesWhile([&] { return !hands.isMoving(); })) << "the hand goes back from the T";
    const int drawn = keyboard.capsDrawn();
    PaintCount paints;
    ASSERT_TRUE(s.keyFrames().contains("T"));
    paints.within = QRegion(s.keyFrames().value("T").translated(-QPointF(s.body()->pos())).toAlignedRect());
    s.body()->installEventFilter(&paints);
    ASSERT_TRUE(framesWhile([&] { return hands.isMoving(); }));
    s.body()->removeEventFilter(&paints);
    ASSERT_FALSE(capsMoving());
    QTest::keyRelease(s.keyView(), Qt::Key_T);
    Later::setManualForTesting(false);
    EXPECT_GT(paints.paints, 0) << "the hand going back repaints the T beneath it";
    EXPECT_EQ(keyboard.capsDrawn(), drawn) << "caps drawn again while only the hand moved";
    EXPECT_EQ(s.surface().machine().lastText.right(1), "t");
}

// The machine stands over the foot of the paper's window: the carriage
// going back repaints the basket, the spools and the bell there at every
// frame. With nothing of the machine moving, they are copied as they were
// last drawn, and not drawn again for each repaint.
TEST_F(KRStageTest, TheMachineOverTheMovingCarriageIsCopiedNotDrawnAgain)
{
    KRStage &s = open("s2", {1000, 720});
    ASSERT_TRUE(s.keyView()->hasFocus());
    QTest::keyClicks(s.keyView(), " far along the line");
    const KRMachine &machine = s.surface().machine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.down().isEmpty() && !machine.lift(); }))
        << "the keys come up and the last bar falls back";
    ASSERT_TRUE(nextFrame());
    advance(1000);
    Later::setManualForTesting(true);
    // The keys' last motions are painted, then the machine rests.
    KRBody *body = s.body();
    ASSERT_TRUE(framesUntilQuiet(body));
    const int drawn = body->piecesDrawn();
    PaintCount painted;
    body->installEventFilter(&painted);
    s.surface().insert(QStringLiteral("\n"), true);
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(frameLater());
    body->removeEventFilter(&painted);
    Later::setManualForTesting(false);
    EXPECT_GT(painted.paints, 0) << "the carriage going back repaints the machine over it";
    EXPECT_EQ(body->piecesDrawn(), drawn) << "pieces drawn again while only the carriage moved";
    EXPECT_TRUE(machine.lastText.endsWith(QStringLiteral("line\n")));
}

// Frame by frame, what the screen shows is what a fresh paint of the whole
// stage shows: each piece that moved, the hands, the caps, the carriage and
// the paper, the bar, the ball or the wheel, was painted again where it was
// and where it went.
TEST_F(KRStageTest, FramesLeaveNothingBehind)
{
    for (const char *model : {"royalqdl", "selectric", "wheelwriter"}) {
        setSettings([&](Settings &st) {
            st.kr.hands = true;
            st.kr.model = QString::fromLatin1(model);
        });
        KRStage &s = open("s2", {1000, 720});
        Later::setManualForTesting(true);
        const auto staleAfter = [&](const QString &what) {
            if (!frameLater())
                return what + QStringLiteral(": no frame");
            const QString stale = staleOnScreen();
            return stale.isEmpty() ? stale : what + QStringLiteral(": ") + stale;
        };
        for (const QChar key : QStringLiteral("Dear t\n")) {
            s.surface().insert(QString(key), false);
            for (int frame = 0; frame < 3; ++frame)
                EXPECT_EQ(staleAfter(QStringLiteral("%1, frame %2 after \"%3\"").arg(model).arg(frame).arg(key)),
                          QString());
        }
        // The hands go back to rest and the carriage settles.
        for (int frame = 0; frame < 24; ++frame)
            EXPECT_EQ(staleAfter(QStringLiteral("%1, frame %2 at the end").arg(model).arg(frame)), QString());
        Later::setManualForTesting(false);
    }
}

// The stage leaves the backdrop beneath the machine's casing unpainted, as
// the casing hides it. A machine of another build, or one without its
// keyboard, hides less: the backdrop shows again where the old casing stood.
TEST_F(KRStageTest, AnotherMachineShowsTheBackdropWhereTheOldCasingStood)
{
    const std::pair<const char *, std::function<void(KRSettings &)>> changes[] = {
        {"a smaller machine", [](KRSettings &kr) { kr.model = QStringLiteral("hermesbaby"); }},
        {"the keyboard put away", [](KRSettings &kr) { kr.keys = false; }},
    };
    for (const auto &[what, change] : changes) {
        setSettings([](Settings &st) {
            st.kr.model = QStringLiteral("selectric");
            st.kr.keys = true;
        });
        KRStage &s = open("s2", {1000, 720});
        ASSERT_TRUE(nextFrame());
        const QRect hidden = s.body()->coveredArea();
        ASSERT_FALSE(hidden.isEmpty());
        setSettings([&](Settings &st) { change(st.kr); });
        ASSERT_TRUE(nextFrame());
        EXPECT_NE(s.body()->coveredArea(), hidden) << what;
        EXPECT_EQ(staleOnScreen(), QString()) << what;
    }
}

// The caption over the machine goes in focus mode and comes back after it,
// and takes the colours of a new look, on a stage shown all along: its
// picture of the backdrop and caption follows what it shows.
TEST_F(KRStageTest, TheCaptionFollowsFocusModeAndTheLook)
{
    KRStage &s = open("s2");
    ASSERT_TRUE(nextFrame());
    const auto caption = [&] { return s.grab(QRect(0, 0, s.width(), 24)).toImage(); };
    const QImage shown = caption();
    m_store->setZen(true);
    ASSERT_TRUE(nextFrame());
    EXPECT_FALSE(caption() == shown) << "in focus mode";
    m_store->setZen(false);
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(caption() == shown) << "after focus mode";
    ThemeContext::shared().setTheme(Theme::darkBase());
    ASSERT_TRUE(nextFrame());
    EXPECT_FALSE(caption() == shown) << "in the dark look";
    ThemeContext::shared().setTheme(Theme::light());
}

}  // namespace
}  // namespace ink::test
