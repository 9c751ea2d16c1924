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
// it and as tall as its text (the page scrolls, not the editor). A text taller
// than `tallestText` is shown through an editor `tallest` high, whose view
// scrolls the text inside it to where the page says (`showTextFrom`): the
// rest of its height is hidden, a number the page scrolls through, as no
// widget can be taller than QWIDGETSIZE_MAX. It writes in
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

    // The tallest text an editor is as tall as: with the page around it, a
    // widget may still hold it.
    static constexpr int tallestText = QWIDGETSIZE_MAX - (1 << 16);
    // The height of an editor of a taller text: a page has room for a few.
    static constexpr int tallest = 1 << 22;
    // How much of the text's height the editor does not hold; 0 for a text
    // no taller than `tallestText`.
    int hiddenHeight() const { return m_hidden; }
    // The text from `y` down shows from the editor's top (0 up to the hidden height).
    void showTextFrom(int y);
    int shownFrom() const;

    // The identity of the look the text is drawn in: the writing font, the
    // text size, the look's id and its darkness, joined by "|".
    static QString styleKey(const Settings &settings, const Theme &theme);

signals:
    void hiddenHeightChanged();

protected:
    // The text view fills the editor. A layout would bound its height to
    // 524,287 pixels, less than the text of a long scene.
    void resizeEvent(QResizeEvent *event) override;
    // The wheel over a text the view scrolls in itself turns the page.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The look of the settings and the current look, then the scene's stored text.
    void update();
    // The look alone: the writing font and size, the colours, the placeholder.
    void restyle();
    void takeHeight(int height);
    void tellHidden();

    Store &m_store;
    QString m_sceneId;
    QString m_placeholder;
    std::unique_ptr<EditorHandle> m_handle;
    KRTextView *m_view;
    bool m_tall = false;
    int m_hidden = 0;
    // Where the page has the text show from: the view scrolls its text only at the page's word.
    int m_shownFrom = 0;
};

} // namespace ink
