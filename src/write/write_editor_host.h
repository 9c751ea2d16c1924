#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>

class QVBoxLayout;

namespace ink {

class SceneTextEditor;
class Store;
struct Scene;

// The manuscript page until the manuscript pages are built: the scenes of
// the scope, each under its title in its own editor, on one scrolling page.
// It follows the hub's scroll requests and focuses the selected scene.
class WriteEditorHost : public QScrollArea
{
    Q_OBJECT
public:
    WriteEditorHost(Store &store, const QList<Scene> &scenes, QWidget *parent = nullptr);

    SceneTextEditor *editor(const QString &sceneId) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scrollTo(const QString &sceneId);

    Store &m_store;
    QList<SceneTextEditor *> m_editors;
};

} // namespace ink
