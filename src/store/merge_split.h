#pragma once

#include "model/attributed_text.h"
#include "model/project.h"

namespace ink {

// Stores a formatted text into a scene as a merge or split leaves it: the
// plain text and its word count always; the HTML and its stamp when the text
// carries formatting or forceHTML is set, else the old HTML fields stay.
void wSetRich(Scene &scene, const AttributedText &text, bool forceHTML);

// Drops the blank lines (only spaces and tabs) at the end (trailing) or at
// the start of a text, with the line feeds between them; one line always stays.
AttributedText wTrimBlank(const AttributedText &text, bool trailing);

// Scene a with scene b joined below it, formatting kept: a's identity, both
// texts with a blank line between (blank scenes add nothing), both synopses
// and notes.
Scene wMergedScene(const Scene &a, const Scene &b);

// A scene cut in two at a caret offset (UTF-16, clamped), blank lines around
// the cut dropped. The first half keeps the scene's identity; the second is a
// new untitled scene with the same status and point of view.
struct WSplit
{
    Scene first;
    Scene second;
};
WSplit wSplitScene(const Scene &scene, qsizetype caret);

} // namespace ink
