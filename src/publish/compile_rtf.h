#pragma once

#include "publish/compile_model.h"

namespace ink {

struct Project;

namespace Compile {

// The manuscript as an RTF document in standard manuscript form: Letter,
// one-inch margins, Courier New 12, double-spaced, a title page, a running
// header from page 2, each part and chapter on a new page. Pure ASCII.
QString toRTF(const Project &project);
// The escaped list prefix and runs of one paragraph, with their formatting.
QString runsRTF(const Para &para);
// "\", "{" and "}" escaped, everything beyond ASCII as \uN? escapes.
QString rtfEsc(const QString &text);

} // namespace Compile
} // namespace ink
