#pragma once

#include "model/chapter.h"
#include "model/compile_options.h"
#include "model/idea.h"
#include "model/json_value.h"
#include "model/map_point.h"
#include "model/relation.h"
#include "model/scene.h"
#include "model/story_character.h"
#include "model/text_helpers.h"
#include "platform/clock.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace ink {

// One novel. Its structure is one flat list of chapters in which part dividers
// stand between ordinary chapters (see Chapter).
struct Project {
    QString id = uid();
    QString title = QStringLiteral("Untitled");
    QString author;
    QString genre;
    QString logline;
    QString synopsis;
    qint64 target = 80000;           // words
    QString deadline;                // a day key, or empty for none
    QList<Idea> ideas;
    QList<StoryCharacter> characters;
    QList<Chapter> chapters;         // parts and chapters in book order
    QMap<QString, qint64> log;       // day key -> words written that day
    CompileOptions compile;
    qint64 created = Clock::nowMs(); // ms since 1970
    qint64 updated = Clock::nowMs();
    QList<Relation> relations;
    QMap<QString, MapPoint> mapPos;  // character id -> place on the relationship map
    std::optional<bool> example;     // true marks the example novel
    std::optional<QString> cover;    // uploaded cover image as a data URL
    std::optional<QString> coverMode;
    std::optional<JSONValue> coverDesign; // the cover designer's design, carried whole
    std::optional<QString> uuid;     // book identifier of exported e-books
    JSONValue::Object extra;

    static std::optional<Project> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    // Two projects are one when id and update time agree, whatever else differs.
    bool operator==(const Project &other) const { return id == other.id && updated == other.updated; }

    // Queries. Ids compare as exact texts and the first match wins.
    QList<Scene> allScenes() const;
    std::optional<Chapter> chapterOf(const QString &sceneId) const;
    std::optional<Chapter> partOf(const QString &chapterId) const;
    std::optional<int> partNumber(const QString &partId) const;
    std::optional<int> chapterNumber(const QString &chapterId) const;
    std::optional<Scene> scene(const std::optional<QString> &sceneId) const;
    qint64 totalWords() const; // sum of the stored counts
    struct Location {
        int chapter; // index into chapters (part dividers count)
        int scene;   // index into that entry's scenes
        bool operator==(const Location &) const = default;
    };
    std::optional<Location> locate(const QString &sceneId) const;
    QList<Chapter> partBlock(const QString &id) const;
    QList<Chapter> parts() const;
    QList<Chapter> chaptersOnly() const;
    std::optional<StoryCharacter> character(const std::optional<QString> &characterId) const;
    int streak() const; // consecutive days with words, today not yet counting against it
};

size_t qHash(const Project &project, size_t seed = 0);

} // namespace ink
