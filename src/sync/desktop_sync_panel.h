#pragma once

#include "store/library_file.h"
#include "sync/library_mover.h"
#include "sync/sync_panel_column.h"
#include "sync/sync_panel_services.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>


class QLabel;

namespace ink {

class StyledButton;
class Store;
class SyncTile;

// "Sync across devices" outside the sandbox: where the library folder is,
// which cloud folders on this computer could hold it, and moving it there,
// into any folder, or back to Documents. The providers' own apps copy it
// between computers; this panel only points the library at a folder.
class DesktopSyncPanel : public QWidget
{
    Q_OBJECT
public:
    // A provider whose desktop app the panel offers to install.
    struct SetupProvider
    {
        QString id;
        QString label;
        QString app;
        QString url;
        QString acct;
    };
    static const QList<SetupProvider> &setupProviders();

    explicit DesktopSyncPanel(Store &store, SyncPanelServices services = SyncPanelServices::desktop(),
                              QWidget *parent = nullptr);

    // Looks for cloud folders and the library folder afresh.
    void refresh();
    // The only way the panel changes the library folder; none goes back to
    // the default folder.
    void move(const std::optional<QString> &to, const QString &name);
    // The folder chooser's answer.
    void useChosenFolder(const QString &folder);
    // The writer's answer to the two-libraries sheet.
    void pick(bool useThere);

    const QList<LibraryFile::Place> &places() const { return places_; }
    std::optional<QString> help() const { return help_; }
    QDialog *choiceDialog() const { return choice_; }
    QList<SyncTile *> tiles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<LibraryFile::Place> current() const;
    bool isDefault() const;
    void rebuild();
    void rebuildTiles();
    void rebuildHelp();
    void showChoice(const LibraryMover::Pending &pending);

    Store &store_;
    LibraryMover mover_;
    SyncPanelServices services_;
    QList<LibraryFile::Place> places_;
    QString dir_;
    std::optional<QString> help_;
    std::optional<LibraryMover::Pending> pending_;
    QPointer<QDialog> choice_;

    SyncPanelColumn column_;
    StyledButton *back_;
    QLabel *notice_;
};

} // namespace ink
