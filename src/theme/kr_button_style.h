#pragma once

#include "theme/styled_button.h"

namespace ink {

// The application's button: a primary one filled with the look's gradient, a
// secondary one on paper with a hairline; `small` for tight rows.
class KRButtonStyle : public ButtonStyle
{
public:
    KRButtonStyle(bool primary, bool small)
        : primary_(primary)
        , small_(small)
    {}

    bool primary() const { return primary_; }
    bool small() const { return small_; }

    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;

    // A button in this style.
    static StyledButton *make(const QString &text, bool primary, bool small, QWidget *parent = nullptr);

private:
    QMarginsF padding() const;

    bool primary_;
    bool small_;
};

} // namespace ink
