#pragma once

#include <QWidget>

#include "companion/celebration.h"

namespace ink {

class PetConfetti;
class Store;

// One celebration as a small card: label, picture, title, message, detail and
// the button that closes it, under a burst of confetti. It shows its own copy
// of the record; its companion follows the store's live one.
class CelebrationSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CelebrationSheet(const Celebration &celebration, Store *store = nullptr, QWidget *parent = nullptr);

    const Celebration &celebration() const { return celebration_; }

signals:
    // The button was pressed: whoever shows the sheet closes it.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *picture(QWidget *card);

    Celebration celebration_;
    Store *store_;
    PetConfetti *confetti_;
};

} // namespace ink
