#include "onboarding/reminder_time_edit.h"

#include <QEvent>
#include <QKeyEvent>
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

void ReminderTimeEdit::keyPressEvent(QKeyEvent *event)
{
    // The whole text selected would take a digit as the whole time and refuse it.
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isDigit() && lineEdit()->hasSelectedText()
        && lineEdit()->selectedText() == lineEdit()->text())
        setSelectedSection(sectionAt(0));
    QTimeEdit::keyPressEvent(event);
}

} // namespace ink
