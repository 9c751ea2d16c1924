/*
 * Builds the file dialogs and runs them modally, sharing one remembered folder among them. make()
 * sets up a dialog that records the folder of an accepted choice; the modal functions adjust it
 * and pass it to run(), which shows and deletes it.
 */
#include "platform/file_chooser.h"

#include <QFileInfo>

#include "platform/user_folders.h"

namespace ink::FileChooser {

namespace {

// Lives as long as the process and is not stored, so a new run begins with the Documents folder.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// Takes ownership of the dialog, so the path is copied out before the delete.
QString run(QFileDialog *dialog)
{
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString path = chosen ? dialog->selectedFiles().constFirst() : QString();
    delete dialog;
    return path;
}

} // namespace

QString startFolder()
{
    // The remembered folder may have been removed since, so it is checked each time.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    return UserFolders::documents();
}

QFileDialog *make(QWidget *parent, const QString &caption, QFileDialog::FileMode mode, const QString &filter)
{
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, caption, startFolder(), filter);
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    // Runs only on acceptance, so cancelling keeps the earlier folder. Choosing the file
    // /docs/a.txt records /docs, while a chosen directory is recorded itself.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [mode](const QString &path) {
        lastFolder() = mode == QFileDialog::Directory ? path : QFileInfo(path).absolutePath();
    });
    return dialog;
}

QString openFile(QWidget *parent, const QString &caption, const QString &filter)
{
    return run(make(parent, caption, QFileDialog::ExistingFile, filter));
}

QString saveFile(QWidget *parent, const QString &caption, const QString &name, const QString &filter,
                 const QString &suffix)
{
    // AnyFile lets the writer name a file that does not exist yet.
    QFileDialog *dialog = make(parent, caption, QFileDialog::AnyFile, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    dialog->selectFile(name);
    return run(dialog);
}

QString folder(QWidget *parent, const QString &caption)
{
    return run(make(parent, caption, QFileDialog::Directory));
}

} // namespace ink::FileChooser
