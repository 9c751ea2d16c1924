#pragma once

class QWidget;

namespace ink {

// The settings sheet: a 760 by 700 frame titled "Settings" with its Done
// button. Its sections are added by the settings screens.
namespace SettingsSheet {

// The sheet's content; its Done button closes the dialog it is put in.
QWidget *create();

} // namespace SettingsSheet

} // namespace ink
