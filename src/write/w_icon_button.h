#pragma once

#include "theme/scr_icon_button.h"

#include <functional>

namespace ink {

// The write bar's icon toggle: a 30-point square whose symbol is ink while
// off and accent on a soft accent square while on. The owner sets `on`.
class WIconButton : public ScrIconButton
{
    Q_OBJECT
public:
    WIconButton(const QString &icon, const QString &help, std::function<void()> action, QWidget *parent = nullptr);

    static constexpr ScrIconButton::Look look{30, 14, 8, true};
};

} // namespace ink
