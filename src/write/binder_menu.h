#pragma once

#include "write/binder_rows.h"

#include <QList>
#include <QString>

namespace ink {

// One entry of a binder row's actions menu, or a divider. Every entry is
// offered whatever the row's place: at an edge the Store's operation says why
// nothing changed.
struct BinderMenuItem
{
    enum class Action {
        divider,
        rename,
        addChapterAfter,
        addSceneToChapter,
        addSceneAfter,
        insertPartBefore,
        moveUp,
        moveDown,
        duplicate,
        merge,
        openCard,
        removePart,    // at once, keeping the part's chapters
        deleteChapter, // asks first unless the chapter is empty
        deleteScene,   // always asks first
    };

    Action action = Action::divider;
    QString text;
    bool destructive = false;

    bool operator==(const BinderMenuItem &) const = default;
};

// The menu of a row; empty for the book row.
QList<BinderMenuItem> binderMenuItems(BinderRow::Kind kind);

} // namespace ink
