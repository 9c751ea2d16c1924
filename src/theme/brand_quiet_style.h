#pragma once

#include "theme/styled_button.h"

namespace ink {

// The quiet text button of the first-run screens ("Skip", "Back"): no fill, the
// stage's soft grey text, dimmed while pressed.
class BrandQuietStyle : public ButtonStyle
{
public:
    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;

    static StyledButton *make(const QString &text, QWidget *parent = nullptr);
};

} // namespace ink
