#pragma once

#include <QPalette>
#include <QString>

class QWidget;

namespace ink {

struct Theme;

// Gives a window or a sheet the look in force: its palette (the platform
// controls' light or dark appearance and tint), and the interface font at 14
// pixels. The widget keeps following the look until it is destroyed.
namespace ScrThemed {

void apply(QWidget *widget, const QString &uiFont);

// Makes the interface font at 14 pixels the application's font, and the
// look's palette its palette, so that windows of their own (menus, tooltips,
// dialogs) never fall back to the desktop's. A family that is not there gives
// the bundled default interface font.
void applyToApplication(const QString &uiFont);

// The platform controls' colours for a look: the accent as tint and
// selection, the look's grounds and inks everywhere else.
QPalette palette(const Theme &theme);

} // namespace ScrThemed

} // namespace ink
