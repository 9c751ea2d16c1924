// The read-only queries of Project over its flat list of parts and chapters.

#include "model/project.h"

#include "model/day_key.h"

namespace ink {

// Scenes come out in book order as copies, so changing the result leaves the project as it was.
QList<Scene> Project::allScenes() const
{
    QList<Scene> result;
    for (const Chapter &c : chapters)
        result.append(c.scenes);
    return result;
}

std::optional<Chapter> Project::chapterOf(const QString &sceneId) const
{
    for (const Chapter &c : chapters) {
        for (const Scene &s : c.scenes) {
            if (s.id == sceneId)
                return c;
        }
    }
    return std::nullopt;
}

std::optional<Chapter> Project::partOf(const QString &chapterId) const
{
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        if (chapters[i].id != chapterId)
            continue;
        // A divider belongs to no part, not even to the one before it.
        if (chapters[i].isPart())
            return std::nullopt;
        // The nearest divider before the chapter wins. In the list part A, chapter 1, part B,
        // chapter 2, the last entry has index 3 and meets B at index 2. A chapter ahead of the
        // first divider finds none and gets nothing.
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (chapters[j].isPart())
                return chapters[j];
        }
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// Positions count from 1 within the list given. Callers pass a filtered list, so parts and
// chapters are numbered apart and chapter numbers run on across parts: in part A, chapter 1, part
// B, chapter 2, the last entry is number 2, not 4.
std::optional<int> positionOf(const QList<Chapter> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return int(i + 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> Project::partNumber(const QString &partId) const
{
    return positionOf(parts(), partId);
}

std::optional<int> Project::chapterNumber(const QString &chapterId) const
{
    // Dividers are filtered out first, so the id of a part gives nothing here.
    return positionOf(chaptersOnly(), chapterId);
}

std::optional<Scene> Project::scene(const std::optional<QString> &sceneId) const
{
    if (!sceneId)
        return std::nullopt;
    for (const Chapter &c : chapters) {
        for (const Scene &s : c.scenes) {
            if (s.id == *sceneId)
                return s;
        }
    }
    return std::nullopt;
}

qint64 Project::totalWords() const
{
    qint64 total = 0;
    for (const Chapter &c : chapters) {
        for (const Scene &s : c.scenes)
            total += s.words;
    }
    return total;
}

std::optional<Project::Location> Project::locate(const QString &sceneId) const
{
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const QList<Scene> &scenes = chapters[i].scenes;
        for (qsizetype j = 0; j < scenes.size(); ++j) {
            // The indices hold only until chapters or the entry's scenes are reordered, added to
            // or cut.
            if (scenes[j].id == sceneId)
                return Location{int(i), int(j)};
        }
    }
    return std::nullopt;
}

QList<Chapter> Project::partBlock(const QString &id) const
{
    QList<Chapter> block;
    qsizetype i = 0;
    while (i < chapters.size() && chapters[i].id != id)
        ++i;
    if (i == chapters.size())
        return block;
    // The entry found is taken whatever its kind, so an ordinary chapter's id gives that chapter
    // and those after it up to the next divider.
    block.append(chapters[i]);
    // Steps past the entry just added before testing for a divider; otherwise a part would end its
    // own block at once.
    for (++i; i < chapters.size() && !chapters[i].isPart(); ++i)
        block.append(chapters[i]);
    return block;
}

QList<Chapter> Project::parts() const
{
    QList<Chapter> result;
    for (const Chapter &c : chapters) {
        if (c.isPart())
            result.append(c);
    }
    return result;
}

QList<Chapter> Project::chaptersOnly() const
{
    QList<Chapter> result;
    for (const Chapter &c : chapters) {
        if (!c.isPart())
            result.append(c);
    }
    return result;
}

std::optional<StoryCharacter> Project::character(const std::optional<QString> &characterId) const
{
    if (!characterId)
        return std::nullopt;
    for (const StoryCharacter &c : characters) {
        if (c.id == *characterId)
            return c;
    }
    return std::nullopt;
}

int Project::streak() const
{
    if (log.isEmpty())
        return 0;
    QDate day = Clock::now().date();
    // Nothing written yet today does not break the streak.
    if (log.value(DayKey::key(day), 0) < 1)
        day = day.addDays(-1);
    int count = 0;
    // A day missing from the log reads as 0 and ends the walk. With 0 words today, 300 yesterday,
    // 50 the day before and nothing earlier, counting starts at yesterday and gives 2.
    while (log.value(DayKey::key(day), 0) >= 1) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

} // namespace ink
