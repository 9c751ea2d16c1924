#pragma once

#include <QString>

namespace ink {

// Shows files to the writer in the desktop's file manager.
namespace FileManager {

// The file selected in its folder through the desktop's file manager
// service; where none answers, its folder opened. False when neither worked.
bool showItem(const QString &path);

} // namespace FileManager
} // namespace ink
