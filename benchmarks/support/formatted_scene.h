/*
 * Builds a repeatable scene by cycling through fixed tables, so a given word count yields the same
 * text on every run. The running word count picks the words and inline styles, the paragraph
 * number the block.
 */
#pragma once

// A scene of the given length that uses every kind of formatting the editor
// stores, in the proportions of a real manuscript: mostly body text.

#include "model/attributed_text.h"

#include <QStringList>
#include <iterator>

namespace ink::bench {

inline AttributedText formattedScene(int words)
{
    const QStringList vocabulary = {"the", "quiet", "harbour", "lamp", "she", "remembered",
                                    "nothing", "of", "winter", "and", "letters", "crossing"};
    const TextAttributes kinds[] = {
        {.block = "p"}, {.block = "p"}, {.block = "p"}, {.block = "h2"},
        {.block = "ul"}, {.block = "ol"}, {.block = "p", .quote = true},
        {.block = "p", .align = "center"},
    };
    const TextAttributes inlines[] = {
        {}, {}, {}, {.bold = true}, {.italic = true}, {.underline = true},
        {.color = "#c0392b"}, {.bg = "#fff3a3"}, {.bold = true, .italic = true},
        {.script = "sup"},
    };
    AttributedText scene;
    int written = 0;
    for (int paragraph = 0; written < words; ++paragraph) {
        const TextAttributes &keys = kinds[paragraph % std::size(kinds)];
        // Index 3 is the heading, cut to 6 words. One round of kinds takes 7 * 80 + 6 = 566 words;
        // a scene under 487 never reaches the centred paragraph.
        const int length = paragraph % std::size(kinds) == 3 ? 6 : 80;
        for (int w = 0; w < length && written < words; ++w, ++written) {
            // The style changes every three words, across paragraph ends too: words 0 to 8 are
            // plain, 9 to 11 bold, and word 30 starts over.
            const TextAttributes a = inlines[(written / 3) % std::size(inlines)].withParagraph(keys);
            scene.append(vocabulary[written % vocabulary.size()] + QLatin1Char(' '), a);
        }
        // The break carries the paragraph's keys without inline styling, and also closes a last
        // paragraph cut short by the word limit.
        scene.append(QStringLiteral("\n"), keys);
    }
    return scene;
}

} // namespace ink::bench
