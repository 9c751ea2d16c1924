/*
 * Checks the tools that the figures are drawn with: colours from hue, saturation and lightness,
 * the keyframe and ping-pong curves, and the pen with its transforms. The pen tests read the
 * result from a PetRecorder, whose bounds are taken after the transform, so they show the order in
 * which scaling and turning apply.
 */
#include "companion/pet_pen.h"
#include "pet_recorder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using test::PetRecorder;

TEST(PetPen, HSLColours)
{
    struct Case {
        double h, s, l;
        double r, g, b;
    };
    const Case cases[] = {
        {0, 100, 50, 1, 0, 0},        {120, 100, 50, 0, 1, 0},      {-120, 100, 50, 0, 0, 1},
        {240, 100, 50, 0, 0, 1},      {30, 50, 50, 0.75, 0.5, 0.25}, {77, 40, 0, 0, 0, 0},
        {77, 40, 100, 1, 1, 1},       {200, 0, 30, 0.3, 0.3, 0.3},  {370 + 360e6, 60, 40, -1, -1, -1},
    };
    for (const Case &c : cases) {
        const QColor color = petHSL(c.h, c.s, c.l, 0.5);
        // A negative red marks the row without figures of its own: 370 plus a million full turns
        // must give the colour of hue 10.
        const QColor expected = c.r < 0 ? petHSL(10, 60, 40, 0.5) : QColor::fromRgbF(c.r, c.g, c.b, 0.5);
        EXPECT_NEAR(color.redF(), expected.redF(), 0.003) << c.h;
        EXPECT_NEAR(color.greenF(), expected.greenF(), 0.003) << c.h;
        EXPECT_NEAR(color.blueF(), expected.blueF(), 0.003) << c.h;
        EXPECT_NEAR(color.alphaF(), 0.5, 0.003);
    }
    EXPECT_EQ(petHSL(370, 60, 40).rgb(), petHSL(10, 60, 40).rgb());
}

TEST(PetPen, KeyframesAndPingPong)
{
    // An empty table gives 0, and a single key gives its value at whatever time, before or after
    // it.
    EXPECT_EQ(PetAnim::kf(3, {}, false), 0);
    EXPECT_EQ(PetAnim::kf(-5, {{1, 7}}, true), 7);
    EXPECT_EQ(PetAnim::kf(9, {{1, 7}}, false), 7);
    // Two keys at 0.5 make a jump from 10 to 20.
    const std::initializer_list<PetAnim::Key> table{{0, 0}, {0.5, 10}, {0.5, 20}, {1, 0}};
    EXPECT_EQ(PetAnim::kf(0.5, table, false), 10);   // the step's first value at its time
    EXPECT_NEAR(PetAnim::kf(0.75, table, false), 10, 1e-9);
    EXPECT_NEAR(PetAnim::kf(0.5001, table, false), 20, 0.01);
    // Easing keeps the ends and the middle of a stretch and moves the points between, so 0.25,
    // halfway to 0.5, agrees while 0.1 does not.
    EXPECT_EQ(PetAnim::kf(0.25, table, true), PetAnim::kf(0.25, table, false));
    EXPECT_NE(PetAnim::kf(0.1, table, true), PetAnim::kf(0.1, table, false));
    EXPECT_EQ(PetAnim::kf(2, table, true), 0);

    const double p = 2, d = 1;
    // After the delay d the value climbs from 0 to 1 in one p and falls back in the next: 0 at 1,
    // 1 at 3, 0 at 5. Before the delay it rests at 0.
    EXPECT_EQ(PetAnim::alt(d, p, d), 0);
    EXPECT_EQ(PetAnim::alt(d + p, p, d), 1);
    EXPECT_EQ(PetAnim::alt(d + 2 * p, p, d), 0);
    EXPECT_NEAR(PetAnim::alt(d + p / 2, p, d), 0.5, 1e-12);
    EXPECT_EQ(PetAnim::alt(0.3, p, d), 0);
}

TEST(PetPen, ScopedCopiesLeaveThePenAlone)
{
    PetRecorder recorder;
    PetPen pen(recorder);
    pen.scaleBy(2, 2);
    {
        // A copy takes over the doubling; its own turn and fade end with it, so the blue shape
        // below is upright and opaque.
        PetPen tilted = pen;
        tilted.rotateAbout(90, 10, 10);
        tilted.fadeBy(0.5);
        tilted.fill(PetPen::rect(10, 10, 4, 2), Qt::red);
    }
    pen.fill(PetPen::rect(10, 10, 4, 2), Qt::blue);
    pen.polygon({{0, 0}, {4, 0}, {0, 3}}, Qt::green);
    // A polygon without points sends nothing, which keeps the count at three.
    pen.polygon({}, Qt::green);
    ASSERT_EQ(recorder.shapes.size(), 3);
    EXPECT_EQ(recorder.shapes[0].bounds, QRectF(16, 20, 4, 8)); // turned about (10, 10), then doubled
    EXPECT_NEAR(recorder.shapes[0].color.alphaF(), 0.5, 0.01);
    EXPECT_EQ(recorder.shapes[1].bounds, QRectF(20, 20, 8, 4));
    EXPECT_EQ(recorder.shapes[1].color.alpha(), 255);
    EXPECT_EQ(recorder.shapes[2].bounds, QRectF(0, 0, 8, 6));
}

TEST(PetPen, RoundedCornersStayWithinHalfTheSide)
{
    const QPainterPath capsule = PetPen::roundedRect(0, 0, 10, 4, 9);
    EXPECT_EQ(capsule.boundingRect(), QRectF(0, 0, 10, 4));
    // The radius of 9 is cut to 2, half the shorter side. The point (0.3, 0.3) lies about 2.4 from
    // the corner's centre at (2, 2), so it is outside the curve.
    EXPECT_FALSE(capsule.contains(QPointF(0.3, 0.3)));
    EXPECT_TRUE(capsule.contains(QPointF(5, 2)));
    EXPECT_EQ(capsule.fillRule(), Qt::WindingFill);
}

} // namespace
} // namespace ink
