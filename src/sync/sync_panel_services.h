#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ink {

// What the sync panels ask of the desktop: a folder or a file chosen by the
// writer, a web page opened, a file shown in the file manager. Tests put
// their own in place so that nothing outside the test is ever opened.
struct SyncPanelServices
{
    std::function<std::optional<QString>(QWidget *over)> chooseFolder;
    std::function<std::optional<QString>(QWidget *over)> chooseJSONFile;
    std::function<void(const QString &url)> openLink;
    std::function<void(const QString &path)> showItem;

    // The desktop's own dialogs, browser and file manager.
    static SyncPanelServices desktop();
};

} // namespace ink
