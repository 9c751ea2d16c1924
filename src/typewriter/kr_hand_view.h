#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTransform>

#include "typewriter/kr_hands.h"

class QPainter;

namespace ink {

// One drawn hand: forearm and sleeve, the back of the hand, four fingers and
// a thumb, each finger stretched and turned so that its tip lands on the point
// the pose gives it. The left hand is the right one mirrored.
class KRHandView
{
public:
    KRHandView(double side, const KRHandGeo &geo, double k, const KRHands::Shown &pose, const QString &skin,
               double hue);

    // The skin with `d` added to each of red, green and blue (0 to 255).
    static QColor shade(const QString &skin, double d);
    QColor shade(double d) const { return shade(skin_, d); }

    const KRHands::Shown &pose() const { return pose_; }

    // One picture of the hand as it goes down, on whole device pixels.
    struct Piece {
        QPixmap picture;
        QPointF at;
        QRectF rect() const;
    };
    // The hand as pictures in the order they are drawn: the forearm and the
    // back of the hand, the thumb and the fingers, the front of the hand.
    QList<Piece> pieces(qreal dpr) const;
    void paint(QPainter &p) const;

private:
    enum class Layer { back, front };
    // A layer's picture, cut to what it shows, and where that lies from
    // the layer's corner.
    struct LayerPicture {
        QPixmap picture;
        QPointF offset;
    };
    LayerPicture layer(Layer which, bool pressed, qreal dpr) const;
    QPointF layerCorner() const;
    // The layers' corner moved onto the device's pixel grid.
    QPointF layerCorner(qreal dpr) const;
    void paintBack(QPainter &p, QPointF at) const;
    void paintFront(QPainter &p, QPointF at) const;
    // Where finger `index` goes and how it is turned; `shift` moves it as the
    // layers were moved onto the pixel grid.
    struct FingerPlace {
        bool pressed;
        double pictured;  // the stretch its upright picture is drawn at
        double sy;
        double angle;
        QPointF whole;  // its base, on the pixel grid
        QTransform place;  // from its upright picture, about `whole`
        bool atRest;
    };
    FingerPlace fingerPlace(int index, QPointF shift, qreal dpr) const;
    // The finger's picture, turned and placed.
    Piece finger(int index, QPointF shift, qreal dpr) const;
    // Where the finger's upright picture lies about its base.
    QRectF fingerFrame(int index, bool pressed, double sy, qreal dpr) const;
    QPixmap finger(int index, bool pressed, double sy, qreal dpr, const QRectF &frame) const;
    void paintFingerShape(QPainter &p, int index, bool pressed) const;
    void paintShadow(QPainter &p, QPointF at, bool pressed) const;
    QPointF wrist() const;

    double side_;
    KRHandGeo geo_;
    double k_;
    KRHands::Shown pose_;
    QString skin_;
    double hue_;
};

} // namespace ink
