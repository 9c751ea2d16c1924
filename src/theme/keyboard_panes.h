#pragma once

#include <QWidget>
#include <functional>

namespace ink {

// The panes of a page (a binder, the text, an inspector; a list beside what
// it lists) that F6 and Shift+F6 move the keyboard between, whichever control
// inside one has the focus. Each pane remembers the control the keyboard left
// it from and gives the focus back to it on return.
namespace KeyboardPanes {

// Makes `pane` one of the panes of its window. `entry` names the control
// that takes the focus when the keyboard first comes to the pane, or the part
// of it whose first control does; without one, the pane's first control that
// Tab reaches does.
void mark(QWidget *pane, std::function<QWidget *()> entry = {});

// Whether `widget` was made a pane.
bool isPane(const QWidget *widget);

// Moves the focus from the pane that holds it to the next (`step` 1) or the
// previous (-1) pane shown in `window`, in reading order, round at the ends.
// Returns the control that took the focus, null when the window shows no pane.
QWidget *move(QWidget *window, int step);

} // namespace KeyboardPanes

} // namespace ink
