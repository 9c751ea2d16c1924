/*
 * Builds a big library as a JSON value, with the same prose and picture bytes on each call. One
 * generator with a fixed seed passes by reference through the text of a novel's scenes, then its
 * portraits, then on to the next novel, so adding, dropping or reordering a draw changes
 * everything drawn after it. Each novel is filled in as a Project and turned to JSON before it
 * joins the array.
 */
#pragma once

// The large library the benchmarks share: ten novels of 500 scenes of prose,
// two portraits each, a month of day log.

#include "model/json_value.h"
#include "model/project.h"

#include <QRandomGenerator>

namespace ink::bench {

inline QString prose(QRandomGenerator &random, int words)
{
    // The escaped entries are UTF-8 bytes, hence fromUtf8 below; read as Latin-1, each would break
    // into several wrong characters.
    static const char *const vocabulary[] = {
        "the", "harbor", "lay", "still", "and", "Maren", "climbed", "stair", "lamp", "of", "a", "wind",
        "sea", "\xE2\x80\x9Cnever\xE2\x80\x9D", "caf\xC3\xA9", "ship\xE2\x80\x99s", "bell", "\xE2\x80\x94",
        "rang", "out", "past", "skerries", "fog", "light", "she", "said", "quietly", "into", "dark"};
    constexpr int vocabularySize = sizeof vocabulary / sizeof *vocabulary;
    QString text;
    text.reserve(words * 6);
    for (int i = 0; i < words; ++i) {
        // No separator goes before the first word. With 400 words, breaks fall at i = 90, 180, 270
        // and 360, giving five paragraphs.
        if (i > 0)
            text += (i % 90 == 0) ? QStringLiteral("\n\n") : QStringLiteral(" ");
        text += QString::fromUtf8(vocabulary[random.bounded(vocabularySize)]);
    }
    return text;
}

inline QString photo(QRandomGenerator &random, int bytes)
{
    // Left uninitialized because the loop overwrites each byte. The noise is no decodable picture,
    // whatever the prefix says.
    QByteArray jpeg(bytes, Qt::Uninitialized);
    for (char &c : jpeg)
        c = char(random.generate());
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

inline JSONValue largeLibrary()
{
    QRandomGenerator random(42);
    JSONValue::Array projects;
    // Runs on across novels, so names don't repeat: the novel with n = 3 gets Character 6 and
    // Character 7.
    int photos = 0;
    for (int n = 0; n < 10; ++n) {
        Project p;
        p.title = QStringLiteral("Novel %1").arg(n);
        for (int c = 0; c < 25; ++c) {
            Chapter chapter;
            chapter.title = QStringLiteral("Chapter %1").arg(c + 1);
            for (int s = 0; s < 20; ++s) {
                Scene scene;
                scene.title = QStringLiteral("Scene %1").arg(s + 1);
                scene.text = prose(random, 400);
                scene.words = wordCount(scene.text);
                scene.status = QStringLiteral("drafted");
                chapter.scenes.append(scene);
            }
            p.chapters.append(chapter);
        }
        for (int k = 0; k < 2; ++k) {
            StoryCharacter character;
            character.name = QStringLiteral("Character %1").arg(photos);
            character.photo = photo(random, 225 * 1024); // about 300 KB as base64
            p.characters.append(character);
            ++photos;
        }
        for (int d = 1; d <= 28; ++d)
            p.log.insert(QStringLiteral("2025-02-%1").arg(d, 2, 10, QLatin1Char('0')), 700 + d);
        projects.append(p.toJSON());
    }
    JSONValue::Object library{{"version", 1}, {"savedAt", 1741300000000.0}, {"projects", projects}};
    return JSONValue(library);
}

} // namespace ink::bench
