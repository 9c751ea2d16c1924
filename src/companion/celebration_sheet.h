#pragma once

#include <QWidget>

#include "companion/celebration.h"

namespace ink {

// One celebration as a small card: label, picture, title, message, detail and
// the button that closes it. It shows its own copy of the record.
// Until the companion's drawing arrives, only achievements and goals have a
// picture (their badge).
class CelebrationSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CelebrationSheet(const Celebration &celebration, QWidget *parent = nullptr);

    const Celebration &celebration() const { return celebration_; }

signals:
    // The button was pressed: whoever shows the sheet closes it.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Celebration celebration_;
};

} // namespace ink
