/*
 * Shows where the library is kept and lets the writer move it to a cloud folder, a folder of their
 * choice or back to Documents. refresh() reads the cloud places and the current folder into
 * places_ and dir_, and the status, tiles and help are all rebuilt from those two. The buttons and
 * tiles that move the library go through move(), which hands the work to LibraryMover and then
 * refreshes. When the move meets a clash, a sheet asks which library to use, and pick() finishes
 * the job with the details kept in pending_.
 */
#include "sync/desktop_sync_panel.h"

#include "store/store.h"
#include "sync/library_choice_sheet.h"
#include "sync/sync_help_box.h"
#include "sync/sync_status_header.h"
#include "sync/sync_tile.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"
#include "platform/user_folders.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ink {

namespace {

// Makes paths comparable as text: "/home/a/Dropbox/../Dropbox/Inkvale/" becomes
// "/home/a/Dropbox/Inkvale". Symbolic links are not resolved, so two routes to one folder still
// differ.
QString standardised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Services offered for setup while no folder of theirs is listed. Each id must equal the one
// LibraryFile::cloudPlaces() gives, as that match removes the setup tile and closes its help.
const QList<DesktopSyncPanel::SetupProvider> &DesktopSyncPanel::setupProviders()
{
    static const QList<SetupProvider> rows{
        {QStringLiteral("dropbox"), QStringLiteral("Dropbox"), QStringLiteral("Dropbox app for Linux"),
         QStringLiteral("https://www.dropbox.com/install-linux"), QStringLiteral("Dropbox")},
    };
    return rows;
}

DesktopSyncPanel::DesktopSyncPanel(Store &store, SyncPanelServices services, QWidget *parent)
    : QWidget(parent), store_(store), mover_(store), services_(std::move(services)), dir_(LibraryFile::dir()),
      column_(this), back_(KRButtonStyle::make(tr("Move back to Documents"), false, true)), notice_(new QLabel)
{
    setObjectName(QStringLiteral("desktopSyncPanel"));
    QVBoxLayout *column = column_.layout();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    StyledButton *choose = KRButtonStyle::make(tr("Choose another folder…"), false, true);
    choose->setObjectName(QStringLiteral("chooseFolder"));
    connect(choose, &StyledButton::clicked, this, [this] {
        if (const std::optional<QString> folder = services_.chooseFolder(this))
            useChosenFolder(*folder);
    });
    back_->setObjectName(QStringLiteral("moveBack"));
    // No target means the default place; the name is only passed along for wording.
    connect(back_, &StyledButton::clicked, this, [this] { move(std::nullopt, QStringLiteral("Documents")); });
    StyledButton *show = KRButtonStyle::make(tr("Show in File Manager"), false, true);
    show->setObjectName(QStringLiteral("showInFileManager"));
    connect(show, &StyledButton::clicked, this, [this] { services_.showItem(LibraryFile::libraryPath()); });
    buttons->addWidget(choose);
    buttons->addWidget(back_);
    buttons->addWidget(show);
    buttons->addStretch(1);
    column->addLayout(buttons);

    notice_->setObjectName(QStringLiteral("testLibraryNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setFont(systemFont(12));
    notice_->setText(tr("Using a test library (INKVALE_LIBRARY_DIR), so moving is turned off."));
    column->addWidget(notice_);
    ScrPaint::followTheme(this, [this] { ScrPaint::setTextColor(notice_, ThemeContext::current().warn); });

    refresh();
}

void DesktopSyncPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A sync app may have been installed or removed while the panel was hidden.
    refresh();
}

void DesktopSyncPanel::refresh()
{
    places_ = LibraryFile::cloudPlaces();
    dir_ = LibraryFile::dir();
    // Help closes by itself once the service's folder has turned up. Until then it stays open,
    // however often "Check again" is clicked.
    if (help_ && std::any_of(places_.begin(), places_.end(), [this](const auto &p) { return p.id == *help_; }))
        help_.reset();
    rebuild();
}

// The cloud place the library is in now, or none when its folder matches no listed place, as with
// the default folder or one chosen by hand elsewhere.
std::optional<LibraryFile::Place> DesktopSyncPanel::current() const
{
    for (const LibraryFile::Place &place : places_)
        if (standardised(place.path) == standardised(dir_))
            return place;
    return std::nullopt;
}

bool DesktopSyncPanel::isDefault() const
{
    return standardised(dir_) == standardised(LibraryFile::defaultDir());
}

// Redraws everything from places_ and dir_ without reading the disk for places again, so those
// must be up to date first.
void DesktopSyncPanel::rebuild()
{
    const std::optional<LibraryFile::Place> here = current();
    column_.header()->setStatus(here ? here->id : QStringLiteral("local"),
                       here ? QStringLiteral("Your library is in ") + here->label
                            : QStringLiteral("Your library is only on this computer"),
                       UserFolders::shown(dir_));
    column_.explanation()->setText(here ? here->label + QStringLiteral(" keeps it in sync with your other computers. Nothing "
                                                              "else to do.")
                               : QStringLiteral("Click a cloud folder to keep your library there. Its app does the "
                                                "syncing for you: no keys, no setup."));
    rebuildTiles();
    rebuildHelp();
    back_->setVisible(!isDefault());
    notice_->setVisible(LibraryFile::testDir().has_value());
}

void DesktopSyncPanel::rebuildTiles()
{
    ScrAdaptiveGrid *tiles = column_.newGrid();
    for (const LibraryFile::Place &place : places_) {
        const bool on = standardised(place.path) == standardised(dir_);
        // "In use" wins over the account name, and "Use this" fills in when there is no account to
        // show.
        const QString sub = on ? QStringLiteral("In use") : !place.account.isEmpty() ? place.account
                                                                                     : QStringLiteral("Use this");
        auto *tile = new SyncTile(SyncTile::Panel::desktop, {place.id, place.label, sub, on, false});
        // The place is captured by value: move() ends in refresh(), which replaces places_ while
        // this handler is still running, and a reference into it would dangle.
        connect(tile, &SyncTile::clicked, this, [this, place] { move(place.path, place.label); });
        tiles->addWidget(tile);
    }
    for (const SetupProvider &row : setupProviders()) {
        // A service whose folder exists already has a tile from the loop above, so it gets no
        // second one.
        if (std::any_of(places_.begin(), places_.end(), [&](const auto &p) { return p.id == row.id; }))
            continue;
        auto *tile = new SyncTile(SyncTile::Panel::desktop, {row.id, row.label, QStringLiteral("Set up"), false, true});
        connect(tile, &SyncTile::clicked, this, [this, row] {
            help_ = row.id;
            // Only the help changes here; the tiles, including the one just clicked, need no
            // rebuild.
            rebuildHelp();
            services_.openLink(row.url);
        });
        tiles->addWidget(tile);
    }
}

void DesktopSyncPanel::rebuildHelp()
{
    const auto &rows = setupProviders();
    // With no help asked for, nothing matches and row is the end of the list, so it is read only
    // after a box has come back.
    const auto row = std::find_if(rows.begin(), rows.end(), [this](const auto &r) { return help_ && r.id == *help_; });
    SyncHelpBox *box = column_.newHelpBox(row != rows.end());
    if (!box)
        return;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(SyncHelpBox::padding, SyncHelpBox::padding, SyncHelpBox::padding, SyncHelpBox::padding);
    line->setSpacing(10);
    // The names are escaped because the text carries markup. Passing all three to one arg() call
    // fills both uses of %1 and never expands a marker inside a name.
    const QString text = QStringLiteral("<b>Set up %1: </b>install the free %2, sign in with your %3 account, then tap "
                                        "<b>Check again</b>. %1 will be ready to use here.")
                             .arg(row->label.toHtmlEscaped(), row->app.toHtmlEscaped(), row->acct.toHtmlEscaped());
    line->addWidget(SyncHelpBox::textLabel(text), 1);
    StyledButton *again = KRButtonStyle::make(tr("Check again"), false, true);
    again->setObjectName(QStringLiteral("checkAgain"));
    connect(again, &StyledButton::clicked, this, &DesktopSyncPanel::refresh);
    line->addWidget(again, 0, Qt::AlignTop);
}

QList<SyncTile *> DesktopSyncPanel::tiles() const
{
    // Found through the grid's children, so the answer covers only the present grid, and is empty
    // before the first one is made.
    return column_.grid() ? column_.grid()->findChildren<SyncTile *>() : QList<SyncTile *>();
}

// Carries out a move and brings the panel in line with the result. The refresh comes before the
// sheet, so the panel behind the question already shows where the library is. A clash must come
// with its pending details, which are read unchecked.
void DesktopSyncPanel::move(const std::optional<QString> &to, const QString &name)
{
    LibraryMover::Result result = mover_.move(to, name);
    // A refused test-folder move changes nothing, not even what is shown.
    if (LibraryFile::testDir())
        return;
    refresh();
    if (result.kind == LibraryMover::Result::Kind::clash)
        showChoice(*result.pending);
}

// A folder already named as a library folder is used directly; for any other, LibraryFile works
// out the library folder from it. So "/home/a/Work/Inkvale" is taken as it stands, while
// "/home/a/Work" is passed on.
void DesktopSyncPanel::useChosenFolder(const QString &folder)
{
    const QString name = QFileInfo(folder).fileName();
    const QString target = name == QLatin1String("Inkvale") || name == QLatin1String("Clavora")
                               ? folder
                               : LibraryFile::libraryFolder(folder);
    // Picking a cloud place by hand gives the same name as clicking its tile; other folders have
    // no label to show.
    QString display = QStringLiteral("that folder");
    for (const LibraryFile::Place &place : places_) {
        if (standardised(place.path) == standardised(target)) {
            display = place.label;
            break;
        }
    }
    move(target, display);
}

void DesktopSyncPanel::showChoice(const LibraryMover::Pending &pending)
{
    // Kept here because the sheet answers later, after the caller's result is gone.
    pending_ = pending;
    auto *sheet = new LibraryChoiceSheet(pending.there, pending.name, store_.library());
    choice_ = LibraryChoiceSheet::present(this, store_.settings().uiFont, sheet, [this](bool useThere) { pick(useThere); });
}

// Completes a move that was waiting for an answer. A call with nothing pending does nothing, so
// one clash is settled at most once.
void DesktopSyncPanel::pick(bool useThere)
{
    if (!pending_)
        return;
    // Emptied before the mover runs, so a second answer arriving meanwhile finds nothing to act
    // on.
    const LibraryMover::Pending pending = *std::exchange(pending_, std::nullopt);
    mover_.pick(useThere, pending);
    refresh();
}

} // namespace ink
