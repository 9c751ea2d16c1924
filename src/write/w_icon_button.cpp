/*
 * Runs the owner's action at each click, from the button's own copy; an empty action would throw.
 */
#include "write/w_icon_button.h"

namespace ink {

WIconButton::WIconButton(const QString &icon, const QString &help, std::function<void()> action, QWidget *parent)
    : ScrIconButton(icon, help, look, parent)
{
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

} // namespace ink
