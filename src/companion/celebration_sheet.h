#pragma once

#include <QWidget>

#include "model/celebration.h"

class QScrollArea;

namespace ink {

class PetConfetti;
class WrappedText;
class Store;

// One celebration as a small card: label, picture, title, message, the choice
// of a partner or the baby's name where the life event asks for them, detail
// and the button that closes it, under a burst of confetti. It shows its own
// copy of the record; its companion and a human's title follow the store's
// live family.
class CelebrationSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CelebrationSheet(const Celebration &celebration, Store *store = nullptr, QWidget *parent = nullptr);

    const Celebration &celebration() const { return celebration_; }

    // Ideally 480 wide and as tall as the card is there; 420 at least either way.
    QSize sizeHint() const override;

signals:
    // The button was pressed: whoever shows the sheet closes it.
    void dismissRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *picture(QWidget *card);
    void followCompanion();

    Celebration celebration_;
    Store *store_;
    QScrollArea *scroll_;
    PetConfetti *confetti_;
    WrappedText *title_;
    QWidget *partnerRow_ = nullptr; // a human meeting someone: who they fell for
    WrappedText *fellFor_ = nullptr;
};

} // namespace ink
