// Operations on stored and edited text that are neither writing nor reading
// HTML.

#include "editor/rich_text.h"

namespace ink::RichText {

bool hasFormatting(const AttributedText &text)
{
    bool found = false;
    text.forEachRun(0, text.length(), [&](qsizetype, qsizetype, const TextAttributes &a) {
        found = found || (a.block && *a.block != QLatin1String("p")) || a.quote || a.align
                || !a.inlinePart().isEmpty();
    });
    return found;
}

} // namespace ink::RichText
