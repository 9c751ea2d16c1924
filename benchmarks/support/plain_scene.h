#pragma once

// A scene of plain text, `words` words long: paragraphs of 100 words each, or
// one paragraph of them all, as a manuscript pasted without line breaks.

#include "model/scene.h"
#include "model/text_helpers.h"

namespace ink::bench {

inline Scene plainScene(int words, bool oneParagraph = false)
{
    const QString hundred = QStringLiteral("the quiet harbour lamp she remembered nothing of winter and letters ")
                                .repeated(10);
    Scene scene;
    scene.title = QStringLiteral("The Long Night");
    scene.text = oneParagraph ? hundred.repeated(words / 100).trimmed()
                              : (hundred.trimmed() + QLatin1Char('\n')).repeated(words / 100);
    scene.hh = h32(scene.text);
    scene.words = words / 100 * 100;
    return scene;
}

} // namespace ink::bench
