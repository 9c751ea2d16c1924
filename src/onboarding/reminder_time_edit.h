#pragma once

#include <QTimeEdit>

namespace ink {

// The hour-and-minute field of the daily reminder, in the locale's short time
// format. A click in it selects the hour or the minute it landed on, so typed
// digits replace that part at once, as they do after a Tab; after Select All
// they type a new time from its first part on.
class ReminderTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit ReminderTimeEdit(QWidget *parent = nullptr);

    // The time as minutes after midnight, and back.
    int minutes() const;
    void setMinutes(int minutes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ink
