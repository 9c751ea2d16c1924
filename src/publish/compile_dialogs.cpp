/*
 * Implements the export screen's dialog interface with the real desktop dialogs, by handing each
 * request to the file chooser, the print dialog or the file manager. The implementation holds no
 * state; callers get it through the factory at the end.
 */
#include "publish/compile_dialogs.h"

#include "platform/file_chooser.h"
#include "platform/file_manager.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ink {

namespace {

// The chooser's empty path becomes nullopt, so callers test one thing for a cancelled dialog.
std::optional<QString> chosen(const QString &path)
{
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

class StandardDialogs : public CompileDialogs
{
public:
    std::optional<QString> saveFile(QWidget *parent, const QString &name, const QString &suffix,
                                    const QString &filter) override
    {
        // The suffix goes in twice, once in the offered name ("book" and "pdf" give "book.pdf")
        // and once on its own for the chooser.
        return chosen(FileChooser::saveFile(parent, QString(), name + QLatin1Char('.') + suffix, filter, suffix));
    }

    std::optional<QString> openFile(QWidget *parent, const QString &filter) override
    {
        return chosen(FileChooser::openFile(parent, QString(), filter));
    }

    bool choosePrinter(QWidget *parent, QPrinter &printer) override
    {
        // The dialog works on the caller's printer, so accepted settings are found there and the
        // printer must outlive the call.
        QPrintDialog dialog(&printer, parent ? parent->window() : nullptr);
        return dialog.exec() == QDialog::Accepted;
    }

    void showFile(QObject *context, const QString &path, std::function<void()> unshown) override
    {
        FileManager::showItem(path, context, std::move(unshown));
    }
};

} // namespace

std::shared_ptr<CompileDialogs> CompileDialogs::standard()
{
    return std::make_shared<StandardDialogs>();
}

} // namespace ink
