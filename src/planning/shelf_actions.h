#pragma once

#include "model/project.h"

#include <QList>
#include <QString>

namespace ink {

class Store;

// What the library shelf and its new-novel sheet do to the library, through
// the Store. None of it changes a novel's manuscript.
namespace ShelfActions {

// The novels most recently changed first; equal times keep their stored order.
QList<Project> order(const QList<Project> &projects);

// Renames a novel: the text trimmed, "Untitled" when nothing is left. A novel
// that is no longer in the library is left alone.
void rename(Store &store, const QString &projectId, const QString &text);

// Puts a copy of the novel first on the shelf, with an identifier of its own,
// not marked as the example and without the source's book identifier, and
// says so in a toast. The current novel and the page stay as they are.
Project duplicate(Store &store, const Project &source);

// Deletes a novel after the whole library was kept in Backups, and says so
// in a toast. False, with a toast saying why, when no copy could be kept and
// nothing was deleted.
bool remove(Store &store, const Project &project);

// The new-novel sheet's "Create novel": makes the novel from a template with
// the title and author trimmed, clears the previous selections, adds it first,
// opens it on its desk and says so in a toast.
Project create(Store &store, const QString &title, const QString &templateId, const QString &author);

} // namespace ShelfActions

} // namespace ink
