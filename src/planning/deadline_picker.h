#pragma once

#include <QWidget>

class QAbstractButton;
class QDateEdit;

namespace ink {

class ScrIconButton;
class Store;

// The title page's deadline: "Set a deadline" while the novel has none (or
// one that cannot be read), else a date field with a calendar and a button
// that clears it. Showing a date writes nothing; choosing one does.
class DeadlinePicker : public QWidget
{
    Q_OBJECT
public:
    explicit DeadlinePicker(Store &store, QWidget *parent = nullptr);
    void refresh();
    QAbstractButton *setButton() const { return set_; }
    QDateEdit *dateField() const { return date_; }
    ScrIconButton *clearButton() const { return clear_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void setDeadline(const QString &dayKey);

    Store &store_;
    QAbstractButton *set_;
    QDateEdit *date_;
    ScrIconButton *clear_;
    bool showing_ = false;
};

} // namespace ink
