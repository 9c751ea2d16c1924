#pragma once

#include "model/project.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// What the writing page shows: the whole book, one part, one chapter or one
// scene, resolved against a project.
struct WScope
{
    enum class Mode { Book, Part, Chapter, Scene };

    Mode mode = Mode::Book;
    QString target;        // "__book", or the id of a part divider, chapter or scene
    QList<Chapter> items;  // the chapters whose scenes the page shows, in book order
    std::optional<Scene> only;

    // The scenes shown, in page order.
    QList<Scene> scenes() const;
};

// The write focus "__book" names the whole novel.
inline const QString wBookTarget = QStringLiteral("__book");

// The write focus (target) and the current scene inside it.
struct WFocus
{
    QString target;
    std::optional<QString> sid;
};

std::optional<WScope> wScope(const Project &project, const std::optional<QString> &target);

// The nearest valid pair of target and current scene, so the page never
// points at something that is gone.
WFocus wFixedFocus(const Project &project, const std::optional<QString> &focusId,
                   const std::optional<QString> &sid);

// Index in the flat chapter list (part dividers counted) of the first entry with this id.
std::optional<int> wChapterIndex(const Project &project, const QString &id);

// The words of a write target: the book, a part (its whole block), a chapter
// or a scene; 0 for an id nothing has.
qint64 wWords(const Project &project, const QString &target);

// How the binder names an entry: "Part Two" with the divider's title as the
// second line, "3. The Storm", or "Chapter 3" for an untitled chapter.
struct WLabel
{
    QString label;
    std::optional<QString> secondary;
    bool operator==(const WLabel &) const = default;
};
WLabel wLabel(const Project &project, const Chapter &entry);

// Where a scene stands: "Part One › Chapter 2: Arrival › Untitled scene"; the
// novel's title for a scene that is not in it.
QString wCrumb(const Project &project, const std::optional<QString> &sceneId);

} // namespace ink
