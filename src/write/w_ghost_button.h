#pragma once

#include "theme/styled_button.h"

namespace ink {

// The binder footer's quiet button: ink text with a small symbol before it,
// no fill until pressed, then the look's soft accent.
class WGhostButton : public ButtonStyle
{
public:
    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;

    static StyledButton *make(const QString &text, const QString &symbol, QWidget *parent = nullptr);

    static constexpr qreal iconGap = 4;   // the tight label's gap between symbol and title
    static constexpr qreal iconScale = 0.8; // symbols drawn at the small image scale
};

} // namespace ink
