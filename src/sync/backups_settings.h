#pragma once

#include "sync/backup_copies.h"
#include "sync/sync_panel_services.h"
#include "theme/scr_alert.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace ink {


class Store;
class WrappedText;

// "Backups" in the settings: the copies in the library folder's Backups,
// each told by its kind, date and size, restored after a confirmation.
class BackupsSettings : public QWidget
{
    Q_OBJECT
public:
    explicit BackupsSettings(Store &store, SyncPanelServices services = SyncPanelServices::desktop(),
                             QWidget *parent = nullptr);

    // Lists the folder anew.
    void reload();
    bool showAll() const { return showAll_; }
    const BackupCopies &copies() const { return copies_; }
    // Asks to restore a copy; the confirmation shows until it is answered.
    void askToRestore(const QString &file);
    ScrAlert *restoreDialog() const { return dialog_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildList();
    QWidget *row(const QString &file);
    void restore(const QString &file);

    Store &store_;
    SyncPanelServices services_;
    BackupCopies copies_;
    bool showAll_ = false;
    QPointer<ScrAlert> dialog_;

    QVBoxLayout *listSlot_;
    QWidget *list_ = nullptr;
    WrappedText *empty_;
    QPushButton *toggle_;
};

} // namespace ink
