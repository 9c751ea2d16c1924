#pragma once

#include "model/project.h"

#include <QString>
#include <optional>

namespace ink {

// The plan board's edits of a novel's flat chapter list, each the body of one
// Store::edit. They share the manuscript's rules (store/manuscript_ops.h);
// none of them ever puts a scene into a part divider.
namespace ScrPlanOps {

// Adds a part: the first part takes every existing chapter, a later one comes
// with a new chapter holding one card. Returns the toast that says so.
QString newPart(Project &project);

// Moves a scene, chapter or part one step up (by < 0) or down; false when
// nothing moved. A scene at its chapter's edge crosses to the neighbouring
// chapter, skipping dividers.
bool move(Project &project, const QString &id, int by);

// Moves a scene into a chapter, just before `before` when that scene is
// there, else to the end. A divider or an unknown chapter leaves it in place.
void moveScene(Project &project, const QString &id, const QString &toChapter,
               const std::optional<QString> &before = std::nullopt);

// A new, untitled chapter without scenes.
Chapter newChapter();
// Removes every entry with the id: a chapter with its scenes, a divider
// leaving its chapters to the part before it.
void removeEntry(Project &project, const QString &id);
// Titles the first entry with the id; nothing when there is none.
void setTitle(Project &project, const QString &id, const QString &title);
// Appends a new "idea" card to the chapter; its id, or none when the id names
// no chapter (a divider takes no scenes).
std::optional<QString> addSceneCard(Project &project, const QString &chapterId);
// Removes the scene wherever it is; false when no chapter holds it.
bool deleteScene(Project &project, const QString &sceneId);

} // namespace ScrPlanOps

} // namespace ink
