// Operations on stored and edited text that are neither writing nor reading
// HTML.

#include "editor/rich_text.h"

namespace ink::RichText {

bool hasFormatting(const AttributedText &text)
{
    for (const AttributedText::Run &run : text.runs()) {
        const TextAttributes &a = run.attributes;
        if ((a.block && *a.block != QLatin1String("p")) || a.quote || a.align || !a.inlinePart().isEmpty())
            return true;
    }
    return false;
}

} // namespace ink::RichText
