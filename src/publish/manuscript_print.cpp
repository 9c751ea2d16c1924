#include "publish/manuscript_print.h"

#include "model/project.h"
#include "publish/compile_dialogs.h"
#include "publish/export_document.h"
#include "publish/manuscript_pdf.h"

#include <QPageLayout>
#include <QPrinter>

namespace ink::ManuscriptPDF {

std::optional<QString> print(const Project &project, QWidget *parent, CompileDialogs &dialogs)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(project.title);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    if (!dialogs.choosePrinter(parent, printer))
        return std::nullopt;
    // Printed to a file, the pages are written whole or not at all, as any
    // export: the printer's own writer would leave a cut file on a full disk.
    if (!printer.outputFileName().isEmpty()) {
        const QByteArray pdf = build(project);
        QString error;
        if (pdf.isEmpty())
            return QStringLiteral("the pages could not be drawn");
        if (!ExportDocument{pdf}.write(printer.outputFileName(), &error))
            return error;
        return std::nullopt;
    }
    if (!paint(project, printer))
        return QStringLiteral("the printer could not be painted on");
    return std::nullopt;
}

} // namespace ink::ManuscriptPDF
