/*
 * Checks the daily writing reminder: how its time is read from the settings, how that time is
 * worded for a locale, and what request reaches the notifier. The time is stored as minutes after
 * midnight, and scheduling reads it from there, so a test stores the time first and then
 * schedules.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "onboarding/writing_reminders.h"
#include "support/fake_notifier.h"

namespace ink::test {
namespace {

class WritingRemindersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the first QSettings object is made, since the path has no effect on existing
        // ones. Clearing then starts each test with nothing stored.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings().clear();
    }
    QTemporaryDir dir_;
    FakeNotifier notifier_;
};

TEST_F(WritingRemindersTest, TheStoredTimeReadsAsMinutesOrSevenInTheEvening)
{
    EXPECT_EQ(WritingReminders::minutes(), 1140) << "nothing stored";
    // Valid times run from 0 to 1439, the last minute of the day; 1440 and -1 fall back to 1140,
    // which is 19 times 60. Text counts if it is a whole number, so "390" is taken and "6.5" is
    // not.
    const struct
    {
        QVariant stored;
        int minutes;
    } cases[] = {
        {390, 390}, {0, 0}, {1439, 1439}, {QStringLiteral("abc"), 1140}, {QStringLiteral("390"), 390},
        {1440, 1140}, {-1, 1140}, {QStringLiteral("6.5"), 1140},
    };
    for (const auto &c : cases) {
        QSettings().setValue(WritingReminders::minutesKey, c.stored);
        EXPECT_EQ(WritingReminders::minutes(), c.minutes) << c.stored.toString().toStdString();
    }
}

TEST_F(WritingRemindersTest, TheTimeLabelFollowsTheLocale)
{
    const auto label = [](int minutes, const char *locale) {
        QString text = WritingReminders::timeLabel(minutes, QLocale(QString::fromLatin1(locale)));
        // Newer locale data puts a narrow no-break space before the AM/PM mark.
        text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
        return text;
    };
    EXPECT_EQ(label(1140, "en_US"), "7:00 PM");
    EXPECT_EQ(label(0, "en_US"), "12:00 AM");
    EXPECT_EQ(label(1140, "de_DE"), "19:00");
    EXPECT_EQ(label(390, "de_DE"), "06:30");
    EXPECT_EQ(label(1140, "C"), "19:00") << "no seconds even where the short format has them";
}

TEST_F(WritingRemindersTest, ScheduleReplacesTheOnePendingReminder)
{
    QSettings().setValue(WritingReminders::minutesKey, 390);
    WritingReminders::schedule(QStringLiteral("Fern"), 1500, notifier_);
    const std::optional<Notifier::Request> first = notifier_.pending(WritingReminders::requestId);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "Your typewriter misses you");
    EXPECT_EQ(first->body, "Fern is hungry for words. Just 1,500 today? One sentence is a start.");
    // 390 minutes are 6 hours and 30 minutes; the 1439 below are 23 hours and 59.
    EXPECT_EQ(first->hour, 6);
    EXPECT_EQ(first->minute, 30);

    QSettings().setValue(WritingReminders::minutesKey, 1439);
    WritingReminders::schedule(QStringLiteral("Inky"), 500, notifier_);
    const std::optional<Notifier::Request> second = notifier_.pending(WritingReminders::requestId);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->body, "Inky is hungry for words. Just 500 today? One sentence is a start.");
    EXPECT_EQ(second->hour, 23);
    EXPECT_EQ(second->minute, 59);
    // Only one group stands in the settings after two calls, so the second request took the place
    // of the first.
    EXPECT_EQ(QSettings().childGroups(), QStringList{WritingReminders::requestId}) << "one request, replaced";
}

} // namespace
} // namespace ink::test
