#pragma once

#include <QColor>

#include "theme/styled_button.h"

namespace ink {

// The bold call to action of the first-run screens: white text on a full-width,
// at least 54 pixels high, rounded fill of `color` with a glow of the same colour.
class BrandCTAStyle : public ButtonStyle
{
public:
    explicit BrandCTAStyle(const QColor &color)
        : color_(color)
    {}

    void attach(StyledButton &button) const override;
    QSize sizeHint(const StyledButton &button) const override;
    void paint(QPainter &painter, const StyledButton &button) const override;
    void updateShadow(StyledButton &button) const override;
    int pressDurationMs() const override { return 120; }

    static StyledButton *make(const QString &text, const QColor &color, QWidget *parent = nullptr);

private:
    QColor color_;
};

} // namespace ink
