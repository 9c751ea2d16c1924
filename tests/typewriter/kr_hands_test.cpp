/*
 * Drives the typing hands through a machine and checks where they go. A made-up keyboard gives the
 * key frames, from which the hands work out a unit k, the home points and the origins; a key
 * action on the machine then sets a target pose for each hand, and a delayed call brings it back
 * to rest. Clock and delayed calls are both run by hand, so the return can be checked to the
 * millisecond. The last test covers the colour shading used to draw the hands.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/later.h"
#include "typewriter/kr_hand_view.h"
#include "typewriter/kr_hands.h"
#include "typewriter/kr_machine.h"

using namespace ink;

namespace {

// A keyboard of 40-point keys: the home row at y 100, the top row above it,
// the digits above that, a space bar below, and the shift key at the left.
KRFramesKey::Value keyboard()
{
    KRFramesKey::Value frames;
    const struct {
        const char *keys;
        double x, y;
    } rows[] = {{"1234567890-", 20, 20}, {"QWERTYUIOP", 40, 60}, {"ASDFGHJKL;", 50, 100}, {"ZXCVBNM,./", 70, 140}};
    for (const auto &row : rows) {
        const QString keys = QString::fromLatin1(row.keys);
        // Keys are 40 apart but 36 wide, so "A" is centred at (68, 118) and "F" at (188, 118).
        for (int i = 0; i < keys.size(); ++i)
            frames.insert(QString(keys[i]), QRectF(row.x + 40 * i, row.y, 36, 36));
    }
    frames.insert(QStringLiteral(" "), QRectF(150, 180, 200, 30));
    frames.insert(QStringLiteral("Shift"), QRectF(0, 140, 60, 36));
    frames.insert(QStringLiteral("lever"), QRectF(0, 0, 20, 20));
    return frames;
}

// Time moves only through advance(), which steps the clock before running the delayed calls that
// are now due. Changing that order would leave the calls one step late.
class KRHandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setForTesting([this] { return now; });
        Later::setManualForTesting(true);
        hands.setFrames(keyboard());
    }
    void TearDown() override
    {
        Later::setManualForTesting(false);
        Clock::setForTesting({});
    }
    void advance(qint64 ms)
    {
        now += ms;
        Later::runDue();
    }
    void press(const QString &key, const QString &cap)
    {
        // A fresh id makes each press a new action, even when the same key is struck twice; the
        // machine keeps quiet about an action equal to the last.
        machine.setHand(KRHandAction{key, cap, ++id});
    }
    // Valid only for a key that has a frame, since the optional is read without a check.
    QPointF point(const QString &key) const { return *hands.c(key); }

    qint64 now = 1'000'000;
    int id = 0;
    KRMachine machine;
    // Built from the machine, so it must be declared after it.
    KRHands hands{machine};
};

TEST_F(KRHandsTest, FingersFollowTheTable)
{
    EXPECT_EQ(KRHands::fingerOf().size(), 41);
    const std::optional<KRHands::Geo> geo = hands.geometry();
    ASSERT_TRUE(geo);
    // "F" and "G" are 40 apart, which gives k 0.4. The distances below that are written with k
    // scale with the keyboard.
    EXPECT_DOUBLE_EQ(geo->k, 0.4);
    EXPECT_EQ(geo->l.origin, point("F"));
    EXPECT_EQ(geo->r.origin, point("J"));
    EXPECT_EQ(geo->l.home.value(3), point("A"));

    // Share is the part of the way that the whole hand moves while the finger covers all of it.
    // For "1" the little finger goes from (68, 118) to (38, 38), so the hand shifts by 0.35 *
    // (-30, -80) = (-10.5, -28). Fingers count from 0 for the index finger to 3 for the little
    // one; the thumb is 4.
    const struct {
        const char *key, *cap, *side;
        int finger;
        double share;
        const char *target;
    } strikes[] = {
        {"t", "T", "l", 0, 0.35, "T"},
        {"!", "1", "l", 3, 0.35, "1"},
        {"a", "A", "l", 3, 0.35, "A"},
        {"Backspace", "-", "r", 3, 0.45, "-"},
        {"Shift", "Shift", "l", 3, 0.5, "Shift"},
        {"p", "P", "r", 3, 0.35, "P"},
    };
    for (const auto &s : strikes) {
        SCOPED_TRACE(s.key);
        press(QString::fromLatin1(s.key), QString::fromLatin1(s.cap));
        const KRHandPose &pose = hands.target(QString::fromLatin1(s.side));
        const QPointF target = point(QString::fromLatin1(s.target));
        const KRHandGeo &hand = QString::fromLatin1(s.side) == "l" ? geo->l : geo->r;
        const QPointF delta = (target - hand.home.value(s.finger, hand.origin)) * s.share;
        EXPECT_EQ(pose.reach, (QHash<int, QPointF>{{s.finger, target}}));
        EXPECT_NEAR(pose.shift.width(), delta.x(), 1e-9);
        EXPECT_NEAR(pose.shift.height(), delta.y(), 1e-9);
        EXPECT_TRUE(pose.press);
        // Lets the hand return to rest, so that no case starts from the pose of the one before.
        advance(1000);
    }
    // "A" is the little finger's own home key: the hand stays put.
    press("a", "A");
    EXPECT_EQ(hands.target("l").shift, QSizeF(0, 0));
    advance(1000);

    // A cap without a finger moves nothing.
    press("=", "=");
    EXPECT_EQ(hands.target("l"), KRHandPose());
    EXPECT_EQ(hands.target("r"), KRHandPose());
}

TEST_F(KRHandsTest, ReturnWaitsForTheLatestStrike)
{
    press("t", "T");
    advance(100);
    press("r", "R");
    EXPECT_EQ(hands.target("l").reach.value(0), point("R"));
    // "R" was struck at 100 ms, so its return is due at 400. At 399 the return of "T", due at 300,
    // has already passed and must not have lifted the hand.
    advance(299);
    EXPECT_NE(hands.target("l"), KRHandPose());
    advance(1);
    EXPECT_EQ(hands.target("l"), KRHandPose());
}

TEST_F(KRHandsTest, SpacePressesBothThumbs)
{
    const KRHands::Geo geo = *hands.geometry();
    press(" ", " ");
    for (const auto &[side, hand] : {std::pair{"l", geo.l}, std::pair{"r", geo.r}}) {
        const KRHandPose &pose = hands.target(side);
        // The thumbs dip by 4k, here 1.6, straight down from their home points while the hands
        // stay where they are. They return after 150 ms, half the time of a letter.
        EXPECT_EQ(pose.reach, (QHash<int, QPointF>{{4, hand.home.value(4) + QPointF(0, 4 * geo.k)}}));
        EXPECT_EQ(pose.shift, QSizeF(0, 0));
        EXPECT_TRUE(pose.press);
    }
    advance(150);
    EXPECT_EQ(hands.target("l"), KRHandPose());
    EXPECT_EQ(hands.target("r"), KRHandPose());
}

TEST_F(KRHandsTest, LeverKeepsTheHandOnTheStage)
{
    const KRHands::Geo geo = *hands.geometry();
    press("Enter", "Enter");
    const KRHandPose &pose = hands.target("l");
    // k 0.4: the lever's middle at x 10 gives way to 70k = 28.
    const double x = 28;
    EXPECT_EQ(pose.reach.value(0), QPointF(x + 4, 10));
    EXPECT_EQ(pose.reach.value(1), QPointF(x + 1.6, 10 - 16));
    // The hand moves the full way with its first finger instead of a share of it, and counts as
    // not pressing. The pull lasts 700 ms.
    EXPECT_NEAR(pose.shift.width(), x + 4 - geo.l.home.value(0).x(), 1e-9);
    EXPECT_FALSE(pose.press);
    advance(699);
    EXPECT_NE(hands.target("l"), KRHandPose());
    advance(1);
    EXPECT_EQ(hands.target("l"), KRHandPose());
}

TEST_F(KRHandsTest, MissingFramesDrawNoHands)
{
    // The geometry needs all four keys. Without one of them a strike leaves the hand at rest, even
    // though the struck key "T" still has its frame.
    for (const char *missing : {"F", "G", "J", " "}) {
        KRFramesKey::Value frames = keyboard();
        frames.remove(QString::fromLatin1(missing));
        hands.setFrames(frames);
        EXPECT_FALSE(hands.geometry()) << missing;
        press("t", "T");
        EXPECT_EQ(hands.target("l"), KRHandPose()) << missing;
    }
    // F and G on one point: no unit to draw in.
    KRFramesKey::Value same = keyboard();
    same.insert(QStringLiteral("G"), same.value(QStringLiteral("F")));
    hands.setFrames(same);
    EXPECT_FALSE(hands.geometry());
    hands.setFrames({});
    EXPECT_FALSE(hands.geometry());
}

TEST_F(KRHandsTest, ThumbsStayOnANarrowBar)
{
    KRFramesKey::Value frames = keyboard();
    frames.insert(QStringLiteral(" "), QRectF(200, 180, 10, 30));
    hands.setFrames(frames);
    const KRHands::Geo geo = *hands.geometry();
    // Both thumbs end at 200 + 8 = 208, inside a bar that runs from 200 to 210, even though that
    // puts them on the same point.
    EXPECT_DOUBLE_EQ(geo.l.home.value(4).x(), 200 + 20 * geo.k);
    EXPECT_DOUBLE_EQ(geo.r.home.value(4).x(), 200 + 20 * geo.k);
}

TEST(KRHandView, ShadesClampAndFallBack)
{
    const auto rgb = [](const QColor &c) { return std::tuple{c.redF(), c.greenF(), c.blueF()}; };
    const float dark = 217.f / 255.f;
    // The amount is added to each channel on a scale of 0 to 255: 255 - 38 = 217. Results are held
    // within the range, so white cannot get lighter nor black darker.
    EXPECT_EQ(rgb(KRHandView::shade("#ffffff", -38)), std::tuple(dark, dark, dark));
    EXPECT_EQ(rgb(KRHandView::shade("#ffffff", 26)), std::tuple(1.f, 1.f, 1.f));
    EXPECT_EQ(rgb(KRHandView::shade("#000000", -38)), std::tuple(0.f, 0.f, 0.f));
    // A colour needs the "#" and six characters after it; anything else gives the default skin
    // tone.
    for (const char *bad : {"", "#fff", "e0ac8a", "not a colour"})
        EXPECT_EQ(KRHandView::shade(QString::fromLatin1(bad), 0).name(), "#e0ac8a") << bad;
    // Reading stops at the first character that is not a digit.
    EXPECT_EQ(KRHandView::shade("#12zzzz", 0).name(), "#000012");
}

} // namespace
