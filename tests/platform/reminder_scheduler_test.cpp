/*
 * Checks on which days and at which moments a ReminderScheduler shows its pending request, with no
 * real waiting. The scheduler reads the time through a callback that returns now_, so a test sets
 * now_ first and then calls start() or check(). What was shown is read from the fake notifier's
 * list. The pending request lives in QSettings, which SetUp points at a temporary folder, so a
 * test can also damage or inspect the stored values directly.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/reminder_scheduler.h"
#include "support/fake_notifier.h"
#include "support/local_zone.h"

namespace ink::test {
namespace {

const QString requestId = QStringLiteral("ik.daily-writing-reminder");

// A scheduler over a fake notifier and a wall clock the test sets, with a
// pending 19:00 reminder in settings of its own.
class ReminderSchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // setPath affects only QSettings objects made after it, so it has to come before the clear
        // and before the notifier stores its request.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings().clear();
        notifier_.add({requestId, QStringLiteral("Your typewriter misses you"), QStringLiteral("Fern is hungry."), 19, 0});
    }
    static QDateTime at(int day, int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
    }
    // Starts at `start`, then checks at each of `checks` in turn.
    void run(const QDateTime &start, const QList<QDateTime> &checks)
    {
        // The clock is set before start(), because the moment of starting is the baseline: a time
        // already past by then is not made up for.
        now_ = start;
        scheduler_.start();
        for (const QDateTime &moment : checks) {
            now_ = moment;
            scheduler_.check();
        }
    }

    QTemporaryDir dir_;
    FakeNotifier notifier_;
    QDateTime now_;
    // Declared last: it holds the notifier and reads now_, so both are built before it and
    // destroyed after it.
    ReminderScheduler scheduler_{notifier_, requestId, [this] { return now_; }};
};

TEST_F(ReminderSchedulerTest, ShowsOnceADayWhenTheTimeIsCrossed)
{
    run(at(14, 18, 59, 40), {at(14, 19, 0, 10)});
    ASSERT_EQ(notifier_.shown.size(), 1);
    EXPECT_EQ(notifier_.shown.first().first, "Your typewriter misses you");
    EXPECT_EQ(notifier_.shown.first().second, "Fern is hungry.");

    // Later checks, and the clock set back over the time, show nothing more today.
    for (const QDateTime &moment : {at(14, 19, 0, 40), at(14, 18, 50), at(14, 19, 1), at(14, 23, 59)}) {
        now_ = moment;
        scheduler_.check();
    }
    EXPECT_EQ(notifier_.shown.size(), 1);

    // A check before 19:00 on the 15th and one after it cross the time afresh, so the count goes
    // from 1 to 2.
    now_ = at(15, 18, 59, 50);
    scheduler_.check();
    now_ = at(15, 19, 0, 20);
    scheduler_.check();
    EXPECT_EQ(notifier_.shown.size(), 2) << "the next day shows again";
}

TEST_F(ReminderSchedulerTest, ShowsOnlyWhenRunningBeforeTheTimeOfThatDay)
{
    struct Case
    {
        const char *what;
        QDateTime start;
        QList<QDateTime> checks;
        qsizetype shown;
    };
    // What counts is whether the latest 19:00 of the day being checked lies after the previous
    // reading. Waking on the 15th at 7:00 shows nothing for the 14th, while waking on the 17th at
    // 20:00 shows one reminder, not one for each day slept through. Starting at 19:00:00 exactly
    // counts as already past.
    const Case cases[] = {
        {"launched after the time", at(14, 19, 5), {at(14, 19, 5, 30), at(14, 23, 0)}, 0},
        {"launched at the time itself", at(14, 19, 0), {at(14, 19, 0, 30)}, 0},
        {"a suspend over the time, waking the same day", at(14, 18, 0), {at(14, 22, 0)}, 1},
        {"a suspend over midnight", at(14, 18, 0), {at(15, 7, 0), at(15, 18, 0)}, 0},
        {"a clock moved forward over the time", at(14, 18, 50), {at(14, 20, 10)}, 1},
        {"a suspend of days, waking after the time", at(14, 18, 0), {at(17, 20, 0)}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A scheduler for each case, so that a day already shown in one case cannot silence the
        // next. The notifier is shared, hence the clearing of its list.
        ReminderScheduler scheduler(notifier_, requestId, [this] { return now_; });
        notifier_.shown.clear();
        now_ = c.start;
        scheduler.start();
        for (const QDateTime &moment : c.checks) {
            now_ = moment;
            scheduler.check();
        }
        EXPECT_EQ(notifier_.shown.size(), c.shown);
    }
}

TEST_F(ReminderSchedulerTest, NothingPendingOrADamagedTimeShowsNothing)
{
    notifier_.removePending({requestId});
    run(at(14, 18, 59), {at(14, 19, 1)});
    EXPECT_TRUE(notifier_.shown.isEmpty());

    notifier_.add({requestId, QStringLiteral("T"), QStringLiteral("B"), 19, 0});
    QSettings().setValue(requestId + QStringLiteral("/hour"), QStringLiteral("seven"));
    EXPECT_FALSE(notifier_.pending(requestId));
    now_ = at(15, 18, 59);
    scheduler_.check();
    now_ = at(15, 19, 1);
    scheduler_.check();
    EXPECT_TRUE(notifier_.shown.isEmpty());
}

TEST_F(ReminderSchedulerTest, SurvivesTheSpringForwardGap)
{
    // Central European time: on 29 March 2026 the clock goes from 2:00 to 3:00.
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    notifier_.add({requestId, QStringLiteral("T"), QStringLiteral("B"), 2, 30});
    // Made after the zone is set, since a QDateTime without a zone means local time. Adding 30
    // seconds counts elapsed time across the gap.
    const QDateTime beforeGap(QDate(2026, 3, 29), QTime(1, 59, 50));
    now_ = beforeGap;
    scheduler_.start();
    now_ = beforeGap.addSecs(30); // 3:00:20 summer time; 2:30 never read on the clock
    scheduler_.check();
    EXPECT_EQ(notifier_.shown.size(), 1);
}

TEST_F(ReminderSchedulerTest, PendingRequestsAreReplacedAndRemovedById)
{
    const Notifier::Request later{requestId, QStringLiteral("T2"), QStringLiteral("B2"), 6, 30};
    notifier_.add(later);
    EXPECT_EQ(notifier_.pending(requestId), later);
    QSettings settings;
    settings.beginGroup(requestId);
    EXPECT_EQ(settings.childKeys().size(), 5) << "plain values only";
    settings.endGroup();
    notifier_.removePending({requestId});
    EXPECT_FALSE(notifier_.pending(requestId));
    EXPECT_FALSE(QSettings().childGroups().contains(requestId));
}

} // namespace
} // namespace ink::test
