#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "model/kr_settings.h"
#include "typewriter/kr_backdrop.h"
#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_sprite.h"
#include "typewriter/kr_stage_metrics.h"

class QTextLayout;

namespace ink {

class KRBody;
class KRHandsOverlay;
class KRKeyView;
class KRWindow;
class Store;
class StyledButton;
class TypewriterSurface;

// Typewriter mode's page: the caption naming the scene, the paper window
// with the carriage and the paper, and the machine's body below it, over a
// soft shadow. Keys reach the typewriter through an invisible key view that
// takes the keyboard when the stage is shown or clicked; while it has not,
// a "Click to type" button offers it. Without the scene the stage says so.
class KRStage : public QWidget
{
    Q_OBJECT
public:
    KRStage(Store &store, const QString &sceneId, QWidget *parent = nullptr);
    ~KRStage() override;

    TypewriterSurface &surface() { return *surface_; }
    KRKeyView *keyView() const { return keys_; }
    KRWindow *paperWindow() const { return window_; }
    KRBody *body() const { return body_; }
    KRHandsOverlay *handsOverlay() const { return hands_; }
    QWidget *clickToType() const;
    const KRStageMetrics &metrics() const { return metrics_; }
    // The frames of the drawn keys and the lever, in the stage's coordinates,
    // for the virtual hands.
    KRFramesKey::Value keyFrames() const;
    // False while the stage shows its empty state.
    bool hasScene() const;

    static QString emptyText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // What the stage last showed, so that a keystroke lays nothing out again.
    struct Shown {
        bool scene = false;
        KRSettings kr;
        QString info;
        bool operator==(const Shown &) const = default;
    };

    void relayout();
    Shown current() const;
    void refresh();
    void takeKeyboard();
    // Lays the caption out in `layout`; its height.
    double layOutInfo(QTextLayout &layout) const;
    double infoHeight() const;
    void paintInfoLine(QPainter &p, QPointF at) const;

    Store &store_;
    std::unique_ptr<TypewriterSurface> surface_;
    KRKeyView *keys_;
    KRWindow *window_;
    KRBody *body_;
    KRHandsOverlay *hands_;
    StyledButton *clickToType_;
    KRStageMetrics metrics_;
    KRBackdrop backdrop_;
    KRSprite still_{true};
    // What the still picture shows: the caption, focus mode and the colours.
    // Its key is spelled out only when it changes, not at every frame.
    struct Still {
        QString info;
        bool zen = false;
        QRgb muted = 0;
        QRgb bg = 0;
        bool operator==(const Still &) const = default;
    };
    Still stillShows_;
    QString stillKey_;
    Shown showing_;
    bool shown_ = false;
};

}  // namespace ink
