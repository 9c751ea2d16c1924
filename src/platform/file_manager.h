#pragma once

#include <QString>
#include <functional>

class QObject;

namespace ink {

// Shows files to the writer in the desktop's file manager.
namespace FileManager {

// The file selected in its folder through the desktop's file manager
// service; where none answers, or it refuses, its folder opened with the
// desktop's opener (xdg-open). Returns at once: `unshown` runs later, while
// `context` lives, when neither showed it (the opener missing, failing, or
// ending with a failure of its own).
void showItem(const QString &path, QObject *context = nullptr, std::function<void()> unshown = {});

} // namespace FileManager
} // namespace ink
