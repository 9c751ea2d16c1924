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
    bool showFile(const QString &path) override
    {
        shown.append(path);
        return fileManager;
    }

    std::optional<QString> savePath;
    std::optional<QString> openPath;
    std::optional<QString> printTo;
    bool fileManager = true; // whether a file manager shows the shared file
    QStringList offered;
    QStringList suffixes;
    QStringList filters;
    QStringList shown;
    QString jobName;
};

} // namespace ink::test
