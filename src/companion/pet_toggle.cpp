/*
 * Sets up the shared button: its checked state is the on state, and a click just calls the action.
 */
#include "companion/pet_toggle.h"

#include "theme/scr_paint.h"

namespace ink {

PetToggle::PetToggle(bool on, std::function<void()> action, QWidget *parent) : QAbstractButton(parent)
{
    // Has to come first, as setChecked() is ignored on a button that is not checkable.
    setCheckable(true);
    setChecked(on);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    ScrPaint::followTheme(this);
    // Calling an empty std::function throws, so without an action nothing is connected.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

} // namespace ink
