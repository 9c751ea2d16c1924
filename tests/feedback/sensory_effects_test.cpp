#include <QDir>
#include <QPaintEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

#include "feedback/fx_mode_tile.h"
#include "feedback/kr_checkbox.h"
#include "feedback/sensory_fx.h"
#include "feedback/sensory_fx_overlay.h"
#include "feedback/sensory_mode_picker.h"
#include "feedback/sensory_mode_sheet.h"
#include "platform/frame_pulse.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "support/layout_check.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/window_pixels.h"

using namespace ink;

namespace {

class SensoryEffectsTest : public test::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        store = &startOnSample(1000, QStringLiteral("write"));
        SystemAppearance::shared().setReduceMotionForTesting(false);
        SensoryFX &fx = SensoryFX::shared();
        fx.takePending();
        fx.keyTimes.clear();
        fx.caret.reset();
        fx.textSpan.reset();
    }
    void TearDown() override
    {
        SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
        ThemeContext::shared().setLook(QStringLiteral("light"));
        StoreTest::TearDown();
    }
    void edit(const std::function<void(Settings &)> &change)
    {
        Settings settings = store->settings();
        change(settings);
        store->setSettings(settings);
    }
    void setMode(const QString &mode)
    {
        edit([&mode](Settings &s) {
            FXSettings fx = s.fx.value_or(FXSettings());
            fx.mode = mode;
            s.fx = fx;
        });
    }

    Store *store = nullptr;
};

// A writing page stand-in: text in the page's colours, the overlay over it.
struct Page {
    explicit Page(Store &store)
    {
        const Theme &t = ThemeContext::current();
        window.resize(900, 600);
        window.setAutoFillBackground(true);
        QPalette back = window.palette();
        back.setColor(QPalette::Window, t.paper);
        window.setPalette(back);
        text = new QTextEdit(&window);
        text->setGeometry(180, 40, 540, 520);
        text->setFrameShape(QFrame::NoFrame);
        text->setPlainText(QStringLiteral(
            "The rain had not stopped for three days, and the river was higher than anyone in the village "
            "could remember. Mara stood at the window with her tea going cold.\n\nShe wrote the first line "
            "again. Then she crossed it out, and wrote it a third time, slower."));
        QPalette palette = text->palette();
        palette.setColor(QPalette::Base, t.paper);
        text->setFont(QFont(QStringLiteral("Courier Prime"), 13));
        palette.setColor(QPalette::Text, t.ink);
        text->setPalette(palette);
        overlay = new SensoryFXOverlay(store, &window);
        overlay->setGeometry(0, 0, 900, 600);
        overlay->raise();
        SensoryFX::shared().textSpan = std::pair(180.0, 720.0);
        SensoryFX::shared().caret = QPointF(430, 120);
    }
    QWidget window;
    QTextEdit *text;
    SensoryFXOverlay *overlay;
};

}  // namespace

TEST_F(SensoryEffectsTest, TheFrameClockRunsOnlyForAnEffectOnTheWritingPage)
{
    SensoryFXOverlay overlay(*store);
    overlay.resize(400, 300);
    overlay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
    EXPECT_FALSE(overlay.running()) << "no effect chosen";
    SensoryFX::shared().keystroke("a");
    setMode("bubbles");
    EXPECT_TRUE(overlay.running());
    edit([](Settings &s) { s.ui.view = QStringLiteral("desk"); });
    EXPECT_FALSE(overlay.running()) << "another page";
    SensoryFX::shared().keystroke("b");
    // Only a frame takes the keys, and none runs.
    EXPECT_FALSE(overlay.running()) << "a key on another page";
    EXPECT_EQ(SensoryFX::shared().pending(), QStringList({"a", "b"}));
    edit([](Settings &s) { s.ui.view = QStringLiteral("write"); });
    ASSERT_TRUE(QTest::qWaitFor([] { return SensoryFX::shared().pending().isEmpty(); }, 1000));
    setMode("off");
    EXPECT_FALSE(overlay.running());
}

TEST_F(SensoryEffectsTest, ClicksPassThroughToTheEditor)
{
    setMode("fairies");
    Page page(*store);
    page.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.window));
    page.window.activateWindow();
    QTest::mouseClick(page.overlay, Qt::LeftButton, {}, QPoint(450, 100));
    EXPECT_TRUE(page.text->hasFocus());
    EXPECT_FALSE(page.overlay->hasFocus());
}

TEST_F(SensoryEffectsTest, PickerWritesTheWholeEffectSettings)
{
    SensoryModePicker picker(*store, false);
    ASSERT_EQ(picker.tiles().size(), 6);
    EXPECT_TRUE(picker.tiles().first()->chosen()) << "\"Off\" when nothing is stored";
    EXPECT_EQ(picker.amountSlider()->value(), 10);
    EXPECT_FALSE(picker.marginsBox()->isOn());
    EXPECT_FALSE(store->settings().fx.has_value()) << "nothing written before a change";

    picker.marginsBox()->click();
    ASSERT_TRUE(store->settings().fx);
    EXPECT_EQ(store->settings().fx->mode, "off");
    EXPECT_EQ(store->settings().fx->amount, 1.0);
    EXPECT_TRUE(store->settings().fx->margins);

    edit([](Settings &s) { s.fx->extra.insert(QStringLiteral("glow"), JSONValue(true)); });
    picker.amountSlider()->setValue(18);
    picker.tiles()[2]->click();
    const FXSettings fx = *store->settings().fx;
    EXPECT_EQ(fx.mode, "garden");
    EXPECT_EQ(fx.amount, 1.8);
    EXPECT_TRUE(fx.margins);
    EXPECT_TRUE(fx.extra.contains(QStringLiteral("glow"))) << "unknown keys survive";
    EXPECT_TRUE(picker.tiles()[2]->chosen());
    EXPECT_FALSE(picker.tiles()[0]->chosen());

    EXPECT_EQ(SensoryModePicker::storedAmount(1.2000000000000002), 1.2);
    EXPECT_EQ(SensoryModePicker::storedAmount(1.25), 1.3);
    EXPECT_EQ(SensoryModePicker::storedAmount(0.4), 0.4);
}

TEST_F(SensoryEffectsTest, StrangeStoredValuesAreShownNotRewritten)
{
    edit([](Settings &s) {
        FXSettings fx;
        fx.mode = QStringLiteral("sparkle-storm");
        fx.amount = 1e9;
        s.fx = fx;
    });
    SensoryModePicker picker(*store, false);
    for (FXModeTile *tile : picker.tiles())
        EXPECT_FALSE(tile->chosen());
    EXPECT_EQ(picker.amountSlider()->value(), 18);
    EXPECT_EQ(store->settings().fx->amount, 1e9);
}

// Every mode's icon is drawn in the tile's ink, as a glyph of one colour:
// none brings colours of its own.
TEST_F(SensoryEffectsTest, EveryModeIconIsDrawnInTheInk)
{
    for (const char *look : {"light", "dark"}) {
        ThemeContext::shared().setLook(QString::fromLatin1(look));
        SensoryModePicker picker(*store, false);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        for (FXModeTile *tile : picker.tiles()) {
            const QImage icon = tile->findChildren<QLabel *>().first()->grab().toImage();
            int inked = 0;
            int coloured = 0;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    const QColor at = icon.pixelColor(x, y);
                    coloured += at.hsvSaturation() >= 60 && at.value() >= 60;
                    inked += std::abs(at.lightness() - ThemeContext::current().paper.lightness()) > 60;
                }
            }
            // Smoothed edges may fringe a few pixels; a colour picture fills its whole shape.
            EXPECT_LT(coloured, 25) << qPrintable(tile->accessibleName()) << " " << look;
            EXPECT_GT(inked, 10) << qPrintable(tile->accessibleName()) << " draws a glyph";
        }
    }
}

TEST_F(SensoryEffectsTest, SheetGridAndScreenshots)
{
    for (const char *look : {"light", "dark"}) {
        ThemeContext::shared().setLook(QString::fromLatin1(look));
        SensoryModeSheet sheet(*store);
        sheet.resize(560, 760);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QSet<int> columns;
        for (FXModeTile *tile : sheet.findChildren<FXModeTile *>())
            columns.insert(tile->x());
        EXPECT_EQ(columns.size(), 2) << "two columns at the sheet's least width";
        test::saveScreenshot(&sheet, QStringLiteral("effects-sheet-%1").arg(look));
    }
}

namespace {

// The regions a widget was asked to repaint, and those the overlay's frames
// put straight on the window.
struct PaintRecorder : QObject {
    QList<QRegion> painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
};

// Shows the page, recording the repaints of `watched` (the window, or the overlay alone).
bool showRecorded(Page &page, PaintRecorder &recorder, QWidget &watched)
{
    watched.installEventFilter(&recorder);
    QObject::connect(page.overlay, &SensoryFXOverlay::shownOnWindow, &recorder,
                     [&recorder](const QRegion &cells) { recorder.painted.append(cells); });
    page.window.show();
    return QTest::qWaitForWindowExposed(&page.window);
}

}  // namespace

// The page beneath repaints only the rows that changed: nothing for a still
// scene, and around a bulb that lights up only its glow's rows (rounded to the
// overlay's strips), not whole cells.
TEST_F(SensoryEffectsTest, ThePageBeneathRepaintsOnlyTheRowsThatChanged)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);  // no snow, no twinkling
    Page page(*store);
    PaintRecorder recorder;
    ASSERT_TRUE(showRecorded(page, recorder, page.window));
    setMode("christmas");
    auto frame = [&] {
        advance(16);
        page.overlay->step();
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 5; ++i)
        frame();
    recorder.painted.clear();
    frame();
    EXPECT_TRUE(recorder.painted.isEmpty()) << "nothing moved";

    SensoryFX::shared().keystroke("a");
    frame();
    const QList<FXSim::Bulb> &bulbs = *page.overlay->sim().lights;
    const auto n = bulbs.size();
    const FXSim::Bulb lit[] = {bulbs[1], bulbs[(1 + n / 2) % n]};
    ASSERT_FALSE(recorder.painted.isEmpty()) << "the lit bulbs";
    constexpr double glow = 18, strip = 8;
    for (const QRegion &region : recorder.painted) {
        for (const QRect &rect : region) {
            const bool nearLit = std::any_of(std::begin(lit), std::end(lit), [&](const FXSim::Bulb &b) {
                const double centre = b.y + 9;
                return rect.top() >= centre - glow - 1 - strip && rect.bottom() <= centre + glow + 1 + strip;
            });
            EXPECT_TRUE(nearLit) << "rows " << rect.top() << " to " << rect.bottom();
        }
    }
}

// Christmas snow and fading bulbs are drawn on every other pulse of the
// screen, and moved on the pulse between: the page beneath repaints half as
// often while the snow falls as fast.
TEST_F(SensoryEffectsTest, ChristmasRepaintsOnEveryOtherPulseAndTheSnowFallsAsFast)
{
    Page page(*store);
    // The text's blinking caret repaints the overlay above it as well, as
    // often as a slow run lets it: only the pulses' repaints are counted.
    page.text->setTextInteractionFlags(Qt::NoTextInteraction);
    PaintRecorder recorder;
    ASSERT_TRUE(showRecorded(page, recorder, *page.overlay));
    setMode("christmas");
    ASSERT_TRUE(page.overlay->running());
    const QList<FXSim::Part> &parts = page.overlay->sim().parts;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parts.isEmpty(); }, 20000)) << "a flake falls";
    QObject listener;
    int pulses = 0;
    FramePulse::shared().listen(&listener, [&pulses] { ++pulses; });
    const FXSim::Part flake = parts.first();
    recorder.painted.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulses >= 60; }, 20000));
    FramePulse::shared().stop(&listener);
    const qsizetype painted = recorder.painted.size();
    EXPECT_NEAR(parts.first().y - flake.y, pulses * flake.vy, 1e-9) << "a step on every pulse";
    EXPECT_GE(painted, 1);
    EXPECT_LE(painted, pulses / 2 + 1) << pulses << " pulses";
}

// Dense snow along the margins, where a widget stands over it (as the
// counter dock does), repaints the page beneath as a few tall rectangles,
// not as a strip of rows for each flake.
TEST_F(SensoryEffectsTest, DenseSnowRepaintsThePageInFewRectangles)
{
    Page page(*store);
    QWidget over(&page.window);
    over.setAttribute(Qt::WA_TransparentForMouseEvents);
    over.setGeometry(page.window.rect());
    PaintRecorder recorder;
    ASSERT_TRUE(showRecorded(page, recorder, page.window));
    setMode("christmas");
    for (int frame = 0; frame < 700; ++frame) {
        advance(16);
        if (frame % 3 == 0)
            SensoryFX::shared().keystroke(QStringLiteral("a"));
        page.overlay->step();
        if (frame % 10 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    ASSERT_GT(page.overlay->sim().parts.size(), 300) << "dense snow";
    recorder.painted.clear();
    for (int frame = 0; frame < 10; ++frame) {
        advance(16);
        page.overlay->step();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(recorder.painted.isEmpty());
    // A strip of rows for each flake: a hundred rectangles and more.
    for (const QRegion &region : recorder.painted)
        EXPECT_LE(region.rectCount(), 24);
}

// Each frame wipes what the frames before it drew: once the last bubble has
// popped, the page looks as it does with no effect over it.
TEST_F(SensoryEffectsTest, FramesLeaveNothingBehind)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);  // no bubbles rising from idle
    Page page(*store);
    page.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.window));
    setMode("bubbles");
    for (int i = 0; i < 700; ++i) {
        if (i < 120 && i % 6 == 0)
            SensoryFX::shared().keystroke(i % 30 == 0 ? QStringLiteral("Enter") : QStringLiteral("a"));
        advance(16);
        page.overlay->step();
        if (i % 5 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.overlay->sim().parts.isEmpty()) << "every bubble is gone";
    const QImage shown = page.window.grab().toImage();
    page.overlay->hide();
    EXPECT_EQ(shown, page.window.grab().toImage());
}

// Frames shown straight on the window only where they changed look, frame
// after frame, as the whole page repainted would; and once the snow stops,
// the lights alone look as a page that never had snow shows them.
TEST_F(SensoryEffectsTest, ChristmasFramesOnTheWindowMatchAFullRepaint)
{
    Page page(*store);
    page.text->setTextInteractionFlags(Qt::NoTextInteraction);  // no caret blinking in one and not the other
    page.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.window));
    setMode("christmas");
    const auto whole = [&page] { return page.window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int frame = 0; frame < 500; ++frame) {
        advance(16);
        if (frame % 4 == 0)
            SensoryFX::shared().keystroke(frame % 36 == 0 ? QStringLiteral(" ") : QStringLiteral("a"));
        page.overlay->step();
        QCoreApplication::processEvents();
        if (frame < 400 || frame % 3 != 0)
            continue;
        const QImage *shown = backingImage(&page.window);
        ASSERT_NE(shown, nullptr);
        const QImage onWindow = shown->convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onWindow, whole()) << "frame " << frame;
    }
    ASSERT_GT(page.overlay->sim().parts.size(), 100) << "snow falling";

    SystemAppearance::shared().setReduceMotionForTesting(true);  // the snow stops, the bulbs settle
    Page fresh(*store);
    fresh.text->setTextInteractionFlags(Qt::NoTextInteraction);
    fresh.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh.window));
    for (int frame = 0; frame < 200; ++frame) {
        advance(16);
        page.overlay->step();
        fresh.overlay->step();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(whole(), fresh.window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SensoryEffectsTest, EffectScreenshotsAfterTyping)
{
    const QString typing = QStringLiteral("Mara wrote it again. Slower this time! Then the rain stopped.");
    for (const char *look : {"light", "dark"}) {
        ThemeContext::shared().setLook(QString::fromLatin1(look));
        for (const QString mode : {"bubbles", "garden", "fairies", "halloween", "christmas"}) {
            setMode(QStringLiteral("off"));
            Page page(*store);
            page.window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.window));
            setMode(mode);
            for (int frame = 0; frame < 260; ++frame) {
                advance(16);
                if (frame % 3 == 0 && frame / 3 < typing.size())
                    SensoryFX::shared().keystroke(QString(typing.at(frame / 3)));
                if (frame == 150)
                    SensoryFX::shared().keystroke(QStringLiteral("Enter"));
                if (frame == 200 && mode == QLatin1String("christmas"))
                    for (int i = 0; i < 50; ++i)
                        SensoryFX::shared().keystroke(QStringLiteral(" "));
                page.overlay->step();
            }
            test::saveScreenshot(&page.window, QStringLiteral("effects-%1-%2").arg(mode, QLatin1String(look)));
        }
    }
}
