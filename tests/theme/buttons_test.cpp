/*
 * Tests the buttons through simulated mouse and key presses, signal counts and, for the disabled
 * look, rendered pixels. The armed button's tests replace the application clock with a number they
 * advance by hand, so its three-second window can be checked to the millisecond without waiting.
 * Its change of width still runs in the event loop and is waited for. Reduced motion and the theme
 * are shared settings; the test that turns motion off restores it at the end.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_chip.h"
#include "theme/scr_icon_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

namespace ink {
namespace {

class ScrArmedButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reads the member at each call, so adding to now moves the time the button sees.
        Clock::setForTesting([this] { return now; });
    }
    // The installed function holds a pointer to this fixture and must be removed before the
    // fixture is destroyed.
    void TearDown() override { Clock::setForTesting({}); }

    qint64 now = 2'000'000;
};

TEST_F(ScrArmedButtonTest, ArmsThenConfirmsAndShowsTheTexts)
{
    ScrArmedButton button(QStringLiteral("Delete character"), QStringLiteral("Click again to delete"),
                          QStringLiteral("trash"));
    QSignalSpy confirmed(&button, &ScrArmedButton::confirmed);
    button.show();
    const int disarmedWidth = button.sizeHint().width();

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isArmed());
    EXPECT_EQ(button.shownText(), QStringLiteral("Click again to delete"));
    // The width moves to the warning's over 0.15 s.
    const int armedWidth = button.restingSize().width();
    // restingSize() gives the width being moved to at once, whereas sizeHint() follows the
    // movement. Right after the press the two still differ, which shows that the change is
    // animated.
    EXPECT_NE(armedWidth, disarmedWidth);
    EXPECT_NE(button.sizeHint().width(), armedWidth);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.sizeHint().width() == armedWidth; }, 1000));
    EXPECT_EQ(confirmed.count(), 0);

    // One millisecond before the window closes: armed at 2,000,000 and pressed at 2,002,999, it
    // still confirms.
    now += 2999;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_FALSE(button.isArmed());
    EXPECT_EQ(button.shownText(), QStringLiteral("Delete character"));
    EXPECT_EQ(button.restingSize().width(), disarmedWidth);
}

TEST_F(ScrArmedButtonTest, ReducedMotionSwapsAtOnce)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);
    ScrArmedButton button(QStringLiteral("Delete"), QStringLiteral("Click again to delete"));
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // No event loop runs between press and check, so even a very short animation would fail here.
    EXPECT_EQ(button.sizeHint(), button.restingSize());
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

TEST_F(ScrArmedButtonTest, DisarmsByItselfAfterThreeSeconds)
{
    ScrArmedButton button(QStringLiteral("Delete"), QStringLiteral("Sure?"));
    QSignalSpy confirmed(&button, &ScrArmedButton::confirmed);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Exactly 3000 already counts as run out; together with the 2999 above this fixes the limit.
    now += 3000;
    button.refresh(); // what the hold timer does when it runs out
    EXPECT_EQ(button.shownText(), QStringLiteral("Delete"));
    QTest::mouseClick(&button, Qt::LeftButton); // arms again, runs nothing
    EXPECT_TRUE(button.isArmed());
    EXPECT_EQ(confirmed.count(), 0);
}

TEST_F(ScrArmedButtonTest, ADoubleClickIsOnePress)
{
    ScrArmedButton button(QStringLiteral("Delete novel"), QStringLiteral("Click again to delete"));
    QSignalSpy confirmed(&button, &ScrArmedButton::confirmed);
    button.show();
    // The second press of a double click must not confirm a deletion the user has had no time to
    // read about. The single click after it does confirm, though the test's clock has not moved.
    test::doubleClick(&button);
    EXPECT_TRUE(button.isArmed());
    EXPECT_EQ(confirmed.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(confirmed.count(), 1);
}

TEST_F(ScrArmedButtonTest, KeyboardPressesCountLikeClicks)
{
    ScrArmedButton button(QStringLiteral("Delete"), QStringLiteral("Sure?"));
    QSignalSpy confirmed(&button, &ScrArmedButton::confirmed);
    button.show();
    button.setFocus();
    // Two separate key presses at the same clock time arm and then confirm; they are not merged as
    // a double click is.
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(confirmed.count(), 1);
}

TEST(ScrIconButton, SquareTintedAndFadedWhenDisabled)
{
    ThemeContext::shared().setTheme(Theme::light());
    const Theme &t = Theme::light();
    ScrIconButton button(QStringLiteral("pin"), QStringLiteral("Pin this note"));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    EXPECT_EQ(button.size(), QSize(28, 28));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Pin this note"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Pin this note"));

    // A tint of the button's own wins over both the on and the off colour, and stays when the
    // button is switched off.
    EXPECT_EQ(button.symbolColor(), t.muted);
    button.setOn(true);
    EXPECT_EQ(button.symbolColor(), t.accent);
    button.setTint(QColor(Qt::blue));
    EXPECT_EQ(button.symbolColor(), QColor(Qt::blue));
    button.setOn(false);
    EXPECT_EQ(button.symbolColor(), QColor(Qt::blue));

    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1)); // the corner counts
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // Drawn at 35 %: the symbol's strongest pixel is faint.
    QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the image
    // and hide the symbol's own alpha.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    // Something must have been drawn, or an empty image would pass the upper limit. Full strength
    // at 35 % is 255 * 0.35, about 89, and 92 leaves a little room for rounding.
    EXPECT_GT(strongest, 0);
    EXPECT_LE(strongest, 92);
}

TEST(ScrChip, CountIsPlainDigits)
{
    // A missing count and a count of zero differ: the first shows nothing, the second a 0.
    // Thousands get no separator.
    const struct
    {
        std::optional<qint64> count;
        QString shown;
    } cases[] = {{std::nullopt, ""}, {0, "0"}, {1234, "1234"}, {-7, "-7"}};
    for (const auto &c : cases) {
        ScrChip chip(QStringLiteral("harbor"), c.count);
        EXPECT_EQ(chip.countText(), c.shown);
    }
    ScrChip bare(QStringLiteral("harbor"));
    ScrChip counted(QStringLiteral("harbor"), 12);
    EXPECT_GT(counted.sizeHint().width(), bare.sizeHint().width());
}

TEST(ScrChip, OnlyTheCapsuleTakesPresses)
{
    ScrChip chip(QStringLiteral("mystery"), 3);
    QSignalSpy clicks(&chip, &QAbstractButton::clicked);
    // At its own preferred size the rounded ends meet the corners of the widget, so (1, 1) is
    // inside the rectangle but outside the capsule.
    chip.resize(chip.sizeHint());
    chip.show();
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(1, 1)); // outside the rounded end
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    EXPECT_EQ(clicks.count(), 1);
    // A click is reported but does not switch the chip on; whoever receives the signal has to do
    // that.
    EXPECT_FALSE(chip.isOn()); // the owner decides
}

} // namespace
} // namespace ink
