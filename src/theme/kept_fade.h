#pragma once

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

#include "theme/kept_backdrop.h"

namespace ink {

// An opacity effect for a widget that fades in over a window: while it
// keeps, each frame of the fade is put on the window straight. Qt draws a
// widget with an opacity effect off screen first, which has it walk every
// widget of the window, and paints everything beneath the widget again at
// each frame: on the writing page that was the page's text, its scenes and
// the columns that hold them, at every frame of the counter dock's spring.
//
// While it keeps, each paint Qt makes there reads from the window's backing
// store what lies beneath the widget, has the widget paint itself straight
// over it, reads that too and puts the mix of the two at the fade's opacity
// in their place: a widget over what lies beneath it at an opacity is that
// mix. A frame of the fade then mixes the two kept pictures again, where
// both are known whole and nothing stands over the widget. Drawn off the
// window (a grab), or holding a widget with an effect of its own (the dock's
// companion and its shadow), the widget is drawn off screen once and that
// picture fades, until a new place or size, or `dropPicture`.
class KeptFade : public QGraphicsOpacityEffect
{
    Q_OBJECT
public:
    explicit KeptFade(QWidget *widget);

    void setKeeping(bool keeping);
    void dropPicture();
    // The widget shown at `opacity`: while it keeps, straight on the window
    // where it can be, else painted by Qt as any change of opacity is.
    void fadeTo(qreal opacity);
    // Takes the effect off the widget (deleting it) with the widget whole on
    // the window. Qt paints again whatever an effect covered as it goes:
    // the widget and all beneath it, for the picture the fade's last frame
    // already showed. While it keeps, that frame is put on the window
    // straight instead, where it can be, and the effect goes quietly.
    void finish();
    // The times the widget was drawn off screen for the fade.
    int drawnOffScreen() const { return drawnOffScreen_; }
    // Whether the frames show the picture of the widget drawn off screen:
    // a widget within changing what it shows leaves them as they are.
    bool fadesKeptPicture() const { return keeping_ && !offScreen_.isNull(); }
    // The frames put straight on the window.
    int shownOverBackdrop() const { return shownOverBackdrop_; }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    // The widget painted through `painter` onto its window's backing store,
    // mixed with what lies beneath it there; false where `painter` paints
    // elsewhere.
    bool drawOnWindow(QPainter &painter);
    // Whether a widget within is drawn through an effect of its own.
    bool holdsEffects() const;
    // Off the window: the picture drawn off screen, at the fade's opacity.
    void drawKeptPicture(QPainter &painter);
    bool showOverBackdrop();
    // The two pictures mixed at the fade's opacity straight into `region`
    // (in its pixels, within the kept area) of the window's backing store.
    void mixOnto(QImage &window, const QRegion &region);
    // The part of the kept area (in the window's pixels) the window shows of
    // the widget: within each widget that holds it, and within its mask.
    QRegion shownOnWindow(qreal dpr) const;

    // Lets the pictures kept go.
    void forgetKept();
    // Ends the mixer's paint on the kept pixels, before they go.
    void stopMixing();

    QPointer<QWidget> widget_;
    bool keeping_ = false;
    qreal shown_ = 1;
    // What the window showed beneath the widget, and the widget painted over
    // it (where the backdrop is known), when Qt last painted there.
    KeptBackdrop beneath_;
    QImage over_;
    QImage pixels_; // the backing store's pixels, unscaled
    // Mixes the frames into the kept pixels of the window.
    QPainter mixer_;
    QPixmap offScreen_;
    QPoint offScreenAt_;
    int drawnOffScreen_ = 0;
    int shownOverBackdrop_ = 0;
};

} // namespace ink
