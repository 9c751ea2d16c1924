#pragma once

#include <QAbstractButton>
#include <functional>

namespace ink {

// What the companion screens' chips and dots share: a button read out as
// selected while on, whose click runs the owner's action and never turns it
// on or off by itself.
class PetToggle : public QAbstractButton
{
    Q_OBJECT
public:
    PetToggle(bool on, std::function<void()> action, QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void nextCheckState() override {}
};

} // namespace ink
