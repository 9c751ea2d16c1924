#pragma once

#include <QPixmap>
#include <QPolygonF>
#include <QRectF>

#include "typewriter/kr_track.h"

class QPainter;

namespace ink {

// The carriage pieces around the paper: the scale, the platen with its
// knobs, the paper bail with its rollers and the carriage-return lever, which
// swings at every return the machine counts.
class KRCarriage
{
public:
    static constexpr double leverRest = -24;

    static double leverLength(bool upright) { return upright ? 150 : 124; }
    static QSizeF knobSize(bool upright) { return upright ? QSizeF(54, 86) : QSizeF(42, 72); }

    // How far the still pieces reach left of and above the carriage's
    // bottom-left corner, and past its paper width to the right.
    static constexpr int bodyLeft = 20, bodyTop = 80, bodyRight = 200;
    // The platen with its knobs, the scale and the bail, drawn once per paper
    // width and body: the carriage's corner sits at (bodyLeft, bodyTop).
    const QPixmap &body(double paperWidth, bool upright, qreal dpr);
    // Where that picture is opaque across the platen, about the same
    // corner: the sheet's foot behind it is hidden.
    QRect bodyCovered(double paperWidth, bool upright, qreal dpr);

    // Swings the lever once for each return counted since the last call.
    void follow(int pulls, double now);
    bool moving(double now) const { return lever_.moving(now); }
    double leverAngle(double now) const { return lever_.value(now); }

    static void paintScale(QPainter &p, const QRectF &r);
    static void paintPlaten(QPainter &p, const QRectF &r, bool upright);
    static void paintBail(QPainter &p, const QRectF &r);
    // The lever in its L × 26 frame, turned about 0.9 of its width.
    void paintLever(QPainter &p, const QRectF &frame, double now);
    // The lever's frame turned as it is drawn; where a click finds it.
    QPolygonF leverShape(const QRectF &frame, double now) const;

private:
    QPixmap leverPicture_;
    QPixmap turned_;  // the lever at the angle it was last drawn at
    double turnedAngle_ = 1000;
    QPointF turnedAt_;
    QPixmap body_;
    QRect bodyCovered_;
    double bodyWidth_ = -1;
    bool bodyUpright_ = false;
    qreal bodyDpr_ = 0;
    int seenPulls_ = 0;
    KRTrack lever_{leverRest};
};

}  // namespace ink
