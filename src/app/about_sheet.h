#pragma once

#include <QString>

class QWidget;

namespace ink {

// "About Inkvale": the logo, the version, and the licences of the fonts and
// icons that come with the application.
namespace AboutSheet {

// The sheet's content; its Done button closes the dialog it is put in.
QWidget *create();

// The licences as one text: each font family's, then the icons'.
QString licences();

} // namespace AboutSheet

} // namespace ink
