/*
 * Checks the small pieces behind the writing page's word counter: reading a typed goal, naming it,
 * snapping a number to steps, choosing a skin and moving a value on a spring. All but the last
 * test call static functions with given values, so they share nothing and their order does not
 * matter. The last one follows a live SpringValue through real time, and its waits have to run the
 * Qt event loop for the value to move.
 */
#include <gtest/gtest.h>

#include "theme/color_from_hex.h"
#include "theme/theme.h"
#include "write/counter_goal.h"
#include "write/w_skin.h"
#include "theme/spring.h"

#include <QTest>
#include <QThread>

namespace ink::test {
namespace {

TEST(CounterGoalParse, KeepsTheNumeralsOfATypedGoal)
{
    struct Case {
        QString text;
        std::optional<qint64> goal;
    };
    // Other characters are dropped and the ASCII digits joined, which is why "1/2" gives 12 and
    // "-5" loses its sign. A numeral of another kind is not simply dropped: "1½" gives no goal
    // rather than 1. Zero counts as no goal, and the largest one accepted is 2^53 - 1, the end of
    // the range in which a double holds every integer exactly.
    const Case cases[] = {
        {QStringLiteral("1,500 words"), 1500},
        {QStringLiteral("1/2"), 12},
        {QStringLiteral("-5"), 5},
        {QStringLiteral("abc"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("1\u00bd"), std::nullopt},           // the fraction is numeric, not a digit
        {QStringLiteral("\u0661\u0662"), std::nullopt},      // Arabic-Indic digits are no ASCII digits
        {QStringLiteral("99999999999999999999"), std::nullopt},
        {QStringLiteral("9007199254740991"), 9007199254740991},
        {QStringLiteral("9007199254740992"), std::nullopt}, // would not come back from library.json unchanged
    };
    for (const Case &c : cases)
        EXPECT_EQ(CounterGoal::parse(c.text), c.goal) << c.text.toStdString();
}

TEST(CounterGoalParse, LabelsNameTheMetric)
{
    EXPECT_EQ(CounterGoal::label(QStringLiteral("today")), QStringLiteral("Goal for each day"));
    EXPECT_EQ(CounterGoal::label(QStringLiteral("book")), QStringLiteral("Goal for the whole book"));
    EXPECT_EQ(CounterGoal::label(QStringLiteral("scene")), QStringLiteral("Goal for each scene"));
    // A metric without wording of its own is put into the sentence as it stands.
    EXPECT_EQ(CounterGoal::label(QStringLiteral("words")), QStringLiteral("Goal for each words"));
}

TEST(CounterGoalSnap, RoundsToTheNearestTwentiethInDoublePrecision)
{
    // The odd last digits matter: 1.22 is 24.4 twentieths, rounded to 24, and 24 * 0.05 gives
    // 1.2000000000000002 where 24 / 20 would give 1.2. The comparison is exact, so the two ways of
    // computing it are not interchangeable.
    EXPECT_EQ(CounterGoal::snap(1.22), 1.2000000000000002);
    EXPECT_EQ(CounterGoal::snap(1.234), 1.25);
    EXPECT_EQ(CounterGoal::snap(0.3), 0.30000000000000004);
    EXPECT_EQ(CounterGoal::snap(1.0), 1.0);
}

TEST(WSkinOf, NamesPickTheirRowsExactly)
{
    const Theme &t = Theme::light();
    const WSkin glass = WSkin::of(QStringLiteral("glass"), t);
    // Unknown names fall back to glass, and case counts: "Dark" does not find the "dark" skin.
    for (const char *other : {"", "Dark", "bar", "glass"}) {
        const WSkin skin = WSkin::of(QString::fromLatin1(other), t);
        EXPECT_EQ(skin.bg, glass.bg) << other;
        EXPECT_FALSE(skin.dashed || skin.glow || skin.typeFont) << other;
    }
    EXPECT_EQ(glass.bg, withOpacity(t.panel, 0.86));
    const WSkin paper = WSkin::of(QStringLiteral("paper"), t);
    EXPECT_TRUE(paper.dashed && paper.typeFont);
    EXPECT_EQ(paper.radius, 6);
    EXPECT_EQ(paper.border, t.muted);
    const WSkin clear = WSkin::of(QStringLiteral("clear"), t);
    EXPECT_FALSE(clear.shadow);
    EXPECT_EQ(clear.border.alpha(), 0);
    EXPECT_TRUE(WSkin::of(QStringLiteral("neon"), t).glow);
    // The fixed skins keep their colours in every look; the others follow it.
    const Theme &dark = Theme::darkBase();
    EXPECT_EQ(WSkin::of(QStringLiteral("dark"), t).bg, WSkin::of(QStringLiteral("dark"), dark).bg);
    EXPECT_EQ(WSkin::of(QStringLiteral("neon"), t).border, colorFromHex(QStringLiteral("#ff4fd8")));
    EXPECT_EQ(WSkin::of(QStringLiteral("solid"), dark).bg, dark.panel);
}

TEST(SpringAt, StartsAtZeroAndSettlesOnOne)
{
    // The last pair has a damping of 1, the critical case, which comes to rest without swinging
    // past its end.
    for (const auto &[response, damping] : {std::pair{0.7, 0.72}, {0.5, 0.8}, {0.35, 0.85}, {0.3, 1.0}}) {
        EXPECT_EQ(Spring::at(0, response, damping), 0);
        EXPECT_FALSE(Spring::settled(0.05, response, damping));
        EXPECT_TRUE(Spring::settled(3, response, damping));
        EXPECT_NEAR(Spring::at(3, response, damping), 1, 1e-3);
    }
    // Under-damped springs swing past their end before settling.
    EXPECT_GT(Spring::at(0.5, 0.7, 0.72), 1);
}

// A moving value steps once a frame: a counter card repainted between two
// frames (under a page that moves) draws it where the last frame left it.
TEST(SpringValue, MovesFrameByFrameToItsTarget)
{
    SpringValue fill(0.5, 0.8);
    fill.setTarget(0);
    fill.setTarget(1);
    ASSERT_TRUE(fill.moving());
    QTRY_VERIFY_WITH_TIMEOUT(fill.value() > 0.05, 5000);
    const double shown = fill.value();
    // Sleeping blocks this thread without running its event loop, so time passes but no frame
    // arrives. A value worked out from the clock at each read would differ here.
    QThread::msleep(60);
    EXPECT_EQ(fill.value(), shown) << "no frame came in between";
    QTRY_VERIFY_WITH_TIMEOUT(fill.value() != shown, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!fill.moving(), 5000);
    // The comparison is exact: once at rest, the value is the target itself, not merely close to
    // it.
    EXPECT_EQ(fill.value(), 1);
}

} // namespace
} // namespace ink::test
