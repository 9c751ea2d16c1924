#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

namespace ink {

// What the export screen asks of the desktop (its file and print dialogs, the
// file manager), behind one small interface so that tests can answer.
class CompileDialogs
{
public:
    virtual ~CompileDialogs() = default;
    // The path to save to, offering `name` with `suffix` ("pdf") under a
    // filter such as "PDF (*.pdf)"; nothing when cancelled.
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &name, const QString &suffix,
                                            const QString &filter) = 0;
    // One existing file to open; nothing when cancelled.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &filter) = 0;
    // Lets the writer choose a printer and its settings; false when cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer) = 0;
    // Shows a file in the file manager and returns at once; `unshown` runs
    // later, while `context` lives, when none showed it.
    virtual void showFile(QObject *context, const QString &path, std::function<void()> unshown) = 0;

    // QFileDialog and QPrintDialog, modal over `parent`'s window, and the
    // desktop's file manager.
    static std::shared_ptr<CompileDialogs> standard();
};

} // namespace ink
