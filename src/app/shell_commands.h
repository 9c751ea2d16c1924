#pragma once

#include <QString>

namespace ink {

// The structure and layout commands of the Manuscript menu.
enum class ManuscriptCommand {
    newScene,
    newChapter,
    newPart,
    split,
    merge,
    previous,
    next,
    toggleBinder,
    toggleInspector
};

// What the menus ask of the application. The menus only forward; the
// implementation decides how each command reaches the library and editors.
class ShellCommands
{
public:
    virtual ~ShellCommands() = default;

    // True when UIState.pid names a project of the library.
    virtual bool hasProject() const = 0;
    virtual void saveNow() = 0;
    // Saves what was typed without waiting for the write: the window is being left.
    virtual void saveInBackground() = 0;
    // Leaves the application the way closing the window does: saving first,
    // asking when the save failed.
    virtual void quit() = 0;
    virtual void showSettings() = 0;
    virtual void checkForUpdates() = 0;
    // The feature tour of the first run, shown again on its own.
    virtual void showTour() = 0;
    // The keyboard shortcuts worth knowing, as the settings list them.
    virtual void showShortcuts() = 0;
    virtual void showAbout() = 0;
    virtual void toggleSidebar() = 0;
    // `flushEditors` is true for the pages reached by a digit shortcut.
    virtual void go(const QString &page, bool flushEditors) = 0;
    virtual void toggleFocus() = 0;
    // "bold", "italic", "underline", "strike", "sceneBreak", "clear",
    // "style:<p|h1|h2|h3|quote>", "list:<ul|ol>", "align:<left|center|right|justify>".
    virtual void format(const QString &command) = 0;
    virtual void manuscript(ManuscriptCommand command) = 0;
};

} // namespace ink
