#pragma once

#include <QColor>
#include <QEvent>

class QWidget;

namespace ink {

// Whether the companion controls inside a widget draw in the brand style of
// the first-run screens instead of the current look. Like Brand, it is set on
// a container and read by everything inside it.
namespace PetBrandStyle {

// The flag of the nearest ancestor (the widget included) that set one; off
// when none did.
bool of(const QWidget *widget);
// Sets the flag for `widget` and everything inside it, and tells them.
void setFor(QWidget *widget, bool on);
// The event the widgets inside receive when the flag changes.
QEvent::Type changeEvent();
// Whether an event may change the style a widget draws in: the flag, the
// brand's variant, or a new parent to inherit them from.
bool restyles(const QEvent *event);

// The colours the chips, dots and look frames inside `widget` draw with: the
// look's own, or the brand's pair chosen by its dark variant.
struct Ground {
    bool brand = false;
    bool dark = false; // the brand's dark variant; false in the look's style
    QColor ink, paper, line, muted, accent;
};
Ground ground(const QWidget *widget);

} // namespace PetBrandStyle

} // namespace ink
