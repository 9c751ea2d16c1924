#pragma once

#include "theme/styled_button.h"

namespace ink {

// The question chips of the coach page: a capsule on paper, soft accent while
// pressed, half faded while disabled; the whole capsule takes the click.
class CoachChipStyle : public ButtonStyle
{
public:
    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;

    static StyledButton *make(const QString &text, QWidget *parent = nullptr);
};

// A button drawn as its text only, in the muted ink ("Save to Ideas" of a card).
class CoachTextButtonStyle : public ButtonStyle
{
public:
    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;

    static StyledButton *make(const QString &text, QWidget *parent = nullptr);
};

} // namespace ink
