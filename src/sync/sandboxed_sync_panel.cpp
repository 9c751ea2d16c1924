/*
 * Lets the writer pick which cloud folder holds the library, bring it back to this computer, or
 * import a library file. Two optionals drive what is drawn: place_, the cloud in use, and setup_,
 * the provider whose set-up box is open. A tile press sets setup_, the box's chooser hands a
 * folder to the mover, and a result that is not refused re-reads place_ and redraws the panel. On
 * a clash the details are kept in pending_ until the choice sheet answers through pick. Importing
 * goes through a dialog of its own.
 */
#include "sync/sandboxed_sync_panel.h"

#include "store/library_file.h"
#include "store/store.h"
#include "sync/library_choice_sheet.h"
#include "sync/sync_help_box.h"
#include "sync/sync_logo.h"
#include "sync/sync_status_header.h"
#include "sync/sync_tile.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_alert.h"
#include "theme/styled_button.h"
#include "theme/wrapped_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ink {

// A row's label does double duty: it is shown on the tile, and it is the name given to the mover
// and compared with LibraryFile::placeName(). If the two differ, no tile is marked as in use.
const QList<SandboxedSyncPanel::Place> &SandboxedSyncPanel::places()
{
    static const QList<Place> rows{
        {QStringLiteral("icloud"), QStringLiteral("iCloud Drive"), QString()},
        {QStringLiteral("google"), QStringLiteral("Google Drive"),
         QStringLiteral("https://apps.apple.com/app/google-drive/id507874739")},
        {QStringLiteral("dropbox"), QStringLiteral("Dropbox"), QStringLiteral("https://apps.apple.com/app/dropbox/id327630330")},
    };
    return rows;
}

// An id other than icloud or google gets the Dropbox text, so a new row in places() needs a branch
// of its own here.
QString SandboxedSyncPanel::setupText(const QString &id)
{
    const QString existing = QStringLiteral(
        " If you already have a library there, open its folder (**Inkvale** or **Clavora**) and click Open, or pick a "
        "library **.json** file to import it once.");
    if (id == QLatin1String("icloud"))
        return QStringLiteral("In the next window, choose **iCloud Drive** in the sidebar, then click **Open**. Inkvale "
                              "keeps your library in iCloud Drive › Inkvale, the same folder your iPad uses.")
               + existing;
    if (id == QLatin1String("google"))
        return QStringLiteral("Install **Google Drive for desktop** and sign in. In the next window, choose **Google "
                              "Drive** in the sidebar, open **My Drive**, then click **Open**.")
               + existing;
    return QStringLiteral("Install the **Dropbox** app and sign in. In the next window, choose **Dropbox** in the "
                          "sidebar, then click **Open**.")
           + existing;
}

QString SandboxedSyncPanel::inlineMarkdown(const QString &text)
{
    // Escaping comes first: it leaves asterisks alone, while in the other order the bold tags
    // themselves would be escaped. The lazy match ends a run at the nearest closing pair, so two
    // bold runs in one sentence keep the words between them plain.
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    return text.toHtmlEscaped().replace(bold, QStringLiteral("<b>\\1</b>"));
}

SandboxedSyncPanel::SandboxedSyncPanel(Store &store, SyncPanelServices services, QWidget *parent)
    : QWidget(parent), store_(store), mover_(store), services_(std::move(services)), place_(LibraryFile::placeName()),
      column_(this)
{
    setObjectName(QStringLiteral("sandboxedSyncPanel"));
    QVBoxLayout *column = column_.layout();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    StyledButton *show = KRButtonStyle::make(tr("Show in File Manager"), false, true);
    show->setObjectName(QStringLiteral("showInFileManager"));
    show->setSymbol(QStringLiteral("folder"));
    connect(show, &StyledButton::clicked, this, [this] { services_.showItem(LibraryFile::libraryPath()); });
    StyledButton *import = KRButtonStyle::make(tr("Import a library file…"), false, true);
    import->setObjectName(QStringLiteral("importLibraryFile"));
    import->setSymbol(QStringLiteral("square.and.arrow.down"));
    connect(import, &StyledButton::clicked, this, [this] {
        if (const std::optional<QString> file = services_.chooseJSONFile(this))
            importFile(*file);
    });
    buttons->addWidget(show);
    buttons->addWidget(import);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The button row is already in the column, but tiles and help box go into slots above it, so a
    // redraw leaves these buttons in place.
    rebuild();
}

// With place_ at "Dropbox" the answer is "dropbox". No value can mean two things: the library is
// on this computer, or its place has a name that no row carries.
std::optional<QString> SandboxedSyncPanel::currentID() const
{
    for (const Place &row : places())
        if (place_ && *place_ == row.label)
            return row.id;
    return std::nullopt;
}

void SandboxedSyncPanel::rebuild()
{
    // A known cloud shows its own badge, a place with an unlisted name falls back to the icloud
    // badge, and no place at all shows the local one.
    column_.header()->setStatus(currentID().value_or(place_ ? QStringLiteral("icloud") : QStringLiteral("local")),
                       place_ ? QStringLiteral("Your library is in ") + *place_
                              : QStringLiteral("Your library is only on this computer"),
                       place_ ? *place_ + QStringLiteral(" › ") + QFileInfo(LibraryFile::dir()).fileName()
                                    + QStringLiteral(", with a copy on this computer for working offline")
                              : QStringLiteral("Files › On My Computer › Inkvale"));
    column_.explanation()->setText(place_ ? *place_ + QStringLiteral(" keeps it in sync with your other devices. Nothing else "
                                                            "to do.")
                                 : QStringLiteral("Pick a cloud to keep your library there, so your other devices and "
                                                  "this computer share the same novels."));

    ScrAdaptiveGrid *tiles = column_.newGrid();
    for (const Place &row : places()) {
        const bool on = place_ && *place_ == row.label;
        auto *tile = new SyncTile(SyncTile::Panel::sandboxed,
                                  {row.id, row.label, on ? QStringLiteral("In use") : QStringLiteral("Set up"), on});
        connect(tile, &SyncTile::clicked, this, [this, id = row.id] { openSetup(id); });
        tiles->addWidget(tile);
    }
    if (place_) {
        auto *tile = new SyncTile(SyncTile::Panel::sandboxed,
                                  {QStringLiteral("local"), QStringLiteral("On this computer"), QStringLiteral("Move back")});
        connect(tile, &SyncTile::clicked, this, &SandboxedSyncPanel::moveBack);
        tiles->addWidget(tile);
    }
    rebuildSetup();
}

void SandboxedSyncPanel::rebuildSetup()
{
    // With setup_ unset, or holding an unlisted id, the search stops at end(); newHelpBox(false)
    // then removes the old box and returns null, which is how a box gets closed.
    const auto row = std::find_if(places().begin(), places().end(),
                                  [this](const Place &p) { return setup_ && p.id == *setup_; });
    SyncHelpBox *box = column_.newHelpBox(row != places().end());
    if (!box)
        return;
    auto *column = new QVBoxLayout(box);
    const int pad = SyncHelpBox::padding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(10);
    auto *text = new QHBoxLayout;
    text->setSpacing(10);
    text->addWidget(new SyncLogo(row->id), 0, Qt::AlignTop);
    text->addWidget(SyncHelpBox::textLabel(
                        inlineMarkdown(QStringLiteral("**Use ") + row->label + QStringLiteral(":** ") + setupText(row->id))),
                    1);
    column->addLayout(text);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    StyledButton *choose = KRButtonStyle::make(tr("Choose the folder…"), true, false);
    choose->setObjectName(QStringLiteral("chooseFolder"));
    // Cancelling the chooser leaves setup_ and the box as they were.
    connect(choose, &StyledButton::clicked, this, [this] {
        if (const std::optional<QString> folder = services_.chooseFolder(this))
            useChosenFolder(*folder);
    });
    buttons->addWidget(choose);
    if (!row->store.isEmpty()) {
        StyledButton *get = KRButtonStyle::make(QStringLiteral("Get the ") + row->label + QStringLiteral(" app"), false, true);
        get->setObjectName(QStringLiteral("getApp"));
        connect(get, &StyledButton::clicked, this, [this, link = row->store] { services_.openLink(link); });
        buttons->addWidget(get);
    }
    StyledButton *cancel = KRButtonStyle::make(tr("Cancel"), false, true);
    cancel->setObjectName(QStringLiteral("cancelSetup"));
    connect(cancel, &StyledButton::clicked, this, [this] {
        setup_.reset();
        rebuildSetup();
    });
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
}

QList<SyncTile *> SandboxedSyncPanel::tiles() const
{
    return column_.grid() ? column_.grid()->findChildren<SyncTile *>() : QList<SyncTile *>();
}

void SandboxedSyncPanel::openSetup(const QString &id)
{
    setup_ = id;
    rebuildSetup();
}

// The folder is taken for the provider in setup_, so without an open set-up the call does nothing.
// A refusal returns before setup_ is cleared, which keeps the box open for another folder.
void SandboxedSyncPanel::useChosenFolder(const QString &folder)
{
    const auto row = std::find_if(places().begin(), places().end(),
                                  [this](const Place &p) { return setup_ && p.id == *setup_; });
    if (row == places().end())
        return;
    const QString name = row->label;
    LibraryMover::Result result = mover_.use(folder, name);
    if (result.kind == LibraryMover::Result::Kind::refused)
        return;
    setup_.reset();
    // Read back from LibraryFile instead of taken from name, so the panel shows the place reported
    // after the move.
    place_ = LibraryFile::placeName();
    rebuild();
    if (result.kind == LibraryMover::Result::Kind::clash) {
        // pending_ is filled before the sheet is shown, because pick returns at once without it. A
        // clash result has to carry its pending value.
        pending_ = *result.pending;
        auto *sheet = new LibraryChoiceSheet(pending_->there, pending_->name, store_.library());
        choice_ = LibraryChoiceSheet::present(this, store_.settings().uiFont, sheet,
                                              [this](bool useThere) { pick(useThere); });
    }
}

// When the mover reports failure, place_ and the tiles stay as they are. setup_ is not touched, so
// an open set-up box is drawn again after a move.
void SandboxedSyncPanel::moveBack()
{
    if (!mover_.moveBack())
        return;
    place_.reset();
    rebuild();
}

void SandboxedSyncPanel::pick(bool useThere)
{
    if (!pending_)
        return;
    // Taken out of pending_ before the mover runs, so a second answer finds nothing and is
    // ignored. An accepted choice needs no redraw, since useChosenFolder drew the panel before
    // asking.
    const LibraryMover::Pending pending = *std::exchange(pending_, std::nullopt);
    // A refused choice puts the folder back where it was: show where.
    if (!mover_.pick(useThere, pending)) {
        place_ = LibraryFile::placeName();
        rebuild();
    }
}

void SandboxedSyncPanel::importFile(const QString &path)
{
    const std::optional<LibraryImport::ImportedFile> file = LibraryImport::read(store_, path);
    if (!file)
        return;
    if (importDialog_)
        importDialog_->close();
    auto *dialog = new ScrAlert(QStringLiteral("Import this library?"), LibraryImport::message(*file), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QAbstractButton *replace = nullptr;
    // Without a whole library in the file this button is not made and replace stays null, which
    // the handler below has to allow for.
    if (file->library) {
        replace = dialog->addButton(QStringLiteral("Replace everything with this library"), false);
        replace->setObjectName(QStringLiteral("replaceLibrary"));
    }
    QAbstractButton *add = dialog->addButton(QStringLiteral("Add its novels to my library"), false);
    add->setObjectName(QStringLiteral("addNovels"));
    dialog->addButton(QStringLiteral("Cancel"), false)->setObjectName(QStringLiteral("cancelImport"));
    // open() returns at once and the answer arrives here later, so the imported file is captured
    // by value: the local one is gone by then.
    connect(dialog, &QDialog::finished, this, [this, dialog, replace, add, imported = *file] {
        QAbstractButton *clicked = dialog->clickedButton();
        // Without the test for clicked, a dialog closed with no button pressed and no replace
        // button would compare null with null and replace the library. The add button is made for
        // both kinds of file, so a null clicked cannot match it.
        const bool done = (clicked && clicked == replace && LibraryImport::replace(store_, imported))
                          || (clicked == add && LibraryImport::add(store_, imported));
        if (done) {
            setup_.reset();
            rebuildSetup();
        }
    });
    importDialog_ = dialog;
    dialog->open();
}

} // namespace ink
