/*
 * Changes the shape of a novel held as one flat list, where part dividers and chapters are entries
 * side by side and a part runs from its divider to the next one. Functions turn an id into an
 * index, then insert, remove or reorder at that index. An index holds only until the list changes,
 * so code that takes an item out before placing it looks its target up afterwards. The functions
 * edit the given project in place, except wDropChapters, which returns a changed copy of the list.
 */
#include "store/manuscript_ops.h"

#include "model/w_scope.h"

#include <algorithm>

namespace ink {

namespace {

// A scene's place: index of its entry in the flat chapter list, and in that entry's scenes.
struct SceneAt
{
    int chapter;
    int scene;
};

// The first match in reading order wins; the indices are stale once scenes or chapters are added
// or removed.
std::optional<SceneAt> findScene(const QList<Chapter> &chapters, const QString &id)
{
    for (int c = 0; c < chapters.size(); ++c)
        for (int s = 0; s < chapters[c].scenes.size(); ++s)
            if (chapters[c].scenes[s].id == id)
                return SceneAt{c, s};
    return std::nullopt;
}

// Matches dividers as well as chapters, so callers check isPart() where the difference matters.
std::optional<int> findEntry(const QList<Chapter> &chapters, const QString &id)
{
    for (int i = 0; i < chapters.size(); ++i)
        if (chapters[i].id == id)
            return i;
    return std::nullopt;
}

// One past the last entry of the block that starts at index i: the next part
// divider after it, or the end of the list.
int blockEnd(const QList<Chapter> &chapters, int i)
{
    // In [P1, A, B, P2] the block at 0 ends at 3, and the block at 3 ends at 4, the size of the
    // list.
    int end = i + 1;
    while (end < chapters.size() && !chapters[end].isPart())
        ++end;
    return end;
}

} // namespace

std::optional<int> curChapterIndex(const Project &project, const std::optional<QString> &sid,
                                   const std::optional<QString> &focus)
{
    // The chapter that really holds the scene (never a divider sharing its id).
    if (sid) {
        if (auto at = findScene(project.chapters, *sid))
            return at->chapter;
    }
    // Reached also when the current scene's id is no longer found. A focus that names a divider or
    // nothing falls through to the last chapter.
    if (focus) {
        if (auto i = wChapterIndex(project, *focus); i && !project.chapters[*i].isPart())
            return i;
    }
    // Skips dividers at the end of the list; with nothing but dividers there is no result.
    for (int i = int(project.chapters.size()) - 1; i >= 0; --i)
        if (!project.chapters[i].isPart())
            return i;
    return std::nullopt;
}

void placeNewScene(Project &project, const Scene &scene, const std::optional<QString> &sid,
                   const std::optional<QString> &focus)
{
    std::optional<int> i = curChapterIndex(project, sid, focus);
    if (!i) {
        // Appended at the end, so after existing dividers the new chapter belongs to the last
        // part.
        project.chapters.append(Chapter());
        i = int(project.chapters.size()) - 1;
    }
    QList<Scene> &scenes = project.chapters[*i].scenes;
    // Searching this one chapter is enough: when the current scene exists, curChapterIndex has
    // chosen the chapter that holds it. An id that is not found ends in the append below.
    if (sid) {
        for (int k = 0; k < scenes.size(); ++k) {
            if (scenes[k].id == *sid) {
                scenes.insert(k + 1, scene);
                return;
            }
        }
    }
    scenes.append(scene);
}

bool addSceneToChapter(Project &project, const QString &chapterId, const Scene &scene)
{
    std::optional<int> i = wChapterIndex(project, chapterId);
    if (!i || project.chapters[*i].isPart())
        return false;
    project.chapters[*i].scenes.append(scene);
    return true;
}

bool addSceneAfter(Project &project, const QString &sceneId, const Scene &scene)
{
    std::optional<SceneAt> at = findScene(project.chapters, sceneId);
    if (!at)
        return false;
    project.chapters[at->chapter].scenes.insert(at->scene + 1, scene);
    return true;
}

int newChapterPosition(const Project &project, std::optional<int> afterIndex,
                       const std::optional<QString> &sid, const std::optional<QString> &focus)
{
    // Not checked against the list's size; insertChapterAt brings the position into range.
    if (afterIndex)
        return *afterIndex + 1;
    if (std::optional<int> i = curChapterIndex(project, sid, focus))
        return *i + 1;
    return int(project.chapters.size());
}

void insertChapterAt(Project &project, int position, const Chapter &chapter)
{
    // In a list of 4 entries, position 10 becomes 4, the end, and a negative one becomes 0.
    project.chapters.insert(std::clamp(position, 0, int(project.chapters.size())), chapter);
}

std::optional<int> addChapterAnchor(const Project &project, const QString &id)
{
    std::optional<int> i = wChapterIndex(project, id);
    if (!i)
        return std::nullopt;
    if (project.chapters[*i].isPart())
        return blockEnd(project.chapters, *i) - 1;
    return i;
}

bool placeNewPart(Project &project, const Chapter &divider, const Chapter &chapter)
{
    // The given chapter is not used in this case, since the existing chapters fill the new part;
    // the result tells the caller which case applied.
    if (project.parts().isEmpty() && !project.chapters.isEmpty()) {
        project.chapters.prepend(divider);
        return true;
    }
    project.chapters.append(divider);
    project.chapters.append(chapter);
    return false;
}

Deletion deleteItem(Project &project, const QString &id)
{
    Deletion out;
    // Scenes are looked up first, so an id shared by a scene and an entry removes the scene.
    if (std::optional<SceneAt> at = findScene(project.chapters, id)) {
        Chapter &chapter = project.chapters[at->chapter];
        out.kind = Deletion::Kind::Scene;
        // Read before removeAt, after which this index means another scene or none.
        out.words = chapter.scenes[at->scene].words;
        out.chapterId = chapter.id;
        chapter.scenes.removeAt(at->scene);
        return out;
    }
    if (std::optional<int> i = wChapterIndex(project, id)) {
        const Chapter &entry = project.chapters[*i];
        if (entry.isPart()) {
            // Only the divider goes and the word count stays 0. Its chapters then follow the
            // previous part, or stand before all parts when there is none.
            out.kind = Deletion::Kind::Part;
        } else {
            out.kind = Deletion::Kind::Chapter;
            for (const Scene &s : entry.scenes)
                out.words += s.words;
        }
        project.chapters.removeAt(*i);
    }
    return out;
}

std::optional<QString> duplicateScene(Project &project, const QString &id)
{
    std::optional<SceneAt> at = findScene(project.chapters, id);
    if (!at)
        return std::nullopt;
    QList<Scene> &scenes = project.chapters[at->chapter].scenes;
    // A copy by value, so the new id and title leave the original alone and the insert below
    // cannot disturb it.
    Scene copy = scenes[at->scene];
    copy.id = uid();
    copy.title = (copy.title.isEmpty() ? QStringLiteral("Untitled scene") : copy.title)
                 + QStringLiteral(" (copy)");
    scenes.insert(at->scene + 1, copy);
    return copy.id;
}

// A negative step moves toward the start of the list, a positive one toward the end. A scene moves
// alone, a chapter trades places with its neighbour, and a part moves with its chapters.
bool wMoveItem(Project &project, const QString &id, int step, std::optional<QString> *expand)
{
    QList<Chapter> &list = project.chapters;
    const int count = int(list.size());
    if (std::optional<SceneAt> at = findScene(list, id)) {
        QList<Scene> &scenes = list[at->chapter].scenes;
        const int t = at->scene + step;
        if (t >= 0 && t < scenes.size()) {
            scenes.swapItemsAt(at->scene, t);
            return true;
        }
        // The scene is at the edge of its chapter, so the next chapter that way is sought past any
        // dividers. In [A, P, B], the last scene of A moving down skips P at 1 and lands in B at
        // 2.
        int k = at->chapter + step;
        while (k >= 0 && k < count && list[k].isPart())
            k += step;
        if (k < 0 || k >= count)
            return false;
        Scene moving = scenes.takeAt(at->scene);
        // Going up it becomes the last scene of that chapter and going down the first, so it stays
        // next to where it was in reading order.
        if (step < 0)
            list[k].scenes.append(moving);
        else
            list[k].scenes.prepend(moving);
        if (expand)
            *expand = list[k].id;
        return true;
    }
    std::optional<int> found = findEntry(list, id);
    if (!found)
        return false;
    const int i = *found;
    if (!list[i].isPart()) {
        const int j = i + step;
        if (j < 0 || j >= count)
            return false;
        // The neighbour may be a divider, which carries the chapter into another part: in [P1, A,
        // P2, B], moving A down gives [P1, P2, A, B].
        list.swapItemsAt(i, j);
        return true;
    }
    const int end = blockEnd(list, i);
    if (step < 0) {
        int k = i - 1;
        while (k >= 0 && !list[k].isPart())
            --k;
        // Without an earlier divider this is the first part, and it does not move above chapters
        // that stand before it.
        if (k < 0)
            return false;
        // Copied before the removal. As k lies before i, it stays valid: in [P1, A, P2, B, C],
        // moving P2 up takes 2 to 4 and inserts them from 0, giving [P2, B, C, P1, A].
        const QList<Chapter> block = list.mid(i, end - i);
        list.remove(i, end - i);
        for (int n = 0; n < block.size(); ++n)
            list.insert(k + n, block[n]);
        return true;
    }
    if (end >= count)
        return false;
    // The two neighbouring blocks trade places. In [P1, A, P2, B, C], moving P1 down has end 2 and
    // nextEnd 5, so entries 2 to 4 come before 0 and 1. The list is replaced only once all slices
    // are taken.
    const int nextEnd = blockEnd(list, end);
    QList<Chapter> reordered = list.mid(0, i);
    reordered += list.mid(end, nextEnd - end);
    reordered += list.mid(i, end - i);
    reordered += list.mid(nextEnd);
    list = reordered;
    return true;
}

std::optional<QList<Chapter>> wDropChapters(const Project &project, const QString &dragged,
                                            const QString &target, WDrop position,
                                            std::optional<QString> *expand)
{
    if (dragged == target)
        return std::nullopt;
    // Work on a copy means that a refusal after the scene has been taken out loses nothing.
    QList<Chapter> list = project.chapters;
    if (std::optional<SceneAt> from = findScene(list, dragged)) {
        const Scene moving = list[from->chapter].scenes.takeAt(from->scene);
        // Looked up after the removal, which may have shifted it. With scenes [a, b, c], dropping
        // a below c leaves [b, c], finds c at 1 and inserts at 2, giving [b, c, a]. Into counts as
        // Above here.
        if (std::optional<SceneAt> to = findScene(list, target)) {
            const int at = to->scene + (position == WDrop::Below ? 1 : 0);
            list[to->chapter].scenes.insert(at, moving);
            return list;
        }
        std::optional<int> k = findEntry(list, target);
        if (!k || list[*k].isPart())
            return std::nullopt;
        // On a chapter row the scene goes last, whatever the position.
        list[*k].scenes.append(moving);
        if (expand)
            *expand = list[*k].id;
        return list;
    }
    std::optional<int> from = findEntry(list, dragged);
    // A divider cannot be dragged but can be a target: a chapter dropped below it becomes the
    // first of that part, and one dropped above it ends up before the part. A scene is no target
    // for a chapter.
    if (!from || list[*from].isPart() || !findEntry(list, target))
        return std::nullopt;
    const Chapter moving = list.takeAt(*from);
    // The index is looked up again because taking out an earlier chapter moves the target one
    // place up.
    std::optional<int> k = findEntry(list, target);
    if (!k)
        return std::nullopt;
    list.insert(*k + (position == WDrop::Below ? 1 : 0), moving);
    return list;
}

} // namespace ink
