#pragma once

#include "model/project.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// Where a dragged binder row lands relative to the row under it.
enum class WDrop { Above, Below, Into };

// The changes of a novel's shape behind the Store's write operations, as pure
// functions of a project value, so every rule can be tested without a Store.
// None of them ever puts a scene into a part divider.

// The chapter that new scenes and chapters are placed after: the chapter of
// the current scene, else the focused chapter, else the last chapter.
std::optional<int> curChapterIndex(const Project &project, const std::optional<QString> &sid,
                                   const std::optional<QString> &focus);

// Puts a new scene right after the current one, or at the end of the chapter
// that curChapterIndex names; a novel without chapters gets one.
void placeNewScene(Project &project, const Scene &scene, const std::optional<QString> &sid,
                   const std::optional<QString> &focus);

// Appends to the chapter with this id; false (nothing added) for a part divider or unknown id.
bool addSceneToChapter(Project &project, const QString &chapterId, const Scene &scene);

// Inserts right after the scene with this id, in its chapter; false when there is none.
bool addSceneAfter(Project &project, const QString &sceneId, const Scene &scene);

// Where writeNewChapter inserts: after afterIndex when given, else after the
// current chapter, else at the end.
int newChapterPosition(const Project &project, std::optional<int> afterIndex,
                       const std::optional<QString> &sid, const std::optional<QString> &focus);

// Inserts at the position, or at the end when the position lies beyond it.
void insertChapterAt(Project &project, int position, const Chapter &chapter);

// The index a chapter added "after" this entry goes after: the entry itself
// for a chapter, the last chapter of the part (or the divider) for a part.
std::optional<int> addChapterAnchor(const Project &project, const QString &id);

// A new part: when the novel has entries but no part yet, the divider goes
// first and takes every chapter (true); otherwise the divider and the new
// chapter are appended (false).
bool placeNewPart(Project &project, const Chapter &divider, const Chapter &chapter);

// What writeDelete removed.
struct Deletion
{
    enum class Kind { Nothing, Scene, Chapter, Part };
    Kind kind = Kind::Nothing;
    qint64 words = 0;   // the stored words that went with it
    QString chapterId;  // for a scene, the chapter that held it
};

// Removes the scene, chapter (with its scenes) or part divider (keeping its chapters).
Deletion deleteItem(Project &project, const QString &id);

// Inserts a copy titled "… (copy)" with a fresh id right after the scene;
// the copy's id, or nothing when no scene has this id.
std::optional<QString> duplicateScene(Project &project, const QString &id);

// One step of a move; false when nothing can move that way. A scene that
// crosses into another chapter names that chapter in expand.
bool wMoveItem(Project &project, const QString &id, int step, std::optional<QString> *expand);

// The chapter list after a drop, or nothing when the drop is refused. A scene
// dropped onto a chapter row names that chapter in expand.
std::optional<QList<Chapter>> wDropChapters(const Project &project, const QString &dragged,
                                            const QString &target, WDrop position,
                                            std::optional<QString> *expand);

} // namespace ink
