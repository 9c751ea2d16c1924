#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QKeySequence;

namespace ink {

class ShellCommands;

// The menu bar: File, Edit, View, Go, Format, Manuscript and Help, each opened
// with Alt and its underlined letter, every item with its shortcut. Shortcuts fire without a menu opening, so the enable state is kept
// current by `refresh()`, which the owner calls after every change of the library.
class AppCommands : public QObject
{
    Q_OBJECT
public:
    AppCommands(ShellCommands &commands, QMenuBar *bar);

    void refresh();
    // An item by its title, for the tests and the window.
    QAction *action(const QString &menu, const QString &title) const;

private:
    QAction *add(QMenu *menu, const QString &title, const QKeySequence &keys, std::function<void()> run,
                 bool needsProject = false);
    QMenu *addMenu(const QString &name, const QString &title);
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildHelpMenu();
    static void actOnFocusedText(const char *slot);
    void buildGoMenu();
    void buildFormatMenu();
    void buildManuscriptMenu();

    ShellCommands &commands_;
    QMenuBar *bar_;
    QList<QAction *> projectActions_;
};

} // namespace ink
