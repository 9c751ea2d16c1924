#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>

#include "typewriter/kr_track.h"

class QPainter;

namespace ink {

// The animated value of the margin bell.
struct KRBellPose {
    double angle = 0;  // degrees
    double gold = 0;
};

// The margin bell, 24 points across: each change of its ring counter swings
// it for 0.7 s and shows it gold for the first 0.35 s.
class KRBell
{
public:
    static constexpr double side = 24;

    // Follows the machine's counter; any change, up or down, rings again.
    void setRing(int ring, double now);
    KRBellPose pose(double now) const;
    bool moving(double now) const;
    // The colour drawn: gold while the pose is more than half gold.
    QColor colorAt(double now, const QColor &rest) const;
    void paint(QPainter &p, QPointF centre, const QColor &rest, double now);

private:
    int ring_ = 0;
    bool rung_ = false;
    KRTrack angle_;
    KRTrack gold_;
    QPixmap picture_;  // the symbol in the colour last drawn
    QColor pictured_;
};

}  // namespace ink
