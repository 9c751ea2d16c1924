#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>

#include "typewriter/kr_sprite.h"
#include "typewriter/kr_track.h"

class QPainter;

namespace ink {

class KRMachine;

// The moving parts of one key strike at the printing point: the paper guide
// with its red mark, the two-colour ribbon that jumps at every strike, and the
// model's printing element: a type bar swinging up out of the basket, a type
// ball that bobs and tilts, or a daisy wheel that turns. Each new strike
// restarts the motions from wherever they are.
class KRStrike
{
public:
    // Where the motions stand at a moment: two moments with the same pose
    // draw the same picture.
    struct Pose {
        double bar = 0, barOpacity = 0, ribbon = 0, ballY = 0, ballTurn = 0, ballScale = 1, daisy = 0;
        bool operator==(const Pose &) const = default;
    };

    // Starts the motions of a strike the machine counted since the last call.
    void follow(const KRMachine &m, double now);
    bool moving(double now) const;
    Pose pose(double now) const;

    // Draws around the base point `b` (the bottom centre of the window).
    void paint(QPainter &p, QPointF b, const QString &mech, const QColor &ink, double now);
    // Where such a paint draws, whole pixels round it.
    QRect area(QPointF b, const QString &mech, double now) const;

    double barAngle(double now) const { return barAngle_.value(now); }
    double barOpacity(double now) const { return barOpacity_.value(now); }
    double ribbonLift(double now) const { return ribbon_.value(now); }
    double ballY(double now) const { return ballY_.value(now); }
    double daisyAngle(double now) const { return daisy_.value(now); }

    // The open U of the paper guide, its lower corners rounded by 9.
    static QPainterPath guidePath(const QRectF &r);

private:
    // The printing element's own bounds, and where they go about `b` at `now`.
    static QRectF elementBounds(const QString &mech);
    QTransform elementPlace(QPointF b, const QString &mech, double now) const;
    void paintElement(QPainter &p, QPointF b, const QString &mech, double now);

    KRSprite guideSprite_;
    KRSprite ribbonSprite_;
    KRSprite elementSprite_;
    int seenStrike_ = 0;
    double seenSpin_ = 0;
    KRTrack ribbon_{0};
    KRTrack barAngle_{-78};
    KRTrack barOpacity_{0};
    KRTrack ballY_{0};
    KRTrack ballRot_{0};
    KRTrack ballScale_{1};
    KRTrack daisy_{0};
};

}  // namespace ink
