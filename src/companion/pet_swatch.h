#pragma once

#include <QColor>

#include "companion/pet_toggle.h"

namespace ink {

// A selectable colour dot of the companion screens: the colour in a paper
// ring, and an outer ring that turns to the accent while on. A click runs the
// action; the owner sets whether it is on.
class PetSwatch : public PetToggle
{
    Q_OBJECT
public:
    PetSwatch(const QColor &color, bool on, const QString &label, std::function<void()> action,
              QWidget *parent = nullptr);

    QColor color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor color_;
};

} // namespace ink
