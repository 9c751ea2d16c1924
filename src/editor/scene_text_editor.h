#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace ink {

class EditorHandle;
class KRTextView;
class Store;
struct Settings;
struct Theme;

// One scene's rich-text editor as a page shows it: as wide as the page gives
// it and as tall as its text (the page scrolls, not the editor). It writes in
// the settings' writing font and size and the current look's colours,
// restyles itself when they change, loads the scene when its stored text
// changed while the editor held no unsaved typing, and saves its typing to
// the Store 0.35 s after the last change and when it goes away.
class SceneTextEditor : public QWidget
{
    Q_OBJECT
public:
    SceneTextEditor(Store &store, const QString &sceneId, const QString &placeholder, QWidget *parent = nullptr);
    ~SceneTextEditor() override;

    const QString &sceneId() const { return m_sceneId; }
    EditorHandle &handle() const { return *m_handle; }
    KRTextView *textView() const { return m_view; }
    void setPlaceholder(const QString &placeholder);
    // Shows another scene, as an editor made for it would (see EditorHandle::showScene).
    void showScene(const QString &sceneId, const QString &placeholder);

    // The identity of the look the text is drawn in: the writing font, the
    // text size, the look's id and its darkness, joined by "|".
    static QString styleKey(const Settings &settings, const Theme &theme);

protected:
    // The text view fills the editor. A layout would bound its height to
    // 524,287 pixels, less than the text of a long scene.
    void resizeEvent(QResizeEvent *event) override;

private:
    void update();

    Store &m_store;
    QString m_sceneId;
    QString m_placeholder;
    std::unique_ptr<EditorHandle> m_handle;
    KRTextView *m_view;
};

} // namespace ink
