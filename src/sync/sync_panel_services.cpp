/*
 * Connects the sync panels to the real file dialogs, link opener and file manager.
 */
#include "sync/sync_panel_services.h"

#include "platform/file_chooser.h"
#include "platform/file_manager.h"
#include "theme/open_url.h"

namespace ink {

SyncPanelServices SyncPanelServices::desktop()
{
    // The order must follow the fields of the struct: the two choosers have the same type, so
    // swapping them would still compile.
    return {
        [](QWidget *over) -> std::optional<QString> {
            const QString folder = FileChooser::folder(over, QObject::tr("Choose a folder"));
            // The chooser's empty answer becomes no value, which the panels treat as cancelled.
            return folder.isEmpty() ? std::nullopt : std::optional(folder);
        },
        [](QWidget *over) -> std::optional<QString> {
            const QString file = FileChooser::openFile(over, QObject::tr("Import a library file"),
                                                       QObject::tr("JSON (*.json)"));
            return file.isEmpty() ? std::nullopt : std::optional(file);
        },
        [](const QString &url) { openURL(url, LinkSource::App); },
        [](const QString &path) { FileManager::showItem(path); },
    };
}

} // namespace ink
