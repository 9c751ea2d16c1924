#pragma once

#include <QList>
#include <QWidget>

#include "model/project.h"

namespace ink {

class DeadlinePicker;
class KRField;
class ScrArmedButton;
class ScrStepper;
class Store;

// The desk's title page: title, author, genre, logline, synopsis, word goal
// and deadline of the current novel on a sheet of paper, each written at every
// keystroke, and the armed button that deletes the whole novel.
class DeskTitlePage : public QWidget
{
    Q_OBJECT
public:
    explicit DeskTitlePage(Store &store, QWidget *parent = nullptr);
    // Takes the stored values again, leaving a field being typed in alone.
    void refresh();

    KRField *titleField() const { return title_; }
    KRField *authorField() const { return author_; }
    KRField *genreField() const { return genre_; }
    KRField *loglineField() const { return logline_; }
    KRField *synopsisField() const { return synopsis_; }
    KRField *goalField() const { return goal_; }
    ScrStepper *goalStepper() const { return stepper_; }
    DeadlinePicker *deadline() const { return deadline_; }
    ScrArmedButton *deleteButton() const { return delete_; }
    // The two pairs that stand side by side when there is room.
    QList<QWidget *> pairs() const { return pairs_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KRField *textField(const QString &placeholder, QString Project::*field, bool multiline, qreal size, bool bold);

    Store &store_;
    KRField *title_;
    KRField *author_;
    KRField *genre_;
    KRField *logline_;
    KRField *synopsis_;
    KRField *goal_;
    ScrStepper *stepper_;
    DeadlinePicker *deadline_;
    ScrArmedButton *delete_;
    QList<QWidget *> pairs_;
};

} // namespace ink
