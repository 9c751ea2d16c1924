#pragma once

#include "publish/compile_model.h"

namespace ink::Compile {

// The five XML special characters replaced; characters XML cannot carry dropped.
QString esc(const QString &text);
// The XHTML of a paragraph's runs: b outermost, then i, u and s innermost;
// line feeds become <br/>.
QString runsHTML(const Para &para);
// One XHTML block for the paragraph; `cls` classes an ordinary paragraph.
QString blockHTML(const Para &para, const QString &cls);

} // namespace ink::Compile
