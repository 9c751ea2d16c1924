#pragma once

#include "model/project.h"

#include <QString>
#include <optional>

namespace ink {

// The ideas notebook's edits of a novel, each the body of one Store::edit.
// An idea is found by its id; an id that matches nothing changes nothing.
namespace IdeaOps {

// The capture box's text as it is saved: trimmed at both ends, line breaks
// inside kept; none when nothing is left.
std::optional<QString> captured(const QString &draft);
void add(Project &project, const QString &text);
void setText(Project &project, const QString &ideaId, const QString &text);
// Absent and false become true, true becomes false.
void togglePin(Project &project, const QString &ideaId);
void remove(Project &project, const QString &ideaId);

// The scene card's title: the tag-free text up to its first ".", "!", "?"
// or line feed, at most 60 user-perceived characters.
QString sceneTitle(const QString &cleanText);
// Appends the idea as an "idea" scene to the last chapter, adding an
// untitled chapter when there is none; the chapter's number among chapters.
int toScene(Project &project, const QString &ideaText);
// "Added a scene card to Chapter N in Plan".
QString toSceneToast(int chapterNumber);

} // namespace IdeaOps

} // namespace ink
