#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace ink {

// One drawn piece kept as a picture: drawn again only when what it shows
// (its key), its bounds or the screen change; between times it is copied.
class KRSprite
{
public:
    // An `opaque` piece covers all its bounds: its picture keeps no
    // transparency, and copies straight.
    explicit KRSprite(bool opaque = false) : opaque_(opaque) {}

    // `bounds` are in the piece's own coordinates, where `draw` draws.
    void draw(QPainter &p, QPointF at, const QString &key, const QRectF &bounds,
              const std::function<void(QPainter &)> &draw);

    // Draws `picture` with its corner at `corner` through the painter's turn
    // or stretch, smoothly, band by band of a few pixel rows: Qt hands a
    // taller turned picture to its painting threads, and for pictures this
    // small the hand-offs cost more than the painting.
    static void drawTurned(QPainter &p, QPointF corner, const QPixmap &picture);
    // Copies the part of `picture`, its corner at `corner` on whole device
    // pixels, that reaches into `area`: a repaint of a small area leaves the
    // rest of a large picture uncopied.
    static void drawPart(QPainter &p, QPointF corner, const QPixmap &picture, const QRectF &area);
    // The smallest rect holding every pixel of `image` that is not clear:
    // clear pixels cost as much to copy as the others.
    static QRect shownArea(const QImage &image);
    // The largest rect of whole points across the middle of `image` in
    // which every pixel is opaque: whatever lies beneath it there is hidden.
    static QRect coveredArea(const QImage &image);
    // The picture as it was last drawn, if that was for `key`; else none.
    QPixmap drawnFor(const QString &key) const { return key == key_ ? picture_ : QPixmap(); }

private:
    bool opaque_;
    QPixmap picture_;
    QString key_;
    QRectF bounds_;
};

}  // namespace ink
