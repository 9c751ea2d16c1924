/*
 * Builds one formatted text and its HTML, then fills every scene of the novel with that same pair.
 */
#pragma once

// The long novel of the export figures: 50 chapters of 10 formatted scenes of
// 400 words, 200,000 words in all.

#include "model/rich_text.h"
#include "model/project.h"
#include "model/text_helpers.h"
#include "support/formatted_scene.h"

namespace ink::bench {

inline Project longNovel()
{
    Project novel;
    novel.title = QStringLiteral("The Long Harbour");
    novel.author = QStringLiteral("Ann Ray");
    // This length and `scene.words` below must change together, as the count is set by hand.
    const AttributedText text = formattedScene(400);
    // Converted once, outside the loops, rather than 500 times.
    const QString html = RichText::html(text);
    for (int c = 0; c < 50; ++c) {
        Chapter chapter;
        chapter.title = QStringLiteral("Chapter %1").arg(c + 1);
        for (int s = 0; s < 10; ++s) {
            Scene scene;
            scene.title = QStringLiteral("Scene %1").arg(s + 1);
            scene.text = text.string();
            scene.html = html;
            // Reads `scene.text`, so it must follow that assignment.
            scene.hh = h32(scene.text);
            scene.words = 400;
            chapter.scenes.append(scene);
        }
        novel.chapters.append(chapter);
    }
    return novel;
}

} // namespace ink::bench
