/*
 * Puts the shared clock, motion setting, look and sound preparer into a known state for the
 * onboarding view tests and clears them again. SetUp calls start() last, when the settings folder
 * and these conditions are in place, and TearDown undoes them before the base class cleans up.
 */
#include "onboarding/onboarding_fixture.h"

#include <QSettings>
#include <QTest>

#include "onboarding/onboarding_model.h"
#include "platform/monotonic_clock.h"
#include "platform/system_appearance.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

namespace ink::test {

void setOnboardingConditions(const qint64 &clock, bool reduceMotion)
{
    // The clock is captured by reference: the caller moves time by changing its own variable,
    // which has to live until clearOnboardingConditions() removes this function.
    MonotonicClock::setForTesting([&clock] { return clock; });
    SystemAppearance::shared().setReduceMotionForTesting(reduceMotion);
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

void clearOnboardingConditions()
{
    MonotonicClock::setForTesting({});
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

void OnboardingTest::SetUp()
{
    StoreTest::SetUp();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("settings")));
    QSettings().clear();
    setOnboardingConditions(monotonic_, true);
    OnboardingModel::setSoundPreparer([this](const QString &profile) { prepared_.append(profile); });
    start();
}

void OnboardingTest::TearDown()
{
    clearOnboardingConditions();
    OnboardingModel::setSoundPreparer({});
    StoreTest::TearDown();
}

void OnboardingTest::setSound(bool on)
{
    Settings settings = m_store->settings();
    settings.sound = on;
    m_store->setSettings(settings);
}

void OnboardingTest::screenshotBothLooks(QWidget *view, const QString &prefix, int settleMs)
{
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        // Waiting runs the event loop, which lets the view repaint in the new look before its
        // picture is taken.
        QTest::qWait(settleMs);
        saveScreenshot(view, prefix + QString::fromLatin1(look.name));
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

} // namespace ink::test
