#pragma once

#include "publish/compile_model.h"

namespace ink {

struct Project;

namespace Compile {

// The manuscript as plain text (md false) or Markdown (md true): title block,
// headings, paragraphs, breaks and the end mark, never more than two empty
// lines together and no final line feed.
QString toText(const Project &project, bool md);
// One paragraph's Markdown line: escaped runs with emphasis hugging the
// words, and the mark of its kind in front.
QString runsMD(const Para &para);

} // namespace Compile
} // namespace ink
