#pragma once

#include <QWidget>

class QLabel;

namespace ink {

class ReminderTimeEdit;
class ScrCheck;
class Store;

// The daily reminder in the settings: on or off, and its time, over the same
// stored time and pending request as the onboarding's "Remind me". Turning it
// on asks the desktop's notification service first and says so when none
// answers; turning it off removes the pending reminder. A new time while it is
// on moves the reminder to it.
class ReminderSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderSettings(Store &store, QWidget *parent = nullptr);

    ScrCheck *toggle() const { return toggle_; }
    ReminderTimeEdit *timeEdit() const { return time_; }
    QLabel *unavailableNote() const { return unavailable_; }

private:
    void turn(bool on);
    void schedule();

    Store &store_;
    ScrCheck *toggle_;
    ReminderTimeEdit *time_;
    QLabel *unavailable_;
};

} // namespace ink
