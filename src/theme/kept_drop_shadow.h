#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointer>
#include <functional>

#include "theme/kept_backdrop.h"

namespace ink {

// A drop shadow blurred again only when the widget it falls from draws
// differently or the shadow itself changes. A widget over a moving page is
// repainted with the page on every frame while its own picture mostly stays
// the same: then its kept shadow is copied beneath it.
class KeptDropShadow : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

    // The picture the widget shows over its whole rectangle, for a widget that
    // keeps one: its shadow is made from that picture and the widget paints as
    // it would bare. Otherwise the widget is drawn a second time, off screen,
    // at each paint, and Qt walks the whole window before that drawing.
    using Picture = std::function<QPixmap()>;
    void setPicture(Picture picture) { picture_ = std::move(picture); }
    // Keeps the shadows of the pictures shown lately, up to `bytes`, for a
    // widget that shows a few pictures in turn: each picture's shadow is then
    // blurred once. Otherwise the last shadow alone is kept.
    void setKeptBytes(qsizetype bytes) { keptBytes_ = bytes; }
    // Keeps, at each paint, what the window shows beneath `widget` (the
    // widget this effect is on): a new picture of it can then be shown
    // without Qt painting everything beneath it again.
    void keepBackdropOf(QWidget *widget) { backdropOf_ = widget; }
    // Puts the widget's picture, standing at `pictureAt` in the widget, and
    // its shadow straight on the window over the kept backdrop, as a paint
    // would show them. Where the backdrop is not known whole (the widget
    // moved, or was last drawn elsewhere) the widget is repainted whole
    // instead, which keeps it anew. Within a fade that shows a picture of its
    // holder drawn off screen, the frame is left out: the fade goes on
    // showing that picture, as a repaint would. False where the frame is not
    // shown so (something stands over the widget, the window is hidden): the
    // widget is then to be updated as usual.
    bool showPicture(QPoint pictureAt);
    // The pictures shown that way.
    int shownOverBackdrop() const { return shownOverBackdrop_; }
    // The frames drawn for them, each a picture and its shadow over the
    // backdrop: a picture shown again over the same backdrop is copied whole.
    int framesDrawn() const { return framesDrawn_; }
    // The times the widget was drawn off screen for its shadow.
    int drawnOffScreen() const { return drawnOffScreen_; }
    // The shadows blurred so far.
    int blurred() const { return blurred_; }

protected:
    void draw(QPainter *painter) override;

private:
    struct Look {
        qint64 picture = 0; // the kept picture's key, when the widget hands one over
        QImage source;
        QColor color;
        qreal blurRadius = 0;
        QPointF offset;
        bool operator==(const Look &) const = default;
    };

    void drawOverPicture(QPainter *painter);
    // What lies beneath the widget where `painter` paints now, read from the
    // window before the widget is drawn over it.
    void keepBackdrop(QPainter &painter, const QRect &area);
    // The rectangle the widget and its shadow take, in the widget.
    QRect area() const;
    // The shadow of the picture the widget shows, standing in `area`.
    const QImage &shadowOfPicture(const QPixmap &shown, const QRect &area);
    // The kept shadow of `look`, else the shadow of what `source` gives.
    const QImage &shadowFor(Look look, const std::function<QPixmap()> &source);
    // The shadow of `source` as Qt's drop shadow draws it: the picture's
    // alpha, offset, blurred and filled with the colour.
    QImage shadowOf(const QPixmap &source) const;
    // The backdrop with the shadow of `look` and the picture `shown` drawn
    // over it, where the picture stands at `pictureAt` in the window: what
    // the window shows over the backdrop's area, in its pixels.
    const QImage &frameFor(const Look &look, const QPixmap &shown, QPoint pictureAt, const QRect &inWindow);

    struct Kept {
        Look look;
        QImage shadow;
    };
    // A picture and its shadow over the backdrop, as the window shows them.
    struct Frame {
        Look look;
        QPoint pictureAt;
        QImage pixels;
    };

    Picture picture_;
    QPointer<QWidget> backdropOf_;
    // What the window showed beneath the widget's area when Qt last painted there.
    KeptBackdrop backdrop_;
    int shownOverBackdrop_ = 0;
    // The frames of the pictures shown lately over the backdrop as it is,
    // the last shown first: a companion at rest comes back to its poses, and
    // each is then copied onto the window whole, not drawn there again in
    // three layers. The first is the one the window shows, where `onWindow_`.
    QList<Frame> frames_;
    bool onWindow_ = false;
    int framesDrawn_ = 0;
    // The shadows kept, the last shown first.
    QList<Kept> kept_;
    qsizetype keptBytes_ = 0;
    int drawnOffScreen_ = 0;
    int blurred_ = 0;
};

} // namespace ink
