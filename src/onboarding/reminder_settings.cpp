/*
 * Builds the settings row for the daily reminder and keeps the notifier's pending request in step
 * with it. The toggle holds no state of its own here: it reads pending() and hands a change to
 * turn(), which removes the request or asks for authorization first. The chosen time lives in
 * QSettings, shared through WritingReminders::minutesKey, and is written before schedule() runs.
 */
#include "onboarding/reminder_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

#include "companion/companion.h"
#include "onboarding/reminder_time_edit.h"
#include "onboarding/writing_reminders.h"
#include "platform/notifier.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_check.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

bool pending()
{
    return Notifier::shared().pending(WritingReminders::requestId).has_value();
}

} // namespace

ReminderSettings::ReminderSettings(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("reminderSettings"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The first function reports whether a reminder is pending, the second carries out a change.
    toggle_ = new ScrCheck(tr("Remind me to write every day"),
                           tr("One gentle notification at the time below, while Inkvale is running."),
                           {[] { return pending(); }, [this](const bool &on) { turn(on); }});
    toggle_->setObjectName(QStringLiteral("reminderToggle"));
    column->addWidget(toggle_);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *label = new QLabel(tr("Remind me at"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(13));
    row->addWidget(label);
    time_ = new ReminderTimeEdit;
    time_->setObjectName(QStringLiteral("reminderTime"));
    // Set before timeChanged is connected below, so showing the stored time neither writes it back
    // nor reschedules anything.
    time_->setMinutes(WritingReminders::minutes());
    label->setBuddy(time_);
    row->addWidget(time_);
    row->addStretch(1);
    column->addLayout(row);

    unavailable_ = new QLabel(WritingReminders::unavailable());
    unavailable_->setObjectName(QStringLiteral("reminderUnavailable"));
    unavailable_->setTextFormat(Qt::PlainText);
    unavailable_->setWordWrap(true);
    unavailable_->setFont(systemFont(12.5));
    unavailable_->hide();
    column->addWidget(unavailable_);

    connect(time_, &QTimeEdit::timeChanged, this, [this] {
        // The time is stored even while the reminder is off, so turning it on later starts from
        // it. Only a reminder already pending is scheduled anew.
        QSettings().setValue(WritingReminders::minutesKey, time_->minutes());
        if (pending())
            schedule();
    });
    ScrPaint::followTheme(this, [label, this] {
        ScrPaint::setTextColor(label, ThemeContext::current().ink);
        ScrPaint::setTextColor(unavailable_, ThemeContext::current().accent);
    });
}

void ReminderSettings::turn(bool on)
{
    if (!on) {
        Notifier::shared().removePending({WritingReminders::requestId});
        unavailable_->hide();
        toggle_->refresh();
        return;
    }
    // The answer may arrive after this widget is gone, so the callback holds a guarded pointer and
    // checks it before touching a member.
    QPointer<ReminderSettings> self(this);
    Notifier::shared().requestAuthorization([self](bool granted) {
        if (!self)
            return;
        if (granted) {
            // schedule() passes on no time, so the one shown in the field is stored first.
            QSettings().setValue(WritingReminders::minutesKey, self->time_->minutes());
            self->schedule();
        }
        self->unavailable_->setVisible(!granted);
        // Refreshed after both outcomes, once any scheduling is done, so that the toggle can
        // follow what pending() now says.
        self->toggle_->refresh();
    });
}

void ReminderSettings::schedule()
{
    // The name and the goal are read from the store at each call, so a rescheduled reminder
    // carries their current values.
    WritingReminders::schedule(Companion::displayName(store_.settings()), store_.settings().dailyGoal);
}

} // namespace ink
