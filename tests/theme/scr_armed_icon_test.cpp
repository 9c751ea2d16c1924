/*
 * Exercises a button that wants two presses: the first arms it, and a second one while it is armed
 * emits confirmed and disarms it. Time is a number owned by the fixture, which Clock reads through
 * a callback; after() moves it on and calls refresh(), so the three seconds are tested to the
 * millisecond without waiting.
 */
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "theme/scr_armed_icon.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

namespace ink {
namespace {

class ScrArmedIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The callback reads now_ through this, so it must be taken out again before the fixture
        // goes. It is set before the icon is made, so the icon sees test time from the start.
        Clock::setForTesting([this] { return now_; });
        icon_ = std::make_unique<ScrArmedIcon>(QStringLiteral("trash"), QStringLiteral("Delete chapter"),
                                               QStringLiteral("Delete?"));
        spy_ = std::make_unique<QSignalSpy>(icon_.get(), &ScrArmedIcon::confirmed);
    }
    void TearDown() override
    {
        spy_.reset();
        icon_.reset();
        // Cleared last, so the icon has the test clock until it is gone.
        Clock::setForTesting({});
    }

    // Moves the clock on and lets the button look at it, as its timer would.
    void after(qint64 ms)
    {
        now_ += ms;
        icon_->refresh();
    }

    // Milliseconds. The tests rest on differences from this start, not on the number itself.
    qint64 now_ = 5'000'000;
    std::unique_ptr<ScrArmedIcon> icon_;
    std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(ScrArmedIconTest, ArmsThenDisarmsAfterThreeSecondsWithoutActing)
{
    EXPECT_EQ(icon_->sizeHint(), QSize(28, 28));
    icon_->click();
    EXPECT_TRUE(icon_->isArmed());
    EXPECT_EQ(icon_->accessibleName(), QStringLiteral("Delete?"));
    EXPECT_EQ(icon_->toolTip(), QStringLiteral("Delete chapter"));
    EXPECT_GT(icon_->sizeHint().width(), 28);
    EXPECT_EQ(icon_->sizeHint().height(), 28);
    // 2999 ms is still armed and 2999 + 1 = 3000 is not, so the hold ends at exactly three
    // seconds.
    after(2999);
    EXPECT_TRUE(icon_->isArmed());
    after(1);
    EXPECT_FALSE(icon_->isArmed());
    EXPECT_EQ(icon_->accessibleName(), QStringLiteral("Delete chapter"));
    EXPECT_EQ(spy_->count(), 0);
}

TEST_F(ScrArmedIconTest, TheNewestArmingKeepsItsFullHold)
{
    icon_->click();
    // Two click() calls at the same clock reading count as two presses, unlike the mouse double
    // click tested below.
    icon_->click();
    EXPECT_EQ(spy_->count(), 1);
    EXPECT_FALSE(icon_->isArmed());
    after(2000);
    icon_->click(); // a third click arms again and does not act
    EXPECT_EQ(spy_->count(), 1);
    after(1000); // the first arming's 3 s are over
    EXPECT_TRUE(icon_->isArmed());
    // The second arming came at 2000, so its hold ends at 5000: at 2000 + 1000 + 1999 = 4999 the
    // button is still armed, and 1 ms later it is not.
    after(1999);
    EXPECT_TRUE(icon_->isArmed());
    after(1);
    EXPECT_FALSE(icon_->isArmed());
}

TEST_F(ScrArmedIconTest, ADoubleClickIsOnePress)
{
    icon_->resize(icon_->sizeHint());
    icon_->show();
    test::doubleClick(icon_.get());
    EXPECT_TRUE(icon_->isArmed());
    EXPECT_EQ(spy_->count(), 0);
}

TEST_F(ScrArmedIconTest, LooksOfBothStates)
{
    for (const test::LookCase &look : test::bothLooks) {
        ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look.look), false));
        const Theme &t = ThemeContext::current();
        QWidget *ground = test::backdrop();
        icon_->setParent(ground);
        icon_->resize(icon_->sizeHint());
        ground->resize(200, 40);
        const QImage idle = ground->grab().toImage();
        EXPECT_TRUE(test::near(idle.pixelColor(1, 1), t.bg)) << look.name;
        icon_->click();
        // Arming widens the size hint, and no layout is here to follow it, so the test resizes the
        // icon itself.
        icon_->resize(icon_->sizeHint());
        EXPECT_GT(icon_->width(), 28);
        const QImage armed = ground->grab().toImage();
        EXPECT_TRUE(test::near(armed.pixelColor(4, 14), test::blended(t.bg, t.accentSoft))) << look.name;
        // A Qt parent deletes its children. Without this, ground would delete the icon that icon_
        // owns.
        icon_->setParent(nullptr);
        delete ground;
        // Runs out the hold, so that the click for the next look arms the icon instead of
        // confirming.
        after(3000);
    }
    ThemeContext::shared().setTheme(Theme::light());
}

} // namespace
} // namespace ink
