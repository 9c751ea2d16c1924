#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <tuple>
#include <QWidget>
#include <optional>

#include "write/write_layout.h"

class QLabel;

namespace ink {

class Store;
class WriteSurface;

// The writing page: nothing but "Open a novel from the Library first."
// without a current novel; otherwise the binder, the page surface and the
// inspector laid out by the width (docked, floating or as panels over a narrow
// window). On appearing it binds the writing controller to the Store, repairs
// the write focus, puts the caret back and, once per launch, lets a hungry
// companion ask for words; on going away it pushes every editor and ends
// focus mode. A page kept while the writer is elsewhere does both on hiding
// and showing again. The window's deactivation and the application's quitting save
// through the shell, which pushes the editors and writes the library; Escape
// out of focus mode is the main window's.
class WriteView : public QWidget
{
    Q_OBJECT
public:
    explicit WriteView(Store &store, QWidget *parent = nullptr);
    ~WriteView() override;

    WriteSurface *surface() const { return surface_; }
    QWidget *binderColumn() const { return binder_; }
    // The docked or floating inspector; null when none is shown.
    QWidget *inspector() const { return inspector_; }
    QWidget *panel() const { return panel_; }
    QWidget *scrim() const { return scrim_; }
    QLabel *noNovel() const { return noNovel_; }
    const WriteLayout &layoutShown() const { return layout_; }
    // The current scene's text takes the keyboard, its caret where it was.
    void giveTextTheKeyboard();

    static constexpr int hungryDelayMs = 900;
    static constexpr int slideMs = 200;
    static constexpr double hungrySeconds = 4.2;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void appear();
    void leave();
    void followLibrary();
    void refresh();
    void place();
    void closePanels();
    void presentSheets();
    // Where the binder, the page and the inspector go.
    struct Frames
    {
        QRect binder, surface, inspector;
    };
    void applyFrames(const Frames &frames);

    Store &store_;
    QLabel *noNovel_;
    WriteSurface *surface_;
    QPointer<QWidget> binder_;
    QPointer<QWidget> inspector_;
    QPointer<QWidget> scrim_;
    QPointer<QWidget> panel_;
    WriteLayout layout_;
    std::optional<QString> structureKey_;
    QString columnsFor_; // the novel and the column arrangement the side views were made for
    bool appeared_ = false;
    bool away_ = false; // hidden while the writer is on another page
    QPointer<QWindow> watchedWindow_;
    // Focus mode and the two column settings: a change of any of them slides
    // the columns into their new places.
    std::optional<std::tuple<bool, bool, bool>> slideInputs_;
    QVariantAnimation slide_;
    Frames slideFrom_;
    Frames slideTo_;
};

} // namespace ink
