#pragma once

#include "sync/sync_panel_services.h"

#include <QWidget>

namespace ink {

class Store;

// The content of "Sync across devices": the sandboxed panel when the
// application was started sandboxed, else the desktop panel. Which one is
// fixed for the life of the process.
class SyncSettings : public QWidget
{
    Q_OBJECT
public:
    explicit SyncSettings(Store &store, SyncPanelServices services = SyncPanelServices::desktop(),
                          QWidget *parent = nullptr);

    QWidget *panel() const { return panel_; }

private:
    QWidget *panel_;
};

} // namespace ink
