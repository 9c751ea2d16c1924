#pragma once

#include "sync/library_import.h"
#include "sync/library_mover.h"
#include "sync/sync_panel_column.h"
#include "sync/sync_panel_services.h"
#include "theme/scr_alert.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>



namespace ink {


class Store;
class SyncTile;

// "Sync across devices" in a sandboxed build: the writer names the cloud
// folder in the folder chooser after the set-up box of a provider, can move
// the library back onto this computer, and can import a library file once.
class SandboxedSyncPanel : public QWidget
{
    Q_OBJECT
public:
    struct Place
    {
        QString id;
        QString label;
        QString store; // the page of the provider's app; empty for none
    };
    static const QList<Place> &places();
    // The set-up text of a provider, with **bold** runs.
    static QString setupText(const QString &id);

    explicit SandboxedSyncPanel(Store &store, SyncPanelServices services = SyncPanelServices::desktop(),
                                QWidget *parent = nullptr);

    std::optional<QString> currentID() const;
    std::optional<QString> setup() const { return setup_; }
    std::optional<QString> place() const { return place_; }
    void openSetup(const QString &id);
    // The folder chooser's answer while a set-up box is open.
    void useChosenFolder(const QString &folder);
    void moveBack();
    // Reads a library file and asks what to do with it.
    void importFile(const QString &path);
    void pick(bool useThere);

    QList<SyncTile *> tiles() const;
    ScrAlert *importDialog() const { return importDialog_; }
    QDialog *choiceDialog() const { return choice_; }

    // "**bold**" runs as <b>, everything else escaped.
    static QString inlineMarkdown(const QString &text);

private:
    void rebuild();
    void rebuildSetup();

    Store &store_;
    LibraryMover mover_;
    SyncPanelServices services_;
    std::optional<QString> setup_;
    std::optional<QString> place_;
    std::optional<LibraryMover::Pending> pending_;
    QPointer<QDialog> choice_;
    QPointer<ScrAlert> importDialog_;

    SyncPanelColumn column_;
};

} // namespace ink
