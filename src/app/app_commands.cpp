/*
 * Fills the menu bar and turns each triggered item into a call on ShellCommands, on KeyboardPanes
 * or on the focused widget. The constructor builds the menus in the order the bar shows them;
 * every item goes through add(), which picks its keyboard letter, sets its shortcut and connects
 * it. Items that need a project are also collected in projectActions_, which refresh() enables or
 * disables together, so the constructor calls refresh() after the last menu is built.
 */
#include "app/app_commands.h"

#include <QApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMenuBar>

#include "app/page_registry.h"
#include "app/shell_commands.h"
#include "theme/keyboard_panes.h"
#include "theme/menu_text.h"

namespace ink {

namespace {

// The letter an item's text marks as its keyboard letter, lower case; null when none.
QChar letterOf(const QString &text)
{
    // Stops one short of the end, since an ampersand with nothing after it marks no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // A doubled ampersand stands for a literal one, so both are skipped: "Cut && &Paste" gives
        // p.
        ++i;
    }
    return {};
}

// A title as a menu item shows it, with a keyboard letter no other item of
// the menu has: the first free letter that starts a word, else any free one.
QString lettered(const QString &title, const QMenu &menu)
{
    QString taken;
    // Items without a letter, separators among them, add a null character, which is harmless
    // because a null is neither letter nor number.
    for (const QAction *item : menu.actions())
        taken += letterOf(item->text());
    const QString text = menuText(title);
    // The first pass takes only word starts, the second any position. In the English Edit menu
    // "Cut" takes C, so "Copy" has no free word start and becomes "C&opy" in the second pass.
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool startsWord = i == 0 || !text[i - 1].isLetterOrNumber();
            if (c.isLetterOrNumber() && !taken.contains(c.toLower()) && (startsWord || !wordStartsOnly))
                return text.left(i) + QLatin1Char('&') + text.mid(i);
        }
    }
    // With every letter taken the item goes without one; it still works by mouse and shortcut.
    return text;
}

// Further modifiers come as a plain int so that they can default to none: ctrl(Qt::Key_Z,
// Qt::ShiftModifier) is Ctrl+Shift+Z.
QKeySequence ctrl(int key, int more = 0)
{
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(Qt::ControlModifier) | Qt::KeyboardModifiers(more),
                                        Qt::Key(key)));
}

} // namespace

// The bar is the QObject parent and so deletes this object with itself. The commands are held by
// reference and must outlive it.
AppCommands::AppCommands(ShellCommands &commands, QMenuBar *bar)
    : QObject(bar), commands_(commands), bar_(bar)
{
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildGoMenu();
    buildFormatMenu();
    buildManuscriptMenu();
    buildHelpMenu();
    refresh();
}

// The letter depends on the items already in the menu, so the order of the calls decides who gets
// which. Empty keys leave the item without a shortcut. The item is returned so that a caller can
// adjust it further.
QAction *AppCommands::add(QMenu *menu, const QString &title, const QKeySequence &keys, std::function<void()> run,
                          bool needsProject)
{
    QAction *item = menu->addAction(lettered(title, *menu));
    item->setShortcut(keys);
    // The default context covers only the window that holds the menu; this one lets the keys work
    // in the application's other windows too.
    item->setShortcutContext(Qt::ApplicationShortcut);
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (needsProject)
        projectActions_.append(item);
    return item;
}

// The object name is a fixed, untranslated key by which action() finds the menu whatever language
// its title is in.
QMenu *AppCommands::addMenu(const QString &name, const QString &title)
{
    QMenu *menu = bar_->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

// The menus every desktop application has, in their usual places. There is
// no New item: there is one window.
void AppCommands::buildFileMenu()
{
    QMenu *file = addMenu(QStringLiteral("File"), tr("&File"));
    add(file, tr("Save Now"), ctrl(Qt::Key_S), [this] { commands_.saveNow(); });
    file->addSeparator();
    add(file, tr("Quit"), ctrl(Qt::Key_Q), [this] { commands_.quit(); });
}

// The text commands act on whichever text field or editor has the focus.
void AppCommands::buildEditMenu()
{
    QMenu *edit = addMenu(QStringLiteral("Edit"), tr("&Edit"));
    const int shift = Qt::ShiftModifier;
    // The slot strings must match the signatures Qt records, parentheses included, because
    // actOnFocusedText() looks them up by text at run time.
    const struct
    {
        const char *title;
        QKeySequence keys;
        const char *slot;
    } items[] = {
        {QT_TR_NOOP("Undo"), ctrl(Qt::Key_Z), "undo()"},
        {QT_TR_NOOP("Redo"), ctrl(Qt::Key_Z, shift), "redo()"},
        {QT_TR_NOOP("Cut"), ctrl(Qt::Key_X), "cut()"},
        {QT_TR_NOOP("Copy"), ctrl(Qt::Key_C), "copy()"},
        {QT_TR_NOOP("Paste"), ctrl(Qt::Key_V), "paste()"},
        {QT_TR_NOOP("Select All"), ctrl(Qt::Key_A), "selectAll()"},
    };
    // Only the pointer is captured, which is enough: it points to a string literal that outlives
    // the local table.
    for (const auto &item : items)
        add(edit, tr(item.title), item.keys, [slot = item.slot] { actOnFocusedText(slot); });
    edit->addSeparator();
    add(edit, tr("Settings…"), ctrl(Qt::Key_Comma), [this] { commands_.showSettings(); });
}

// Qt's line edits and text edits have these slots but no common base that declares them, so the
// slot is found by name. Without a focused widget, or when the widget has no such slot, nothing
// happens.
void AppCommands::actOnFocusedText(const char *slot)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    const int method = focus->metaObject()->indexOfMethod(slot);
    if (method >= 0)
        focus->metaObject()->method(method).invoke(focus);
}

void AppCommands::buildViewMenu()
{
    QMenu *view = addMenu(QStringLiteral("View"), tr("&View"));
    add(view, tr("Show or Hide Sidebar"), ctrl(Qt::Key_S, Qt::AltModifier), [this] { commands_.toggleSidebar(); });
    view->addSeparator();
    // The active window is looked up when the item is triggered, not when the menu is built.
    add(view, tr("Next Pane"), QKeySequence(Qt::Key_F6),
        [] { KeyboardPanes::move(QApplication::activeWindow(), 1); });
    add(view, tr("Previous Pane"), QKeySequence(Qt::SHIFT | Qt::Key_F6),
        [] { KeyboardPanes::move(QApplication::activeWindow(), -1); });
}

void AppCommands::buildHelpMenu()
{
    QMenu *help = addMenu(QStringLiteral("Help"), tr("&Help"));
    add(help, tr("Feature Tour"), {}, [this] { commands_.showTour(); });
    add(help, tr("Keyboard Shortcuts"), {}, [this] { commands_.showShortcuts(); });
    add(help, tr("Check for Updates…"), {}, [this] { commands_.checkForUpdates(); });
    help->addSeparator();
    add(help, tr("About Inkvale"), {}, [this] { commands_.showAbout(); });
}

void AppCommands::buildGoMenu()
{
    QMenu *go = addMenu(QStringLiteral("Go"), tr("&Go"));
    add(go, tr("Library"), ctrl(Qt::Key_L), [this] { commands_.go(QStringLiteral("library"), false); });
    add(go, tr("Rewards"), {}, [this] { commands_.go(QStringLiteral("rewards"), false); });
    go->addSeparator();
    for (const PageEntry &page : PageRegistry::pages()) {
        // Only pages with a digit are listed here, since the digit makes their shortcut.
        if (page.digit.isNull())
            continue;
        // Qt's key codes for 0 to 9 follow one another, so the digit 3 gives Qt::Key_3 and the
        // shortcut Ctrl+3. The raw value is captured by copy, so the item does not depend on the
        // loop's reference.
        add(go, page.title, ctrl(Qt::Key_0 + page.digit.digitValue()),
            [this, raw = page.raw] { commands_.go(raw, true); }, true);
    }
    add(go, tr("Roded Azora"), {}, [this] { commands_.go(QStringLiteral("coach"), false); }, true);
    add(go, tr("Cover"), {}, [this] { commands_.go(QStringLiteral("cover"), false); }, true);
    go->addSeparator();
    add(go, tr("Focus Mode"), ctrl(Qt::Key_F, Qt::ShiftModifier), [this] { commands_.toggleFocus(); }, true);
}

void AppCommands::buildFormatMenu()
{
    // F belongs to File, so this menu opens with O. The letters of the menus themselves are chosen
    // by hand, as lettered() only looks at the items within one menu.
    QMenu *format = addMenu(QStringLiteral("Format"), tr("F&ormat"));
    struct Item
    {
        const char *title;
        QKeySequence keys;
        const char *command;
    };
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
    // Each inner list is one block of the menu, with a separator between blocks. The items are
    // added without needsProject, so refresh() leaves them alone.
    const QList<QList<Item>> groups = {
        {{"Bold", ctrl(Qt::Key_B), "bold"},
         {"Italic", ctrl(Qt::Key_I), "italic"},
         {"Underline", ctrl(Qt::Key_U), "underline"},
         {"Strikethrough", ctrl(Qt::Key_X, shift), "strike"}},
        {{"Normal Text", ctrl(Qt::Key_0, alt), "style:p"},
         {"Title", ctrl(Qt::Key_1, alt), "style:h1"},
         {"Heading", ctrl(Qt::Key_2, alt), "style:h2"},
         {"Subheading", ctrl(Qt::Key_3, alt), "style:h3"},
         {"Quote", {}, "style:quote"}},
        {{"Bulleted List", ctrl(Qt::Key_8, shift), "list:ul"}, {"Numbered List", ctrl(Qt::Key_7, shift), "list:ol"}},
        {{"Align Left", ctrl(Qt::Key_L, shift), "align:left"},
         {"Center", ctrl(Qt::Key_E, shift), "align:center"},
         {"Align Right", ctrl(Qt::Key_R, shift), "align:right"},
         {"Justify", ctrl(Qt::Key_J, shift), "align:justify"}},
        {{"Scene Break", {}, "sceneBreak"}, {"Clear Formatting", ctrl(Qt::Key_Backslash), "clear"}},
    };
    for (const QList<Item> &group : groups) {
        // Comparing addresses tells the first group apart, which works because the loop refers to
        // the list's own elements. It keeps a separator from opening the menu.
        if (&group != &groups.front())
            format->addSeparator();
        for (const Item &item : group) {
            add(format, tr(item.title), item.keys,
                [this, command = QString::fromLatin1(item.command)] { commands_.format(command); });
        }
    }
}

void AppCommands::buildManuscriptMenu()
{
    QMenu *menu = addMenu(QStringLiteral("Manuscript"), tr("&Manuscript"));
    // Makes the callback for a command without running it. The inner lambda holds its own copies
    // of the command and of this, so it stays valid after the function returns.
    const auto run = [this](ManuscriptCommand command) { return [this, command] { commands_.manuscript(command); }; };
    const int alt = Qt::AltModifier;
    add(menu, tr("New Scene"), ctrl(Qt::Key_N), run(ManuscriptCommand::newScene), true);
    add(menu, tr("New Chapter"), ctrl(Qt::Key_N, Qt::ShiftModifier), run(ManuscriptCommand::newChapter), true);
    add(menu, tr("New Part"), {}, run(ManuscriptCommand::newPart), true);
    menu->addSeparator();
    add(menu, tr("Roded Azora"), {}, [this] { commands_.go(QStringLiteral("coach"), false); }, true);
    add(menu, tr("Cover Designer"), {}, [this] { commands_.go(QStringLiteral("cover"), false); }, true);
    menu->addSeparator();
    add(menu, tr("Split Scene at Cursor"), ctrl(Qt::Key_K), run(ManuscriptCommand::split), true);
    add(menu, tr("Merge with Next Scene"), {}, run(ManuscriptCommand::merge), true);
    menu->addSeparator();
    // Window managers take Ctrl+Alt+Up and Down for workspaces: Page Up and
    // Page Down reach the window everywhere.
    add(menu, tr("Previous"), ctrl(Qt::Key_Up, alt), run(ManuscriptCommand::previous), true)
        ->setShortcuts({ctrl(Qt::Key_Up, alt), ctrl(Qt::Key_PageUp)});
    // As for Previous, setShortcuts() replaces the key that add() has set, so that key is repeated
    // in the list. It stands first because Qt treats the first as the primary shortcut.
    add(menu, tr("Next"), ctrl(Qt::Key_Down, alt), run(ManuscriptCommand::next), true)
        ->setShortcuts({ctrl(Qt::Key_Down, alt), ctrl(Qt::Key_PageDown)});
    menu->addSeparator();
    add(menu, tr("Show or Hide Binder"), {}, run(ManuscriptCommand::toggleBinder), true);
    add(menu, tr("Show or Hide Inspector"), {}, run(ManuscriptCommand::toggleInspector), true);
}

void AppCommands::refresh()
{
    const bool project = commands_.hasProject();
    // as_const keeps the loop from detaching the list, which Qt's containers may do when iterated
    // as non-const.
    for (QAction *item : std::as_const(projectActions_))
        item->setEnabled(project);
}

// The menu is named by the object name from addMenu(), the item by its title in the current
// language. Both are needed, as some titles stand in two menus, such as the one for the cover's
// neighbour "Roded Azora" in Go and Manuscript. An unknown menu or title gives null.
QAction *AppCommands::action(const QString &menu, const QString &title) const
{
    const auto *found = bar_->findChild<QMenu *>(menu);
    if (!found)
        return nullptr;
    for (QAction *item : found->actions()) {
        // The item's text carries the ampersand that lettered() put in, so it is not compared with
        // the title directly.
        if (menuTitle(item->text()) == title)
            return item;
    }
    return nullptr;
}

} // namespace ink
