#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace ink {

class CompileDialogs;
struct Project;

namespace ManuscriptPDF {

// Prints the pages `build` writes: Letter, no margins, the title as the job's
// name. The writer chooses the printer through `dialogs`. Why the pages did
// not print; none when they did or the writer cancelled.
std::optional<QString> print(const Project &project, QWidget *parent, CompileDialogs &dialogs);

} // namespace ManuscriptPDF
} // namespace ink
