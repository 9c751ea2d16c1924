#pragma once

#include <QAbstractButton>

#include "theme/scr_binding.h"

class QLabel;

namespace ink {

// A check box row of the settings: the box in the accent, a semibold label
// and, when given, a muted help line that wraps rather than being cut. A click
// anywhere on the row flips the bound value.
class ScrCheck : public QAbstractButton
{
    Q_OBJECT
public:
    ScrCheck(const QString &label, const QString &help, ScrBinding<bool> isOn,
             QWidget *parent = nullptr);

    bool isOn() const { return isOn_.get(); }
    QLabel *helpLabel() const { return help_; } // null without help
    // Redraws after the bound value changed elsewhere.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    QRect boxRect() const;

    QLabel *label_;
    QLabel *help_ = nullptr;
    ScrBinding<bool> isOn_;
};

} // namespace ink
