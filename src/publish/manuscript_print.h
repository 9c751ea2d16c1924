#pragma once

class QWidget;

namespace ink {

class CompileDialogs;
struct Project;

namespace ManuscriptPDF {

// Prints the pages `build` writes: Letter, no margins, the title as the job's
// name. The writer chooses the printer through `dialogs`; false when that
// was cancelled or the printer could not be painted on.
bool print(const Project &project, QWidget *parent, CompileDialogs &dialogs);

} // namespace ManuscriptPDF
} // namespace ink
