/*
 * Changes the given Project in place and leaves saving and signalling to the caller. Chapters and
 * part dividers share one list, so the code checks isPart() where a scene could end up in a
 * divider. Adding parts and cards and stepping items go through the manuscript's functions, while
 * moving a scene to a chapter and the removals work on the lists directly.
 */
#include "planning/scr_plan_ops.h"

#include "store/manuscript_ops.h"
#include "model/write_kit.h"

namespace ink::ScrPlanOps {

QString newPart(Project &project)
{
    Chapter divider;
    divider.kind = QStringLiteral("part");
    Chapter chapter = newChapter();
    chapter.scenes.append(WriteKit::blankScene());
    // True means this was the first part, which took the existing chapters. Otherwise the
    // divider's id is used below to find its number.
    if (placeNewPart(project, divider, chapter))
        return QStringLiteral("Your chapters are now in Part One. Add another part, or use "
                              "\u201CStart a new part here\u201D on a chapter, to divide the book.");
    return QStringLiteral("Added Part ") + WriteKit::numWord(project.partNumber(divider.id).value_or(1))
           + QStringLiteral(" with a new chapter");
}

bool move(Project &project, const QString &id, int by)
{
    // Only the sign of `by` counts: -3 moves one step up, and 0 counts as down.
    const int step = by < 0 ? -1 : 1;
    if (const auto at = project.locate(id)) {
        // A scene stranded in a divider may be reordered there but never
        // leaves it for a chapter.
        const Chapter &holder = project.chapters[at->chapter];
        // In a divider, scene 0 moved up gives -1 and is refused. In an ordinary chapter the same
        // step goes on to wMoveItem, which handles the crossing.
        const int target = at->scene + step;
        if (holder.isPart() && (target < 0 || target >= holder.scenes.size()))
            return false;
    }
    return wMoveItem(project, id, step, nullptr);
}

void moveScene(Project &project, const QString &id, const QString &toChapter,
               const std::optional<QString> &before)
{
    // Once taken out, the scene couldn't be found as its own neighbour and would land at the end.
    if (before && *before == id)
        return;
    const auto at = project.locate(id);
    if (!at)
        return;
    qsizetype target = -1;
    for (qsizetype i = 0; i < project.chapters.size(); ++i) {
        if (project.chapters[i].id == toChapter) {
            target = i;
            break;
        }
    }
    // The target is checked before the scene is taken out, so a refused move loses nothing.
    if (target < 0 || project.chapters[target].isPart())
        return;
    // Taken out before the place is searched, so positions are right within one chapter too:
    // moving A before C in A, B, C leaves B, C, finds C at 1 and gives B, A, C.
    const Scene moving = project.chapters[at->chapter].scenes.takeAt(at->scene);
    QList<Scene> &scenes = project.chapters[target].scenes;
    if (before) {
        for (qsizetype k = 0; k < scenes.size(); ++k) {
            if (scenes[k].id == *before) {
                scenes.insert(k, moving);
                return;
            }
        }
    }
    scenes.append(moving);
}

Chapter newChapter()
{
    return Chapter();
}

void removeEntry(Project &project, const QString &id)
{
    project.chapters.removeIf([&id](const Chapter &entry) { return entry.id == id; });
}

void setTitle(Project &project, const QString &id, const QString &title)
{
    for (Chapter &entry : project.chapters) {
        if (entry.id == id) {
            entry.title = title;
            return;
        }
    }
}

std::optional<QString> addSceneCard(Project &project, const QString &chapterId)
{
    const Scene scene = WriteKit::blankScene();
    // The new scene is simply dropped when the chapter doesn't take it.
    if (!addSceneToChapter(project, chapterId, scene))
        return std::nullopt;
    return scene.id;
}

bool deleteScene(Project &project, const QString &sceneId)
{
    const auto at = project.locate(sceneId);
    if (!at)
        return false;
    project.chapters[at->chapter].scenes.removeAt(at->scene);
    return true;
}

} // namespace ink::ScrPlanOps
