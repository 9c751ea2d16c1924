#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimeEdit;

namespace ink {

class OnboardingModel;
class ReminderPreview;
class StyledButton;

// "A nudge at writing time?": an example of the daily reminder, the time it
// comes, and "Remind me", which asks for permission and, once given, stores
// the time and schedules the reminder, else says that no notification service
// answered; or "Maybe later". The question may
// outlive the page: its answer still reaches the answers, but moves the flow
// on only while this page shows.
class RemindersPage : public QWidget
{
    Q_OBJECT
public:
    // The question goes to Notifier::shared when the writer asks.
    RemindersPage(OnboardingModel &model, std::function<void()> next, QWidget *parent = nullptr);

    QTimeEdit *timeEdit() const { return time_; }
    ReminderPreview *preview() const { return preview_; }
    StyledButton *remindButton() const { return remind_; }
    StyledButton *laterButton() const { return later_; }
    bool asking() const { return asking_; }
    // Says that no notification service answered "Remind me".
    QLabel *unavailableNote() const { return unavailable_; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void remind();
    void setAsking(bool asking);
    void refresh();
    void recolour();

    OnboardingModel &model_;
    std::function<void()> next_;
    ReminderPreview *preview_;
    QWidget *timeRow_;
    QTimeEdit *time_;
    StyledButton *remind_;
    StyledButton *later_;
    QWidget *spinner_;
    QLabel *unavailable_;
    bool asking_ = false;
    bool entered_ = false;
};

} // namespace ink
