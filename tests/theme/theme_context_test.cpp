/*
 * Checks how the current theme follows the chosen look and the light or dark appearance, and how
 * the appearance is read from desktop settings and palettes. SystemAppearance and ThemeContext are
 * shared objects that outlive a single test, so the tests override values through the ForTesting
 * setters and pass nullopt at the end to drop the overrides. Signal spies count the changes, which
 * shows both that a real change is announced and that a repeated value is not.
 */
#include <QPalette>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/system_appearance.h"
#include "theme/theme_context.h"

using namespace ink;

// Needs a context that no earlier test in the same process has given a look or theme. The counts
// add up through the whole test, so a step put in the middle shifts the later ones.
TEST(ThemeContext, StartsLightAndFollowsTheLookAndTheAppearance)
{
    SystemAppearance &appearance = SystemAppearance::shared();
    ThemeContext &context = ThemeContext::shared();
    appearance.setDarkForTesting(false);
    EXPECT_EQ(context.theme(), Theme::light()); // nothing set it yet

    QSignalSpy changes(&context, &ThemeContext::themeChanged);
    context.setLook(QStringLiteral("system"));
    EXPECT_EQ(context.theme().id, QStringLiteral("system"));
    EXPECT_FALSE(context.theme().dark);
    // The colours are the light ones before and after; the new id alone counts as a change.
    EXPECT_EQ(changes.count(), 1);

    appearance.setDarkForTesting(true);
    EXPECT_TRUE(ThemeContext::current().dark);
    EXPECT_EQ(changes.count(), 2);

    context.setLook(QStringLiteral("sepia")); // a fixed look stays light
    EXPECT_EQ(context.theme().id, QStringLiteral("sepia"));
    appearance.setDarkForTesting(false);
    // Choosing sepia made the third change; turning the appearance back to light adds none.
    EXPECT_EQ(changes.count(), 3);

    context.setTheme(Theme::darkBase()); // a fixed palette stops following
    appearance.setDarkForTesting(true);
    EXPECT_EQ(context.theme(), Theme::darkBase());
    context.setTheme(Theme::darkBase()); // the same palette again is no change
    EXPECT_EQ(changes.count(), 4);

    appearance.setDarkForTesting(std::nullopt);
    context.setTheme(Theme::light());
}

TEST(SystemAppearance, OverridesSignalTheirChanges)
{
    SystemAppearance &appearance = SystemAppearance::shared();
    QSignalSpy dark(&appearance, &SystemAppearance::darkChanged);
    QSignalSpy motion(&appearance, &SystemAppearance::reduceMotionChanged);
    // Flipping the current value forces a change whatever the desktop running the test reports.
    appearance.setDarkForTesting(!appearance.isDark());
    appearance.setReduceMotionForTesting(!appearance.reduceMotion());
    EXPECT_EQ(dark.count(), 1);
    EXPECT_EQ(motion.count(), 1);
    appearance.setReduceMotionForTesting(appearance.reduceMotion()); // same value: quiet
    EXPECT_EQ(motion.count(), 1);
    // Dropping an override may signal again, so the counts are checked before this.
    appearance.setDarkForTesting(std::nullopt);
    appearance.setReduceMotionForTesting(std::nullopt);
}

TEST(SystemAppearance, ReadsTheDesktopSettings)
{
    EXPECT_EQ(SystemAppearance::darkFromColorScheme(1u), std::optional<bool>(true));
    EXPECT_EQ(SystemAppearance::darkFromColorScheme(2u), std::optional<bool>(false));
    EXPECT_EQ(SystemAppearance::darkFromColorScheme(0u), std::nullopt);
    EXPECT_EQ(SystemAppearance::darkFromColorScheme(QVariant()), std::nullopt);

    const QString gnome = QStringLiteral("org.gnome.desktop.interface");
    const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
    // The GNOME key says whether animations are on, so its value is the reverse of the answer. The
    // KDE key is a duration factor: 0 means no motion, while 0.5 still animates and so does not
    // count as reduced.
    EXPECT_EQ(SystemAppearance::reduceMotionFromSetting(gnome, QStringLiteral("enable-animations"), false), true);
    EXPECT_EQ(SystemAppearance::reduceMotionFromSetting(gnome, QStringLiteral("enable-animations"), true), false);
    EXPECT_EQ(SystemAppearance::reduceMotionFromSetting(kde, QStringLiteral("AnimationDurationFactor"), 0.0), true);
    EXPECT_EQ(SystemAppearance::reduceMotionFromSetting(kde, QStringLiteral("AnimationDurationFactor"), 0.5), false);
    // An unrelated key gives no answer rather than false, even though it carries the same false
    // that means reduced motion under enable-animations.
    EXPECT_EQ(SystemAppearance::reduceMotionFromSetting(gnome, QStringLiteral("gtk-theme"), false), std::nullopt);

    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    EXPECT_FALSE(SystemAppearance::paletteIsDark(light));
    EXPECT_TRUE(SystemAppearance::paletteIsDark(dark));
}
