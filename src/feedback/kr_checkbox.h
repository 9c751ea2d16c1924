#pragma once

#include "theme/scr_check.h"

namespace ink {

// The typewriter screens' checkbox: the settings check box row drawn with a
// square symbol instead, ticked in the accent or empty in the muted colour.
class KRCheckbox : public ScrCheck
{
    Q_OBJECT

public:
    KRCheckbox(const QString &label, const QString &help, ScrBinding<bool> isOn, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace ink
