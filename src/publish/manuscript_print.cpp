#include "publish/manuscript_print.h"

#include "model/project.h"
#include "publish/compile_dialogs.h"
#include "publish/manuscript_pdf.h"

#include <QPageLayout>
#include <QPrinter>

namespace ink::ManuscriptPDF {

bool print(const Project &project, QWidget *parent, CompileDialogs &dialogs)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(project.title);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    if (!dialogs.choosePrinter(parent, printer))
        return false;
    return paint(project, printer);
}

} // namespace ink::ManuscriptPDF
