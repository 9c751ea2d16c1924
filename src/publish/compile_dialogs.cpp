#include "publish/compile_dialogs.h"

#include "platform/file_manager.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace ink {

namespace {

class StandardDialogs : public CompileDialogs
{
public:
    std::optional<QString> saveFile(QWidget *parent, const QString &name, const QString &suffix,
                                    const QString &filter) override
    {
        QFileDialog dialog(parent ? parent->window() : nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        dialog.selectFile(name + QLatin1Char('.') + suffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> openFile(QWidget *parent, const QString &filter) override
    {
        QFileDialog dialog(parent ? parent->window() : nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(filter);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    bool choosePrinter(QWidget *parent, QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, parent ? parent->window() : nullptr);
        return dialog.exec() == QDialog::Accepted;
    }

    void showFile(const QString &path) override { FileManager::showItem(path); }
};

} // namespace

std::shared_ptr<CompileDialogs> CompileDialogs::standard()
{
    return std::make_shared<StandardDialogs>();
}

} // namespace ink
