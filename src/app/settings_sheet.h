#pragma once

class QWidget;

namespace ink {

// The settings sheet: a 760 by 700 frame titled "Settings" with its Done
// button. Its sections are added by the settings screens.
namespace SettingsSheet {

// Shows the sheet over `window` and returns when it closes.
void present(QWidget *window);

} // namespace SettingsSheet

} // namespace ink
