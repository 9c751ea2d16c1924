#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <functional>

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
    // The kept shadow of `look`, else the shadow of what `source` gives.
    const QImage &shadowFor(Look look, const std::function<QPixmap()> &source);
    // The shadow of `source` as Qt's drop shadow draws it: the picture's
    // alpha, offset, blurred and filled with the colour.
    QImage shadowOf(const QPixmap &source) const;

    struct Kept {
        Look look;
        QImage shadow;
    };

    Picture picture_;
    // The shadows kept, the last shown first.
    QList<Kept> kept_;
    qsizetype keptBytes_ = 0;
    int drawnOffScreen_ = 0;
    int blurred_ = 0;
};

} // namespace ink
