#pragma once

#include "publish/compile_dialogs.h"

#include <QPrinter>
#include <QStringList>
#include <optional>

namespace ink::test {

// Answers the export screen's dialogs as a test tells it to, and notes what
// was asked.
class FakeDialogs : public CompileDialogs
{
public:
    std::optional<QString> saveFile(QWidget *, const QString &name, const QString &suffix,
                                    const QString &filter) override
    {
        offered.append(name);
        suffixes.append(suffix);
        filters.append(filter);
        return savePath;
    }
    std::optional<QString> openFile(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        return openPath;
    }
    bool choosePrinter(QWidget *, QPrinter &printer) override
    {
        if (!printTo)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printTo);
        jobName = printer.docName();
        return true;
    }
    void showFile(QObject *context, const QString &path, std::function<void()> unshown) override
    {
        shown.append(path);
        if (desktop)
            CompileDialogs::standard()->showFile(context, path, std::move(unshown));
        else if (!fileManager)
            unshown();
    }

    std::optional<QString> savePath;
    std::optional<QString> openPath;
    std::optional<QString> printTo;
    bool fileManager = true; // whether a file manager shows the shared file
    bool desktop = false;    // the desktop's own file manager shows it instead
    QStringList offered;
    QStringList suffixes;
    QStringList filters;
    QStringList shown;
    QString jobName;
};

} // namespace ink::test
