#include "onboarding/reminder_time_edit.h"

#include <QEvent>
#include <QLineEdit>

#include "onboarding/writing_reminders.h"

namespace ink {

ReminderTimeEdit::ReminderTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(WritingReminders::shortTimeFormat());
    setAccessibleName(tr("Reminder time"));
    lineEdit()->installEventFilter(this);
}

int ReminderTimeEdit::minutes() const
{
    return time().hour() * 60 + time().minute();
}

void ReminderTimeEdit::setMinutes(int minutes)
{
    setTime(QTime(minutes / 60, minutes % 60));
}

bool ReminderTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The caret has moved to where the click landed; a drag that selected
    // text of its own keeps it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    return QTimeEdit::eventFilter(watched, event);
}

} // namespace ink
