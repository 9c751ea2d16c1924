#pragma once

#include "model/w_format.h"

#include <QString>
#include <optional>

namespace ink {

// What the manuscript operations ask of the open scene editors: their unsaved
// keystrokes, the caret to split at, and where the keyboard goes next. The
// writing screen's controller answers once it is wired to the Store; until
// then there are no editors and every request is a no-op.
class SceneEditors
{
public:
    struct SplitPoint {
        QString sceneId;
        qint64 offset = 0;
    };

    virtual ~SceneEditors() = default;

    // Pushes the text of every open scene editor into the Store, now.
    virtual void flushAll() = 0;
    // The scene and caret of the editor that was active last.
    virtual std::optional<SplitPoint> splitPoint() const = 0;
    // Asks for the keyboard focus in the editor of a scene.
    virtual void focus(const QString &sceneId, WFocusAt at, bool scroll) = 0;
    // Asks for the title field of a scene, chapter or part.
    virtual void requestTitle(const QString &id, bool selectAll) = 0;
    virtual void requestScrollToTop() = 0;
};

} // namespace ink
