#pragma once

#include "theme/tall_column.h"

#include <QPointer>

namespace ink {

class SceneTextEditor;
class SceneTitleRow;
class Store;
struct Scene;

// One scene on the manuscript page: its title, then its editor. The editor is
// made only when the page asks for it (as the scene comes near the visible
// area); until then a blank of about the text's height under the title keeps
// the scroll length steady. An editor the page has left far behind moves on
// to a scene that comes near: a new one costs twice what loading a scene into
// it does.
// The text of a long scene is taller than Qt's layouts can place: the block
// is a column of its own.
class SceneBlock : public TallColumn
{
    Q_OBJECT
public:
    SceneBlock(Store &store, const Scene &scene, bool single, qreal textWidth, QWidget *parent = nullptr);

    const QString &sceneId() const { return sceneId_; }
    SceneTitleRow *titleRow() const { return title_; }
    SceneTextEditor *editor() const { return editor_; }
    // Makes the editor, once, or takes `spare`, one another scene gave up.
    void ensureEditor(SceneTextEditor *spare = nullptr);
    // The editor, for another scene, where nothing of the writer's is in it
    // (EditorHandle::isSpare) and it hides none of its text, a blank of its
    // height left in its place; else none.
    SceneTextEditor *giveUpEditor();

    void refresh(const Scene &scene, bool first, bool current);
    void setCurrent(bool current);

    static QString placeholderFor(const Scene &scene);

private:
    // The room under the title while the block has no editor: a margin of
    // the column's, not a widget, so that an editor coming or going shows or
    // hides that editor alone.
    void holdBlank(int height);

    Store &store_;
    QString sceneId_;
    QString placeholder_;
    SceneTitleRow *title_;
    QPointer<SceneTextEditor> editor_;
};

} // namespace ink
