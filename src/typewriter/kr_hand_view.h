#pragma once

#include <QColor>
#include <QString>

#include "typewriter/kr_hands.h"

class QPainter;
class QPixmap;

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
    void paint(QPainter &p) const;
    // Everything the hand draws lies within this rect.
    QRectF bounds() const;

private:
    enum class Layer { back, front };
    QPixmap layer(Layer which, bool pressed, qreal dpr) const;
    QPointF layerCorner() const;
    void paintBack(QPainter &p, QPointF at) const;
    void paintFront(QPainter &p, QPointF at) const;
    // `shift` moves the finger as the layers were moved onto the pixel grid.
    void paintFinger(QPainter &p, int index, QPointF shift) const;
    QPixmap finger(int index, bool pressed, double sy, qreal dpr, QRectF &frame) const;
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
