#pragma once

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

namespace ink {

// An opacity effect that, while it keeps, draws the widget off screen once
// and fades that picture: each frame of a fade drawn off screen anew has Qt
// walk every widget of the window first, which on a page of many scenes costs
// more than the fade. What the widget shows meanwhile (a companion's breath)
// waits for the fade's end; a new place or size, or `dropPicture`, draws it
// again.
//
// While it keeps, it also keeps what the window shows beneath the widget,
// read from the window's backing store as Qt paints there, and puts each
// frame of the fade on the window straight: that picture over what lies
// beneath. A frame Qt paints has it paint everything beneath the widget
// again, which on the writing page is the page's text, its scenes and the
// columns that hold them, at every frame of the fade.
class KeptFade : public QGraphicsOpacityEffect
{
    Q_OBJECT
public:
    explicit KeptFade(QWidget *widget);

    void setKeeping(bool keeping);
    void dropPicture() { kept_ = {}; }
    // The widget shown at `opacity`: while it keeps, straight over the
    // backdrop where that is known whole and nothing stands over the widget,
    // else painted by Qt as any change of opacity is.
    void fadeTo(qreal opacity);
    // The times the widget was drawn off screen for the fade.
    int drawnOffScreen() const { return drawnOffScreen_; }
    // The frames put straight on the window over the backdrop.
    int shownOverBackdrop() const { return shownOverBackdrop_; }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    // What lies beneath the picture where `painter` paints now, read from
    // the window before the widget is drawn over it.
    void keepBackdrop(QPainter &painter);
    bool showOverBackdrop();
    // The part of `onDevice` (in the window's pixels) the window shows of
    // the widget: within each widget that holds it, and within its mask.
    QRegion shownOnWindow(const QRect &onDevice, qreal dpr) const;

    // What the window showed beneath the picture when Qt last painted there,
    // in its pixels.
    struct Backdrop {
        const uchar *bits = nullptr; // the backing store's pixels it was read from
        QRect area;
        QImage pixels;
        QRegion known; // the pixels read since the area was last set
    };

    QPointer<QWidget> widget_;
    bool keeping_ = false;
    qreal shown_ = 1;
    QPixmap kept_;
    QPoint keptAt_; // where the picture stands on the window, in its pixels
    Backdrop backdrop_;
    int drawnOffScreen_ = 0;
    int shownOverBackdrop_ = 0;
};

} // namespace ink
