// Restoring a backup file from the export screen: adding its novels, or
// replacing the whole library after the writer chose so.
#include "publish/compile_view.h"

#include "model/json_value.h"
#include "model/text_helpers.h"
#include "platform/regular_file.h"
#include "publish/compile_dialogs.h"
#include "store/backup_json.h"
#include "store/store.h"
#include "theme/scr_alert.h"

namespace ink {

namespace {

// Also shown when the path no longer exists, not just when the contents cannot be restored.
const QString notABackup = QStringLiteral("That file isn't an Inkvale backup.");

// Only 1 takes the singular, so a count of 0 still reads as novels.
QString novelCount(qsizetype n)
{
    return fmt(n) + (n == 1 ? QStringLiteral(" novel") : QStringLiteral(" novels"));
}

} // namespace

ScrAlert *CompileView::restoreDialog() const
{
    return restoreDialog_;
}

// A cancelled file dialog gives no path, and then nothing happens.
void CompileView::restore()
{
    if (const std::optional<QString> path = dialogs_->openFile(this, QStringLiteral("JSON (*.json)")))
        restoreFile(*path);
}

// Chooses by content, not by file name. An object with a settings member that also parses as a
// Library opens the dialog; everything else, even a file with settings that fails that parse,
// falls through to add(), which merges or refuses it.
void CompileView::restoreFile(const QString &path)
{
    const RegularFile::Read read = RegularFile::read(path, RegularFile::libraryLimit);
    if (!read.bytes) {
        store_.say(read.exists ? QStringLiteral("Couldn't read that file: %1.").arg(read.error) : notABackup);
        return;
    }
    // Refers into read, so it ends with this function; the dialog outlives the call and therefore
    // gets its own copy in FullBackup.
    const QByteArray &data = *read.bytes;
    const std::optional<JSONValue> top = JSONValue::parse(data);
    if (top && top->isObject() && top->member(QStringLiteral("settings"))) {
        if (std::optional<Library> library = Library::parse(data)) {
            showRestoreDialog({QUuid::createUuid(), data, std::move(*library)});
            return;
        }
    }
    add(data);
}

// Only an absent result means refusal; a count of 0 is still reported as a restore.
void CompileView::add(const QByteArray &data)
{
    const std::optional<qsizetype> added = BackupJSON::restore(data, store_);
    if (!added) {
        store_.say(notABackup);
        return;
    }
    // This only schedules the page change, so the screen and store_ are still there for the
    // message that follows.
    goLater(AppView::library);
    store_.say(QStringLiteral("Restored ") + novelCount(*added));
}

// When the Store refuses, the writer stays on this screen and the library is left as it was.
void CompileView::replace(const FullBackup &backup)
{
    // The Store keeps the current library in Backups first and refuses,
    // saying why, when it cannot.
    if (!store_.replaceLibrary(backup.library, QStringLiteral("before-restoring-a-backup")))
        return;
    goLater(AppView::library);
    store_.say(QStringLiteral("Restored ") + novelCount(backup.library.projects.size())
               + QStringLiteral(", your companion and your achievements. Your previous library is in Backups."));
}

// Keeps at most one restore dialog: an older one is closed before the new one is made.
void CompileView::showRestoreDialog(const FullBackup &backup)
{
    if (restoreDialog_)
        restoreDialog_->close();
    auto *dialog = new ScrAlert(QStringLiteral("Restore this backup"),
                                QStringLiteral("It has ") + novelCount(backup.library.projects.size())
                                    + QStringLiteral(". Replacing also brings back the companion, achievements and "
                                                     "settings from the backup; your current library is kept in "
                                                     "Backups first."),
                                window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QAbstractButton *addButton = dialog->addButton(QStringLiteral("Add its novels to my library"), false);
    QAbstractButton *replaceButton = dialog->addButton(QStringLiteral("Replace everything with this backup"), false);
    dialog->addButton(QStringLiteral("Cancel"), false);
    // The choice acts once the dialog is gone: both lead away from this screen.
    connect(dialog, &QDialog::finished, this, [this, dialog, addButton, replaceButton, backup] {
        // Cancel, or closing the dialog without a choice, matches neither button and changes
        // nothing.
        QAbstractButton *clicked = dialog->clickedButton();
        if (clicked == addButton)
            add(backup.data);
        else if (clicked == replaceButton)
            replace(backup);
    });
    // A QPointer, so it turns null by itself once the closed dialog is deleted.
    restoreDialog_ = dialog;
    // Returns at once instead of waiting for the answer, which is why the handler above holds the
    // backup by value.
    dialog->open();
}

} // namespace ink
