#pragma once

#include "companion/pet_toggle.h"

namespace ink {

// A selectable text chip of the companion screens: a capsule that is filled
// with the accent while on. A click runs the action; the owner decides
// whether the chip is on and sets it again.
class PetChip : public PetToggle
{
    Q_OBJECT
public:
    PetChip(const QString &text, bool on, std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QFont labelFont() const;
};

} // namespace ink
