/*
 * Resolves a target, which is the book marker or the id of a part, chapter or scene, into the
 * entries and scenes it covers, and derives the focus, word counts and captions from the project.
 * Parts and chapters share the list `project.chapters`, hence the isPart() tests. wFixedFocus
 * builds on wScope to settle on a usable target and scene when the saved ids no longer resolve.
 */
#include "model/w_scope.h"

#include "model/write_kit.h"

#include <QStringList>

namespace ink {

QList<Scene> WScope::scenes() const
{
    // A scene scope also holds its whole chapter in `items`, so without this test the scene's
    // siblings would be returned too.
    if (only)
        return {*only};
    QList<Scene> out;
    for (const Chapter &c : items)
        out += c.scenes;
    return out;
}

// The index counts parts as well as chapters, so it is a position in the list and not the
// chapter's number.
std::optional<int> wChapterIndex(const Project &project, const QString &id)
{
    for (int i = 0; i < project.chapters.size(); ++i)
        if (project.chapters[i].id == id)
            return i;
    return std::nullopt;
}

std::optional<WScope> wScope(const Project &project, const std::optional<QString> &target)
{
    if (!target)
        return std::nullopt;
    if (*target == wBookTarget)
        return WScope{WScope::Mode::Book, *target, project.chapters, std::nullopt};
    if (auto i = wChapterIndex(project, *target)) {
        const Chapter &entry = project.chapters[*i];
        if (entry.isPart())
            return WScope{WScope::Mode::Part, *target, project.partBlock(*target), std::nullopt};
        return WScope{WScope::Mode::Chapter, *target, {entry}, std::nullopt};
    }
    auto scene = project.scene(*target);
    if (!scene)
        return std::nullopt;
    // A scene scope needs its chapter for `items`; a scene that no chapter holds gives no scope.
    auto chapter = project.chapterOf(*target);
    if (!chapter)
        return std::nullopt;
    return WScope{WScope::Mode::Scene, *target, {*chapter}, scene};
}

// A focusId that resolves is kept as the target. Otherwise the target is the chapter holding
// `sid`, then the chapter of the project's first scene, then the first chapter, and last the whole
// book. The second part of the result is the scene to show within that target, or nothing when it
// has no scenes.
WFocus wFixedFocus(const Project &project, const std::optional<QString> &focusId,
                   const std::optional<QString> &sid)
{
    std::optional<WScope> scope = wScope(project, focusId);
    QString target;
    if (scope) {
        target = *focusId;
    } else {
        std::optional<Chapter> holder;
        if (sid)
            holder = project.chapterOf(*sid);
        // Trying the first scene before the first chapter passes over an empty opening chapter
        // when a later one has scenes.
        if (!holder) {
            const QList<Scene> all = project.allScenes();
            if (!all.isEmpty())
                holder = project.chapterOf(all.first().id);
        }
        if (holder) {
            target = holder->id;
        } else {
            const QList<Chapter> chapters = project.chaptersOnly();
            target = chapters.isEmpty() ? wBookTarget : chapters.first().id;
        }
        // The target has just been replaced, so the scope is resolved again to match it.
        scope = wScope(project, target);
    }
    const QList<Scene> shown = scope ? scope->scenes() : QList<Scene>();
    if (shown.isEmpty())
        return {target, std::nullopt};
    // `sid` counts only inside the target: with the focus on one chapter and `sid` in another, the
    // focus stays and its own first scene is chosen.
    if (sid) {
        for (const Scene &s : shown)
            if (s.id == *sid)
                return {target, sid};
    }
    return {target, shown.first().id};
}

qint64 wWords(const Project &project, const QString &target)
{
    if (target == wBookTarget)
        return project.totalWords();
    // Adds up the counts stored with the scenes; no text is read again.
    const auto sum = [](const QList<Chapter> &entries) {
        qint64 words = 0;
        for (const Chapter &c : entries)
            for (const Scene &s : c.scenes)
                words += s.words;
        return words;
    };
    if (auto i = wChapterIndex(project, target)) {
        const Chapter &entry = project.chapters[*i];
        return entry.isPart() ? sum(project.partBlock(target)) : sum({entry});
    }
    const auto scene = project.scene(target);
    // A target that matches nothing counts as 0 words.
    return scene ? scene->words : 0;
}

WLabel wLabel(const Project &project, const Chapter &entry)
{
    if (entry.isPart()) {
        // A part's title goes in the second field, apart from its number, whereas a chapter's is
        // joined to it: chapter 3 reads "3. Storm", or "Chapter 3" when untitled.
        const QString label = QStringLiteral("Part ") + WriteKit::numWord(project.partNumber(entry.id).value_or(0));
        return {label, entry.title.isEmpty() ? std::nullopt : std::optional<QString>(entry.title)};
    }
    const int n = project.chapterNumber(entry.id).value_or(0);
    if (entry.title.isEmpty())
        return {QStringLiteral("Chapter %1").arg(n), std::nullopt};
    return {QString::number(n) + QStringLiteral(". ") + entry.title, std::nullopt};
}

QString wCrumb(const Project &project, const std::optional<QString> &sceneId)
{
    const auto scene = project.scene(sceneId);
    // Without a scene, or without a chapter holding it, the crumb is the project's title alone.
    const auto chapter = scene ? project.chapterOf(scene->id) : std::nullopt;
    if (!chapter)
        return project.title;
    QStringList parts;
    if (const auto part = project.partOf(chapter->id))
        parts << QStringLiteral("Part ") + WriteKit::numWord(project.partNumber(part->id).value_or(0));
    QString chapterText = QStringLiteral("Chapter %1").arg(project.chapterNumber(chapter->id).value_or(0));
    if (!chapter->title.isEmpty())
        chapterText += QStringLiteral(": ") + chapter->title;
    parts << chapterText;
    parts << (scene->title.isEmpty() ? QStringLiteral("Untitled scene") : scene->title);
    // Outside a part, an untitled scene in chapter 3 gives "Chapter 3: Storm › Untitled scene".
    return parts.join(QStringLiteral(" \u203A "));
}

} // namespace ink
