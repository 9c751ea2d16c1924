/*
 * Picks the sync panel that fits how the application runs and fills itself with it, without
 * margins.
 */
#include "sync/sync_settings.h"

#include "store/library_file.h"
#include "sync/desktop_sync_panel.h"
#include "sync/sandboxed_sync_panel.h"

#include <QVBoxLayout>

namespace ink {

SyncSettings::SyncSettings(Store &store, SyncPanelServices services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncSettings"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Just one branch runs, so services is moved from once. The layout below makes the panel a
    // child of this widget.
    if (LibraryFile::isSandboxed())
        panel_ = new SandboxedSyncPanel(store, std::move(services));
    else
        panel_ = new DesktopSyncPanel(store, std::move(services));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
}

} // namespace ink
