#include "app/app_commands.h"

#include <QMenu>
#include <QMenuBar>

#include "app/page_registry.h"
#include "app/shell_commands.h"

namespace ink {

namespace {

QKeySequence ctrl(int key, int more = 0)
{
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(Qt::ControlModifier) | Qt::KeyboardModifiers(more),
                                        Qt::Key(key)));
}

} // namespace

AppCommands::AppCommands(ShellCommands &commands, QMenuBar *bar)
    : QObject(bar), commands_(commands), bar_(bar)
{
    buildApplicationMenu();
    buildGoMenu();
    buildFormatMenu();
    buildManuscriptMenu();
    refresh();
}

QAction *AppCommands::add(QMenu *menu, const QString &title, const QKeySequence &keys, std::function<void()> run,
                          bool needsProject)
{
    QAction *item = menu->addAction(title);
    item->setShortcut(keys);
    item->setShortcutContext(Qt::ApplicationShortcut);
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (needsProject)
        projectActions_.append(item);
    return item;
}

void AppCommands::buildApplicationMenu()
{
    // The File menu has no New item: there is one window.
    QMenu *app = bar_->addMenu(tr("Inkvale"));
    app->setObjectName(QStringLiteral("Inkvale"));
    add(app, tr("Check for Updates…"), {}, [this] { commands_.checkForUpdates(); });
    app->addSeparator();
    add(app, tr("Settings…"), ctrl(Qt::Key_Comma), [this] { commands_.showSettings(); });
    QMenu *file = bar_->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("File"));
    add(file, tr("Save Now"), ctrl(Qt::Key_S), [this] { commands_.saveNow(); });
}

void AppCommands::buildGoMenu()
{
    QMenu *go = bar_->addMenu(tr("Go"));
    go->setObjectName(QStringLiteral("Go"));
    add(go, tr("Library"), ctrl(Qt::Key_L), [this] { commands_.go(QStringLiteral("library"), false); });
    add(go, tr("Rewards"), {}, [this] { commands_.go(QStringLiteral("rewards"), false); });
    go->addSeparator();
    for (const PageEntry &page : PageRegistry::pages()) {
        if (page.digit.isNull())
            continue;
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
    QMenu *format = bar_->addMenu(tr("Format"));
    format->setObjectName(QStringLiteral("Format"));
    struct Item
    {
        const char *title;
        QKeySequence keys;
        const char *command;
    };
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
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
    QMenu *menu = bar_->addMenu(tr("Manuscript"));
    menu->setObjectName(QStringLiteral("Manuscript"));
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
    add(menu, tr("Previous"), ctrl(Qt::Key_Up, alt), run(ManuscriptCommand::previous), true);
    add(menu, tr("Next"), ctrl(Qt::Key_Down, alt), run(ManuscriptCommand::next), true);
    menu->addSeparator();
    add(menu, tr("Show or Hide Binder"), {}, run(ManuscriptCommand::toggleBinder), true);
    add(menu, tr("Show or Hide Inspector"), {}, run(ManuscriptCommand::toggleInspector), true);
}

void AppCommands::refresh()
{
    const bool project = commands_.hasProject();
    for (QAction *item : std::as_const(projectActions_))
        item->setEnabled(project);
}

QAction *AppCommands::action(const QString &menu, const QString &title) const
{
    const auto *found = bar_->findChild<QMenu *>(menu);
    if (!found)
        return nullptr;
    for (QAction *item : found->actions()) {
        if (item->text() == title)
            return item;
    }
    return nullptr;
}

} // namespace ink
