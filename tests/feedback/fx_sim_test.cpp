#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "feedback/fx_stills.h"
#include "feedback/hsl.h"
#include "feedback/sensory_fx.h"
#include "model/fx_settings.h"

using namespace ink;

namespace {

// A simulation on its own mailbox, with a clock and a chance the test sets.
class FXSimTest : public ::testing::Test
{
protected:
    FXSimTest()
        : sim(mailbox, [this] { return chance; }, [this] { return clock; })
    {
    }

    // One frame of `mode` on a `size` area, as the overlay drives it.
    void frame(const QString &mode, QSizeF size = {1000, 800}, double amount = 1, bool calm = false)
    {
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FXCanvas canvas(painter, size.toSize());
        FXSettings fx;
        fx.mode = mode;
        fx.amount = amount;
        sim.frame(canvas, fx, QPointF(), size, calm);
    }
    // How many particles of a kind there are.
    int count(int kind) const
    {
        return int(std::count_if(sim.parts.begin(), sim.parts.end(), [kind](const FXSim::Part &p) { return p.k == kind; }));
    }
    void keys(const QString &k, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            sim.key(k);
    }

    SensoryFX mailbox;
    double chance = 0.5;
    double clock = 1000;
    FXSim sim;
};

}  // namespace

TEST(HslTest, CssColours)
{
    EXPECT_EQ(hsl(0, 100, 50, 1).name(), "#ff0000");
    EXPECT_EQ(hsl(-120, 100, 50, 1), hsl(240, 100, 50, 1));
    EXPECT_EQ(hsl(240, 100, 50, 1).name(), "#0000ff");
    EXPECT_EQ(hsl(120, 100, 25, 1).name(), "#008000");
    const QColor grey = hsl(77, 0, 40, 0.5);
    EXPECT_NEAR(grey.redF(), 0.4, 1e-6);
    EXPECT_NEAR(grey.greenF(), 0.4, 1e-6);
    EXPECT_NEAR(grey.blueF(), 0.4, 1e-6);
    EXPECT_NEAR(grey.alphaF(), 0.5, 1e-4);
}

TEST(FXCanvasTest, AStrokeMarksOnlyTheCellsItsSegmentsCross)
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    FXCanvas canvas(painter, image.size());
    // A wire along the top edge and down the right side, as the lights hang.
    QPainterPath wire;
    wire.moveTo(5, 5);
    wire.lineTo(395, 5);
    wire.cubicTo(396, 100, 396, 300, 395, 395);
    canvas.stroke(wire, QPen(Qt::black, 2));
    const QRegion drawn = canvas.drawn();
    EXPECT_TRUE(drawn.contains(QPoint(200, 5)));
    EXPECT_TRUE(drawn.contains(QPoint(395, 200)));
    EXPECT_FALSE(drawn.contains(QPoint(200, 200))) << "the middle of the page is not repainted";

    // A path with two pieces marks each, not the gap between them.
    QPainterPath pieces;
    pieces.moveTo(10, 100);
    pieces.lineTo(30, 100);
    pieces.moveTo(10, 300);
    pieces.lineTo(30, 300);
    FXCanvas second(painter, image.size());
    second.stroke(pieces, QPen(Qt::black, 2));
    EXPECT_TRUE(second.drawn().contains(QPoint(20, 300)));
    EXPECT_FALSE(second.drawn().contains(QPoint(20, 200)));
}

namespace {

// The largest difference of any channel of any pixel between two images of one size.
int worstChannelDifference(const QImage &one, const QImage &other)
{
    int worst = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return worst;
}

}  // namespace

// A kept shape, drawn once and then copied, looks as if drawn afresh (within
// rounding of the opacity), at either pixel ratio, and marks only its cells.
TEST(FXCanvasTest, AStillLooksLikeTheShapeDrawnAfresh)
{
    QPainterPath wire;
    wire.moveTo(5.3, 5.7);
    wire.quadTo(200, 20, 394.6, 6);
    wire.quadTo(380, 200, 393.2, 394.1);
    QPainterPath glow;
    glow.addEllipse(QRectF(120.4, 150.7, 36, 36));
    QRadialGradient gradient(QPointF(138.4, 168.7), 18);
    gradient.setColorAt(0, QColor("#ff7a1a"));
    gradient.setColorAt(1, Qt::transparent);
    for (const qreal ratio : {1.0, 2.0}) {
        auto render = [&](FXStills *stills, QRegion *drawn) {
            QImage image(QSize(400, 400) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            FXCanvas canvas(painter, QSize(400, 400), stills);
            canvas.setOpacity(0.7);
            canvas.strokeStill(wire, QPen(Qt::darkGreen, 1.6));
            canvas.setOpacity(0.4);
            canvas.fillStill(glow, gradient);
            if (drawn)
                *drawn = canvas.drawn();
            return image;
        };
        const QImage fresh = render(nullptr, nullptr);
        FXStills stills;
        render(&stills, nullptr);
        QRegion drawn;
        const QImage kept = render(&stills, &drawn);
        EXPECT_EQ(stills.size(), 2);
        const int worst = worstChannelDifference(fresh, kept);
        EXPECT_LE(worst, 2) << "pixel ratio " << ratio;
        EXPECT_TRUE(drawn.contains(QPoint(200, 12)));
        EXPECT_TRUE(drawn.contains(QPoint(138, 168)));
        EXPECT_FALSE(drawn.contains(QPoint(300, 300))) << "the middle of the page is not repainted";
        stills.sweep();
        stills.sweep();
        EXPECT_EQ(stills.size(), 0) << "a still not drawn since the last sweep is forgotten";
    }
}

// A stamped shape lands where the shape drawn afresh would, within the
// quarter-pixel grid it is kept on, and the many places it is drawn at share
// a few kept images.
TEST(FXCanvasTest, AStampLooksLikeTheShapeDrawnAfreshAtItsQuarterPixel)
{
    QPainterPath flake;
    flake.addEllipse(QPointF(), 2.375, 2.375);
    const QPen rim(QColor(120, 150, 190, 140), 0.7);
    const QRectF reach(-4.1, -4.1, 8.2, 8.2);
    const auto paintFlake = [&](QPainter &painter) {
        painter.fillPath(flake, Qt::white);
        painter.strokePath(flake, rim);
    };
    // Of one layer, so that it may be faded as it is copied.
    const auto paintDisc = [&](QPainter &painter) { painter.fillPath(flake, Qt::white); };
    struct Case {
        qreal ratio;
        QPointF at;       // where it is asked for
        QPointF landing;  // the quarter-pixel spot in device pixels it is kept for
    };
    const Case cases[] = {
        {1.0, QPointF(100.25, 60.75), QPointF(100.25, 60.75)},
        {1.0, QPointF(100.4, 60.9), QPointF(100.5, 61.0)},
        {2.0, QPointF(100.25, 60.1), QPointF(200.5, 120.25)},
        {2.0, QPointF(-1.3, 3.56), QPointF(-2.5, 7.0)},
    };
    for (const Case &c : cases) {
        auto render = [&](FXStills *stills, QPointF at, QRegion *drawn, bool fading) {
            QImage image(QSize(200, 200) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            FXCanvas canvas(painter, QSize(200, 200), stills);
            canvas.setOpacity(0.75);
            if (stills) {
                if (fading)
                    canvas.stamp("disc", reach, at, paintDisc, true);
                else
                    canvas.stamp("flake", reach, at, paintFlake);
            } else {
                canvas.fill(flake.translated(at), Qt::white);
                if (!fading)
                    canvas.stroke(flake.translated(at), rim);
            }
            if (drawn)
                *drawn = canvas.drawn();
            return image;
        };
        for (const bool fading : {false, true}) {
            const QImage fresh = render(nullptr, c.landing / c.ratio, nullptr, fading);
            FXStills stills;
            QRegion drawn;
            const QImage kept = render(&stills, c.at, &drawn, fading);
            const int worst = worstChannelDifference(fresh, kept);
            // The opacity is drawn into the kept image or applied as it is
            // copied, which rounds once more.
            EXPECT_LE(worst, 3) << "at " << c.at.x() << ", " << c.at.y() << " ratio " << c.ratio << " fading " << fading;
            EXPECT_EQ(drawn.isEmpty(), c.at.x() < -5) << "marks the cells it lands in";
        }
    }
    FXStills stills;
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    FXCanvas canvas(painter, QSize(200, 200), &stills);
    for (int i = 0; i < 400; ++i)
        canvas.stamp("flake", reach, QPointF(3 + i * 0.37, 5 + i * 0.41), paintFlake);
    EXPECT_LE(stills.size(), 16) << "one kept image per quarter-pixel offset";
    const qsizetype kept = stills.size();
    canvas.setOpacity(0.25);
    canvas.stamp("flake", reach, QPointF(3, 5), paintFlake);
    EXPECT_EQ(painter.opacity(), 0.25) << "the canvas' opacity is left as it was";
    EXPECT_EQ(stills.size(), kept + 1) << "another opacity is another kept image";
    for (const double opacity : {0.2, 0.5, 0.9}) {
        canvas.setOpacity(opacity);
        canvas.stamp("disc", reach, QPointF(3, 5), paintDisc, true);
        EXPECT_EQ(painter.opacity(), opacity) << "the canvas' opacity is left as it was";
    }
    EXPECT_EQ(stills.size(), kept + 2) << "a fading look is kept once for every opacity";
}

namespace {

// A frame holding a page and half-clear ink beneath, as it holds snow and
// bulbs drawn before, drawn over by `draw` with stills kept, under a clip of
// the whole frame or none.
QImage overInk(QSize size, bool clipped, const std::function<void(FXCanvas &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(246, 241, 231, 200));
    FXStills stills;
    QPainter painter(&image);
    painter.fillRect(QRect(30, 20, 60, 40), QColor(40, 90, 200, 120));
    if (clipped)
        painter.setClipRect(image.rect());
    FXCanvas canvas(painter, size, &stills);
    draw(canvas);
    return image;
}

}  // namespace

// Small stamps (snowflakes) are laid onto a frame in memory, larger ones and
// any under a clip by the painter: both come out pixel for pixel the same,
// over whatever lies beneath, the frame's edges included.
TEST(FXCanvasTest, AStampLaidInMemoryLooksAsThePainterCopiesIt)
{
    QPainterPath flake;
    flake.addEllipse(QPointF(), 2.5, 2.5);
    const QPen rim(QColor(120, 150, 190, 140), 0.7);
    const QRectF reach(-4.2, -4.2, 8.4, 8.4);
    const auto render = [&](FXCanvas &canvas) {
        for (int i = 0; i < 60; ++i) {
            canvas.setOpacity(i % 3 == 0 ? 0.25 : i % 3 == 1 ? 0.75 : 1.0);
            canvas.stamp("flake", reach, QPointF(-3 + i * 2.13, -2 + i * 1.41), [&](QPainter &p) {
                p.fillPath(flake, Qt::white);
                p.strokePath(flake, rim);
            });
        }
    };
    EXPECT_EQ(overInk(QSize(120, 80), false, render), overInk(QSize(120, 80), true, render));
}

// The small pieces of a still (a bulb's cap, its glass) are laid in memory at
// the canvas's opacity, a wire's pieces and any under a clip by the painter:
// both come out pixel for pixel the same, at every opacity, over whatever
// lies beneath, the frame's edges included.
TEST(FXCanvasTest, AStillLaidInMemoryLooksAsThePainterCopiesIt)
{
    const auto render = [&](FXCanvas &canvas) {
        for (int i = 0; i < 80; ++i) {
            const QPointF at(-4 + i * 2.07, -3 + (i % 13) * 7.3);
            QPainterPath glass;
            glass.addEllipse(QRectF(at, QSizeF(7.2, 10.8)));
            canvas.setOpacity(i / 79.0);
            canvas.fillStill(glass, i % 2 ? QColor(255, 59, 59) : QColor(34, 197, 94, 160));
        }
        QPainterPath wire(QPointF(12, 2));
        wire.quadTo(QPointF(20, 45), QPointF(14, 88));
        canvas.setOpacity(0.7);
        canvas.strokeStill(wire, QPen(QColor(31, 61, 34), 1.6));
    };
    EXPECT_EQ(overInk(QSize(160, 90), false, render), overInk(QSize(160, 90), true, render));
}

// Sparkles are covered pixel by pixel where the painter allows it: they must
// look like their outline filled by the engine, over whatever lies beneath,
// at any size, opacity, place (the edges included) and pixel ratio.
TEST(FXCanvasTest, ASparkleLooksLikeItsOutlineFilled)
{
    struct Sparkle {
        QPointF centre;
        double size;
        double opacity;
        QColor colour;
    };
    QList<Sparkle> sparkles;
    for (int i = 0; i < 300; ++i) {
        const double size = 0.1 + 0.013 * i;
        const QPointF centre(-4 + std::fmod(i * 37.37, 208), -4 + std::fmod(i * 13.71, 108));
        sparkles.append({centre, size, 0.02 + std::fmod(i * 0.137, 0.98), hsl(i * 47, 100, 85, i % 7 ? 1 : 0.6)});
    }
    for (const qreal ratio : {1.0, 2.0}) {
        enum class Way { Engine, Direct, Clipped };
        auto render = [&](Way way) {
            QImage image(QSize(200, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient beneath(0, 0, 200, 0);
            beneath.setColorAt(0, Qt::transparent);
            beneath.setColorAt(1, QColor(40, 90, 160, 200));
            painter.fillRect(QRectF(0, 0, 200, 100), beneath);
            // A clip keeps the canvas off the pixels: it hands the outline to the engine.
            if (way == Way::Clipped)
                painter.setClipRect(QRectF(0, 0, 200, 100));
            FXCanvas canvas(painter, QSize(200, 100));
            for (const Sparkle &s : sparkles) {
                canvas.setOpacity(s.opacity);
                if (way != Way::Engine) {
                    canvas.fillSparkle(s.centre, s.size, s.colour);
                    continue;
                }
                const double x = s.centre.x(), y = s.centre.y(), size = s.size;
                QPainterPath star;
                star.moveTo(x, y - 2 * size);
                star.lineTo(x + 0.5 * size, y);
                star.lineTo(x, y + 2 * size);
                star.lineTo(x - 0.5 * size, y);
                star.closeSubpath();
                star.addRect(QRectF(x - 2 * size, y - 0.3, 4 * size, 0.6));
                star.setFillRule(Qt::WindingFill);
                painter.fillPath(star, s.colour);
            }
            return image;
        };
        const QImage engine = render(Way::Engine);
        for (const Way way : {Way::Direct, Way::Clipped})
            EXPECT_LE(worstChannelDifference(engine, render(way)), 2) << "pixel ratio " << ratio << " clipped " << (way == Way::Clipped);
    }
}

TEST_F(FXSimTest, TheMailboxKeepsTheNewest64AndAFrameTakesThemAll)
{
    for (int i = 0; i < 70; ++i)
        mailbox.keystroke(QString::number(i));
    ASSERT_EQ(mailbox.pending().size(), 64);
    EXPECT_EQ(mailbox.pending().first(), "6");
    EXPECT_EQ(mailbox.pending().last(), "69");
    frame("mystery");
    EXPECT_TRUE(mailbox.pending().isEmpty());
    EXPECT_EQ(mailbox.keyTimes.size(), 64) << "an unknown mode still takes its keys";
}

TEST_F(FXSimTest, TheFirstFrameResetsAndAModeChangeEmptiesEveryList)
{
    frame("bubbles");
    EXPECT_EQ(sim.mode, "bubbles");
    EXPECT_EQ(sim.t0, 1000);
    keys("Enter");
    frame("bubbles");
    EXPECT_EQ(count(0), 7);
    clock = 1005;
    frame("halloween");
    EXPECT_TRUE(sim.parts.isEmpty());
    EXPECT_TRUE(sim.fairies.isEmpty() && sim.bats.isEmpty() && !sim.vines);
    EXPECT_EQ(sim.t0, 1005);
    ASSERT_TRUE(sim.lights);
    keys(" ", 3);
    const int words = sim.words;
    frame("halloween");
    EXPECT_EQ(sim.words, words) << "the same mode keeps running";
}

TEST_F(FXSimTest, MeasuresTheTextColumnAndGutters)
{
    frame("off", {1000, 800});
    EXPECT_EQ(sim.textL, 190);
    EXPECT_EQ(sim.textR, 810);
    EXPECT_EQ(sim.gutL, 190);
    EXPECT_EQ(sim.gutR, 190);
    mailbox.textSpan = std::pair(-50.0, 1200.0);
    frame("off", {1000, 800});
    EXPECT_EQ(sim.gutL, 0);
    EXPECT_EQ(sim.gutR, 0);
    chance = 0.999;
    EXPECT_GE(sim.inMargin(1), 988);
    EXPECT_LT(sim.inMargin(1), 994);
}

TEST_F(FXSimTest, SpeedCountsTheLastFourSeconds)
{
    frame("off");
    EXPECT_EQ(sim.speed(), 0);
    keys("a", 16);
    EXPECT_EQ(sim.speed(), 0.5);
    keys("a", 20);
    EXPECT_EQ(sim.speed(), 1);
    clock += 4.5;
    EXPECT_EQ(sim.speed(), 0);
    EXPECT_TRUE(mailbox.keyTimes.isEmpty());
}

TEST_F(FXSimTest, BubblesFromKeys)
{
    frame("bubbles", {1000, 800}, 0.4);
    chance = 0.99;  // no chance draw succeeds, every radius is at its top
    keys("Enter");
    EXPECT_EQ(count(0), 7) << "Enter blows 7 bubbles at any amount";
    keys("Shift");
    keys("Bell");
    keys("x");
    EXPECT_EQ(count(0), 7);
    // Without a caret bubbles start at the centre, 4 higher, and drift right.
    EXPECT_NEAR(sim.parts.first().y, 396, 1e-9);
    EXPECT_GT(sim.parts.first().vx, 0);

    keys("Backspace");
    keys("Backspace");
    EXPECT_EQ(sim.parts[6].pop, 1);
    EXPECT_EQ(sim.parts[5].pop, 1);
    EXPECT_EQ(sim.parts[4].pop, 0) << "only the newest intact ones burst";
    frame("bubbles");
    EXPECT_EQ(sim.parts[6].pop, 2);
    EXPECT_EQ(count(1), 14) << "each burst throws 7 droplets";
}

TEST_F(FXSimTest, AnUnreadableOrHugeAmountIsTamed)
{
    for (const double stored : {0.0, -2.0, std::nan("")}) {
        frame("fairies", {1000, 800}, stored);
        EXPECT_EQ(sim.amount, 1) << stored;
    }
    frame("fairies", {1000, 800}, 1e9);
    EXPECT_EQ(sim.effectAmount(), 1.8);
    const int before = count(2);
    keys("a");
    EXPECT_EQ(count(2) - before, 5) << "as many sparkles as the slider's top allows";
}

TEST_F(FXSimTest, FairyPopulationFollowsTypingSpeed)
{
    frame("fairies");
    EXPECT_EQ(sim.fairies.size(), 2);
    keys("a", 32);
    EXPECT_EQ(sim.fairies.size(), 6);
    clock += 5;
    chance = 0.005;  // every 1 % draw succeeds
    frame("fairies");
    EXPECT_EQ(sim.fairies.size(), 5) << "one surplus fairy leaves at a time";
}

TEST_F(FXSimTest, LightsChaseAndTheHolidayEvents)
{
    // A narrow area: the garland only, no side strings.
    frame("halloween", {48, 80});
    ASSERT_TRUE(sim.lights);
    ASSERT_EQ(sim.lights->size(), 1);
    keys("a");
    EXPECT_EQ(sim.lights->at(0).f, 0.8) << "one bulb: lit with 1, then 0.8";

    frame("off", {1000, 800});
    frame("halloween", {1000, 800});
    for (int i = 1; i <= 80; ++i) {
        keys(" ");
        EXPECT_EQ(sim.bats.size(), i / 40) << i;
    }
    keys("Enter");
    EXPECT_EQ(sim.bats.size(), 3);
    keys("Backspace");
    EXPECT_EQ(sim.dim, 1);
}

TEST_F(FXSimTest, AnAreaTooSmallForBulbsDrawsNoWire)
{
    frame("christmas", {20, 40});
    ASSERT_TRUE(sim.lights);
    EXPECT_TRUE(sim.lights->isEmpty());
    keys("a");
    keys("Enter");
    frame("christmas", {20, 40});
}

// A bulb at a steady brightness is copied from one kept picture, a fading one
// drawn piece by piece: either way the frame looks as if drawn afresh.
TEST_F(FXSimTest, KeptBulbsLookAsIfDrawnPieceByPiece)
{
    FXSim kept(mailbox, [this] { return chance; }, [this] { return clock; });
    FXStills stills;
    const QSize size(600, 300);
    auto draw = [&](FXSim &lights, FXStills *keeper) {
        // Over a page, as the writer sees it: faint glow edges are not
        // magnified by comparing them unpremultiplied.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor("#f6f1e7"));
        QPainter painter(&image);
        FXCanvas canvas(painter, size, keeper);
        canvas.setOpacity(0.4);
        FXSettings fx;
        fx.mode = "christmas";
        lights.frame(canvas, fx, QPointF(), QSizeF(size), true);
        return image;
    };
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 3)
            for (FXSim *lights : {&sim, &kept})
                lights->key("a");
        clock += 1.0 / 60;
        const QImage fresh = draw(sim, nullptr);
        const QImage still = draw(kept, &stills);
        stills.sweep();
        EXPECT_LE(worstChannelDifference(fresh, still), 3) << "frame " << frame;
    }
}

TEST_F(FXSimTest, TheStarFlaresAndFades)
{
    frame("christmas");
    keys(" ", 50);
    EXPECT_EQ(sim.star, 1);
    frame("christmas");
    EXPECT_NEAR(sim.star, 0.988, 1e-12);
    EXPECT_NEAR(10 + 22 * (1 - sim.star), 10.264, 1e-9);
    for (int i = 1; i < 83; ++i)
        frame("christmas");
    EXPECT_GT(sim.star, 0) << "still there after 83 frames";
    frame("christmas");
    EXPECT_EQ(sim.star, 0);
}

TEST_F(FXSimTest, GardenGrowsAndBlooms)
{
    frame("garden");
    ASSERT_TRUE(sim.vines);
    keys("Backspace");
    EXPECT_EQ(sim.grow, 40);
    keys("Enter");
    EXPECT_EQ(sim.grow, 41);
    EXPECT_EQ(sim.gust, 1);
    keys(".");
    const int top = int(sim.grow / 6);  // the full stop grew the vine first
    int flowers = 0;
    for (const FXSim::Vine &vine : *sim.vines) {
        for (const FXSim::Flower &f : vine.flowers) {
            EXPECT_GE(f.i, 3);
            EXPECT_LE(f.i, top);
            EXPECT_GE(f.i, top - 5) << "within five points of the tip";
            ++flowers;
        }
    }
    EXPECT_EQ(flowers, 1);
    mailbox.textSpan = std::pair(0.0, 1000.0);
    frame("garden", {1000, 801});  // a new size lays the vines out again
    EXPECT_EQ(sim.vines->at(0).pts.first().x(), 14);
    EXPECT_NEAR(sim.vines->at(1).pts.first().x(), 1000 - 14 + 5 * std::sin(2.0), 1e-9);
}

TEST_F(FXSimTest, EveryModeStepsWithoutStrayValues)
{
    mailbox.caret = QPointF(500, 300);
    for (const QString mode : {"bubbles", "garden", "fairies", "halloween", "christmas"}) {
        for (int i = 0; i < 120; ++i) {
            clock += 1.0 / 60;
            chance = std::fmod(chance + 0.37, 1.0);
            mailbox.keystroke(i % 9 == 0 ? " " : i % 31 == 0 ? "Enter" : "e");
            frame(mode, {1000, 800}, 1.8, i % 2);
        }
        for (const FXSim::Part &p : sim.parts)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << qPrintable(mode);
    }
}

// Christmas is drawn every other pulse and moved unseen between: each frame
// drawn looks exactly as it would drawn on every pulse, snow, bulbs and star.
TEST_F(FXSimTest, ChristmasDrawnEveryOtherPulseLooksAsIfDrawnEveryPulse)
{
    // Both runs draw the same chances in the same order.
    auto chances = [] {
        return [seed = quint32(7)]() mutable {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
    };
    FXSim everyPulse(mailbox, chances(), [this] { return clock; });
    FXSim everyOther(mailbox, chances(), [this] { return clock; });
    FXStills everyPulseStills, everyOtherStills;
    const QSize size(700, 500);
    FXSettings fx;
    fx.mode = "christmas";
    fx.amount = 1.8;
    const auto draw = [&](FXSim &lights, FXStills &stills) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            FXCanvas canvas(painter, size, &stills);
            lights.frame(canvas, fx, QPointF(), QSizeF(size), false);
        }
        stills.sweep();
        return image;
    };
    mailbox.textSpan = std::pair(200.0, 500.0);
    ASSERT_EQ(FXSim::pulsesPerFrame(fx.mode), 2);
    bool starShown = false;
    for (int pulse = 1; pulse <= 400; ++pulse) {
        clock += 1.0 / 60;
        // The keys reach both runs on the same pulse.
        for (FXSim *lights : {&everyPulse, &everyOther}) {
            if (pulse % 5 == 0)
                lights->key(pulse % 60 == 0 ? QStringLiteral("Enter") : QStringLiteral(" "));
        }
        const QImage shown = draw(everyPulse, everyPulseStills);
        if (pulse % 2 != 0) {
            everyOther.frameUnseen(fx, QPointF(), QSizeF(size), false);
            continue;
        }
        ASSERT_TRUE(shown == draw(everyOther, everyOtherStills)) << "pulse " << pulse;
        starShown = starShown || everyOther.star > 0;
    }
    EXPECT_GT(std::count_if(everyOther.parts.begin(), everyOther.parts.end(), [](const FXSim::Part &p) { return p.k == 3; }), 100)
        << "snow fell";
    EXPECT_TRUE(starShown) << "the star flared";
}

// The christmas scene as it has always come out, pixel for pixel: a fixed
// run of frames (typing with spaces, returns and a backspace, then a rest
// long enough for the twinkle) at two pixel ratios, its digest taken from
// the raster engine. What only makes the drawing cheaper leaves it as it is.
TEST_F(FXSimTest, ChristmasFramesComeOutAsTheyAlwaysHave)
{
    struct Case {
        qreal ratio;
        const char *digest;
    };
    const Case cases[] = {
        {1.0, "61c23f63169d3c5c2e1b7098e7af032052777d72"},
        {2.0, "327d5436192c3f4f2846087d4edb5988b7066135"},
    };
    for (const Case &c : cases) {
        quint32 seed = 11;
        FXSim lights(mailbox, [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        }, [this] { return clock; });
        FXStills stills;
        const QSize size(600, 420);
        FXSettings fx;
        fx.mode = "christmas";
        fx.amount = 1.8;
        mailbox.textSpan = std::pair(170.0, 430.0);
        QImage image(size * c.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        QCryptographicHash frames(QCryptographicHash::Sha1);
        for (int pulse = 1; pulse <= 420; ++pulse) {
            clock += 1.0 / 60;
            if (pulse <= 220 && pulse % 2 == 0)
                lights.key(pulse % 100 == 0 ? QStringLiteral("Enter")
                           : pulse % 64 == 0 ? QStringLiteral("Backspace")
                           : pulse % 4 == 0 ? QStringLiteral(" ")
                                             : QStringLiteral("e"));
            if (pulse % 2 != 0) {
                lights.frameUnseen(fx, QPointF(), QSizeF(size), false);
                continue;
            }
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                FXCanvas canvas(painter, size, &stills);
                lights.frame(canvas, fx, QPointF(), QSizeF(size), false);
            }
            stills.sweep();
            frames.addData(QByteArrayView(image.constBits(), image.sizeInBytes()));
        }
        ASSERT_GE(lights.words, 50) << "the star was lit";
        EXPECT_EQ(frames.result().toHex().toStdString(), c.digest) << "ratio " << c.ratio;
    }
}
