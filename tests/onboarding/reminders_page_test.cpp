/*
 * Drives the onboarding page that offers a daily writing reminder, and the matching section of the
 * settings, against a fake notifier. The page tests open a real flow on that page, set a time,
 * click a button and then compare three places: the answer in the model, the minutes in QSettings
 * and the request pending with the notifier. The notifier's answer comes after the click has
 * returned, so tests wait for it in the event loop, or hold it back and give it by hand. The
 * flow's debounce reads a clock that stands still until a test adds to monotonic_.
 */
#include <QSettings>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/reminder_preview.h"
#include "onboarding/reminders_page.h"
#include "onboarding/reminder_settings.h"
#include "onboarding/reminder_time_edit.h"
#include "onboarding/writing_reminders.h"
#include "onboarding/onboarding_fixture.h"
#include "platform/system_appearance.h"
#include "support/fake_notifier.h"
#include "theme/scr_check.h"
#include "theme/styled_button.h"
#include "theme/view_test_support.h"

namespace ink::test {
namespace {

using Page = OnboardingModel::Page;

// The flow open on the reminders page (see OnboardingTest), with a notifier
// that answers as the test says instead of the desktop.
class RemindersPageTest : public OnboardingTest
{
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        Notifier::setShared(&notifier_);
    }
    void TearDown() override
    {
        // The flow is built on the model, so it has to go first. The shared notifier points at a
        // member of this fixture and must be cleared before the fixture dies.
        flow_.reset();
        model_.reset();
        Notifier::setShared(nullptr);
        OnboardingTest::TearDown();
    }
    RemindersPage &open(bool preview = false)
    {
        // The model is put on the reminders page before the flow exists, so the flow opens there
        // directly. The returned page belongs to flow_ and must not be used after TearDown resets
        // it.
        model_ = std::make_unique<OnboardingModel>(preview, QStringLiteral("new"));
        model_->setPath(QStringLiteral("new"));
        model_->setPage(Page::reminders);
        flow_ = std::make_unique<OnboardingFlow>(*model_, *m_store);
        flow_->resize(1100, 800);
        flow_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(flow_.get()));
        monotonic_ += 1000; // past the debounce of the flow's first move
        return *qobject_cast<RemindersPage *>(flow_->page());
    }
    // Spins the event loop, because the move to the next page waits for the notifier's answer and
    // does not happen inside the click.
    bool movedOn() { return QTest::qWaitFor([this] { return model_->page() == Page::novel; }, 2000); }
    // Clicks the hour of a time field and types it, then the minute.
    static void typeTime(QTimeEdit *edit, const QString &hour, const QString &minute)
    {
        // The clicks and keys go to the line edit inside the time field, since the place of its
        // caret decides which part of the time is picked.
        auto *line = edit->findChild<QLineEdit *>();
        // The first point whose caret falls after `chars` characters of the text.
        const auto after = [line](int chars) {
            // Tries each pixel column along the middle of the line, so the click lands between the
            // right characters whatever the font and margins are.
            for (int x = 0; x < line->width(); ++x) {
                if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == chars)
                    return QPoint(x, line->height() / 2);
            }
            return QPoint();
        };
        // In a text such as "19:00" caret 1 lies inside the hour and caret 4 inside the minute.
        // This holds only for a two-digit, 24-hour format, so callers choose the locale before the
        // field is built.
        QTest::mouseClick(line, Qt::LeftButton, {}, after(1));
        QTest::keyClicks(line, hour);
        QTest::mouseClick(line, Qt::LeftButton, {}, after(4));
        QTest::keyClicks(line, minute);
    }
    // Asks whether the key exists instead of reading it: 0 is a real time, midnight, and a missing
    // entry read as a number would look the same.
    static bool stored() { return QSettings().contains(WritingReminders::minutesKey); }

    // Its grants member decides the answer: true or false answers by itself, while no value leaves
    // the question open until answerNow() is called.
    FakeNotifier notifier_;
    // Declared before flow_, so that members destroyed in reverse order also take the flow down
    // first.
    std::unique_ptr<OnboardingModel> model_;
    std::unique_ptr<OnboardingFlow> flow_;
};

TEST_F(RemindersPageTest, ThePickerChangesTheAnswerAndTheClockOnly)
{
    RemindersPage &page = open();
    EXPECT_EQ(page.timeEdit()->time(), QTime(19, 0)) << "fresh answers";
    // The fresh time is 19:00, and 19 * 60 = 1140 minutes after midnight.
    EXPECT_EQ(page.preview()->clock(), WritingReminders::timeLabel(1140));
    EXPECT_EQ(page.preview()->body(), "Inky is hungry for words. Just 500 today? One sentence is a start.");
    const struct
    {
        QTime picked;
        qint64 minutes;
    } cases[] = {{QTime(6, 30), 390}, {QTime(23, 59), 1439}, {QTime(0, 0), 0}};
    // Minutes count from midnight: 6:30 is 6 * 60 + 30 = 390 and 23:59 is 1439, the last minute of
    // a day. Midnight is 0 and has to be kept like any other time.
    for (const auto &c : cases) {
        page.timeEdit()->setTime(c.picked);
        EXPECT_EQ(model_->reminderMinutes(), c.minutes);
        EXPECT_EQ(page.preview()->clock(), WritingReminders::timeLabel(int(c.minutes)));
    }
    // Picking alone must leave no trace outside the page; storing and asking wait for the remind
    // button.
    EXPECT_FALSE(stored());
    EXPECT_EQ(notifier_.questions, 0);
    EXPECT_FALSE(notifier_.pending(WritingReminders::requestId));
}

TEST_F(RemindersPageTest, GrantedStoresTheTimeSchedulesAndMovesOn)
{
    RemindersPage &page = open();
    // Set after the page has opened, so the scheduled text has to use the goal as it now stands,
    // written "1,000".
    model_->setDailyGoal(1000);
    page.timeEdit()->setTime(QTime(6, 30));
    page.remindButton()->click();
    // The click only puts the question. Until the answer arrives the page counts as asking, and
    // the disabled button keeps a second question from starting.
    EXPECT_TRUE(page.asking());
    EXPECT_FALSE(page.remindButton()->isEnabled());
    ASSERT_TRUE(movedOn());
    EXPECT_EQ(QSettings().value(WritingReminders::minutesKey).toInt(), 390);
    const std::optional<Notifier::Request> request = notifier_.pending(WritingReminders::requestId);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->hour, 6);
    EXPECT_EQ(request->minute, 30);
    EXPECT_EQ(request->body, "Inky is hungry for words. Just 1,000 today? One sentence is a start.");
    EXPECT_EQ(model_->reminderOn(), true);
}

TEST_F(RemindersPageTest, WithoutANotificationServiceThePageSaysSoAndStays)
{
    notifier_.grants = false;
    RemindersPage &page = open();
    EXPECT_FALSE(page.unavailableNote()->isVisibleTo(&page));
    page.remindButton()->click();
    // A refusal causes no page change to wait for, so the end of asking is the signal here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.asking(); }, 2000));
    EXPECT_TRUE(page.unavailableNote()->isVisibleTo(&page));
    EXPECT_TRUE(page.unavailableNote()->text().startsWith(WritingReminders::unavailable()));
    EXPECT_EQ(model_->page(), Page::reminders) << "the writer reads why, then moves on";
    EXPECT_EQ(model_->reminderOn(), false);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(notifier_.pending(WritingReminders::requestId));
    // Puts the next click well clear of the earlier one on the flow's debounce clock.
    monotonic_ += 1000;
    page.laterButton()->click();
    EXPECT_EQ(model_->page(), Page::novel);
}

// A click in the time field picks the hour or the minute it lands on, so that
// typed digits replace it at once.
TEST_F(RemindersPageTest, TypedDigitsReplaceTheClickedPartOfTheTime)
{
    // A widget takes the default locale when it is built, so the British one is needed only around
    // open(). It gives the fixed "19:00" shape that typeTime() counts characters in.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); // 19:00
    RemindersPage &page = open();
    QLocale::setDefault(QLocale::system());
    typeTime(page.timeEdit(), QStringLiteral("06"), QStringLiteral("30"));
    EXPECT_EQ(page.timeEdit()->time(), QTime(6, 30));
    EXPECT_EQ(model_->reminderMinutes(), 390);
}

TEST_F(RemindersPageTest, APreviewAsksNothingYetMovesOnAsIfOn)
{
    // With true the page acts as a preview: the model ends up as if the writer had agreed, but the
    // notifier and the stored settings stay untouched.
    open(true).remindButton()->click();
    ASSERT_TRUE(movedOn());
    EXPECT_EQ(notifier_.questions, 0);
    EXPECT_EQ(model_->reminderOn(), true);
    EXPECT_FALSE(stored());
}

TEST_F(RemindersPageTest, WhileAskingReturnDoesNothing)
{
    notifier_.grants.reset();
    RemindersPage &page = open();
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(notifier_.questions, 1);
    EXPECT_TRUE(page.asking());
    // With the debounce out of the way, only the disabled button can be what stops the second
    // Return.
    monotonic_ += 1000;
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(notifier_.questions, 1) << "the button is disabled while the question is open";
    notifier_.answerNow(true);
    ASSERT_TRUE(movedOn());
}

TEST_F(RemindersPageTest, AnAnswerAfterLeavingThePageSetsTheAnswerButStaysPut)
{
    notifier_.grants.reset();
    open().remindButton()->click();
    // Leaves for a page other than novel, where the answer would normally lead, so an unwanted
    // move would show up below.
    flow_->go(true);
    ASSERT_EQ(model_->page(), Page::typewriter);
    notifier_.answerNow(true);
    EXPECT_EQ(model_->reminderOn(), true);
    EXPECT_EQ(model_->page(), Page::typewriter) << "the writer went elsewhere meanwhile";
    EXPECT_TRUE(notifier_.pending(WritingReminders::requestId));
}

TEST_F(RemindersPageTest, MaybeLaterKeepsAnEarlierReminder)
{
    // An earlier request is already pending. Declining the offer sets the model's answer to off
    // but must not cancel that request.
    WritingReminders::schedule(QStringLiteral("Fern"), 500, notifier_);
    open().laterButton()->click();
    EXPECT_EQ(model_->page(), Page::novel);
    EXPECT_EQ(model_->reminderOn(), false);
    EXPECT_EQ(notifier_.questions, 0);
    EXPECT_TRUE(notifier_.pending(WritingReminders::requestId));
}

TEST_F(RemindersPageTest, TheBannerSlidesInAfterHalfASecond)
{
    // The slide only exists with motion allowed. bannerIn() goes from 0, before the banner comes,
    // to 1 when it is fully in.
    SystemAppearance::shared().setReduceMotionForTesting(false);
    RemindersPage &page = open();
    EXPECT_EQ(page.preview()->bannerIn(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.preview()->bannerIn() == 1; }, 2500));
}

TEST_F(RemindersPageTest, Screenshots)
{
    open();
    // A name far longer than "Inky" shows how the banner copes with wide text.
    model_->setPetNameFor(QStringLiteral("monster"), QStringLiteral("Bartholomew the Magnificent"));
    screenshotBothLooks(flow_.get(), QStringLiteral("onboarding_reminders_"));
}

// The reminder in the settings: the same stored time and pending request as
// "Remind me", turned on and off, moved, and saying so when no service answers.
TEST_F(RemindersPageTest, TheSettingsTurnTheReminderOnMoveItAndTurnItOff)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Settings settings = m_store->settings();
    settings.dailyGoal = 1500;
    m_store->setSettings(settings);
    // A stored time alone does not mean the reminder is on: the toggle follows the pending
    // request, so the section opens off while its field shows 390 minutes, 6:30.
    QSettings().setValue(WritingReminders::minutesKey, 390);
    ReminderSettings section(*m_store);
    QLocale::setDefault(QLocale::system());
    section.resize(600, 200);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    EXPECT_FALSE(section.toggle()->isOn()) << "nothing scheduled yet";
    EXPECT_EQ(section.timeEdit()->time(), QTime(6, 30)) << "the stored time";

    QTest::mouseClick(section.toggle(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section.toggle()->isOn(); }, 2000));
    std::optional<Notifier::Request> request = notifier_.pending(WritingReminders::requestId);
    ASSERT_TRUE(request);
    EXPECT_EQ(std::pair(request->hour, request->minute), std::pair(6, 30));
    EXPECT_EQ(request->body, "Inky is hungry for words. Just 1,500 today? One sentence is a start.");

    // A new time moves the reminder.
    typeTime(section.timeEdit(), QStringLiteral("21"), QStringLiteral("15"));
    // Checked without waiting: the new time, 1275 minutes, must be stored and rescheduled by the
    // time the last key is handled, with no new question needed.
    EXPECT_EQ(QSettings().value(WritingReminders::minutesKey).toInt(), 21 * 60 + 15);
    request = notifier_.pending(WritingReminders::requestId);
    ASSERT_TRUE(request);
    EXPECT_EQ(std::pair(request->hour, request->minute), std::pair(21, 15));

    QTest::mouseClick(section.toggle(), Qt::LeftButton);
    // Turning off asks nobody, so the toggle and the pending request change within the click.
    EXPECT_FALSE(section.toggle()->isOn());
    EXPECT_FALSE(notifier_.pending(WritingReminders::requestId)) << "off means no reminder comes";

    // No notification service: it stays off and says why.
    notifier_.grants = false;
    QTest::mouseClick(section.toggle(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section.unavailableNote()->isVisible(); }, 2000));
    EXPECT_EQ(section.unavailableNote()->text(), WritingReminders::unavailable());
    EXPECT_FALSE(section.toggle()->isOn());
    EXPECT_FALSE(notifier_.pending(WritingReminders::requestId));
    screenshotBothLooks(&section, QStringLiteral("reminder_settings"));
}

} // namespace
} // namespace ink::test
