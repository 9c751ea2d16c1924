/*
 * Paints the carriage in two layers with separate caches. The still pieces share one pixmap,
 * redrawn when the paper width, body style or pixel ratio changes. The lever is drawn flat once,
 * then turned into a second pixmap whenever its angle changes. A new return count starts the swing
 * in follow, and the angle at a given time then feeds both the painting and the click shape, so
 * the two agree when given the same frame and time.
 */
#include "typewriter/kr_carriage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include "theme/color_from_hex.h"
#include "typewriter/kr_sprite.h"

namespace ink {

namespace {

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

QLinearGradient vertical(const QRectF &r, std::initializer_list<std::pair<double, const char *>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto &[at, color] : stops)
        g.setColorAt(at, hex(color));
    return g;
}

QTransform leverTurn(const QRectF &frame, double angle)
{
    // Moving the pivot to the origin, rotating and moving back keeps the pivot fixed. A 150 wide
    // frame turns about x = 135 on its middle line.
    const QPointF pivot(frame.left() + 0.9 * frame.width(), frame.center().y());
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(angle);
    t.translate(-pivot.x(), -pivot.y());
    return t;
}

}  // namespace

void KRCarriage::follow(int pulls, double now)
{
    // Only a change of the count matters, so several returns between two calls give a single
    // swing.
    if (pulls == seenPulls_)
        return;
    seenPulls_ = pulls;
    using Kind = KRKeyframe::Kind;
    // The last target is the angle the track was created with, so a finished swing leaves the
    // lever where it began.
    lever_.play({{Kind::cubic, 16, 0.19}, {Kind::cubic, 12, 0.11}, {Kind::spring, leverRest, 0.28}}, now);
}

const QPixmap &KRCarriage::body(double pw, bool upright, qreal dpr)
{
    // Every input of the painting below is compared here. One left out would let an outdated
    // picture through.
    if (body_.isNull() || bodyWidth_ != pw || bodyUpright_ != upright || bodyDpr_ != dpr) {
        // The right margin must hold the knob: the platen ends at pw + 140 and an upright knob
        // reaches 42 further, to pw + 182, within the 200 allowed.
        const QSizeF size(bodyLeft + pw + bodyRight, bodyTop);
        body_ = QPixmap((size * dpr).toSize());
        body_.setDevicePixelRatio(dpr);
        body_.fill(Qt::transparent);
        QPainter p(&body_);
        // Puts the origin at the carriage's bottom-left corner, which is why the pieces below have
        // negative y values.
        p.translate(bodyLeft, bodyTop);
        paintPlaten(p, QRectF(40, -58, pw + 100, 58), upright);
        paintScale(p, QRectF(70, -68, pw + 40, 10));
        paintBail(p, QRectF(120, -35, std::max(0.0, pw - 60), 5));
        bodyWidth_ = pw;
        bodyUpright_ = upright;
        bodyDpr_ = dpr;
        bodyCovered_ = KRSprite::coveredArea(body_.toImage());
    }
    return body_;
}

QRect KRCarriage::bodyCovered(double pw, bool upright, qreal dpr)
{
    // Brings the cached picture up to date first, since the covered area is measured only when
    // that picture is redrawn.
    body(pw, upright, dpr);
    return bodyCovered_;
}

void KRCarriage::paintScale(QPainter &p, const QRectF &r)
{
    p.save();
    p.setOpacity(0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(r, {{0, "#e9eaec"}, {1, "#a7acb4"}}));
    p.drawRoundedRect(r, 2, 2);
    QPainterPath ticks;
    // A tick stands at the left edge and none at the right: a width of 50 gets ticks at 0, 10, 20,
    // 30 and 40.
    for (double x = 0; x < r.width(); x += 10)
        ticks.addRect(r.left() + x, r.top(), 1, r.height());
    p.fillPath(ticks, QColor(0, 0, 0, 140));
    p.restore();
}

void KRCarriage::paintPlaten(QPainter &p, const QRectF &r, bool upright)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The roller's shadow, then the roller with a highlight along its top.
    for (int i = 4; i >= 1; --i) {
        // The four faint layers differ in size and overlap, so the shadow is darkest where all of
        // them lie and thins out towards its edge.
        p.setBrush(QColor(0, 0, 0, 26));
        p.drawRoundedRect(r.translated(0, 8).adjusted(-i * 2, -i, i * 2, i * 2), 29 + i, 29 + i);
    }
    p.setBrush(vertical(r, {{0, "#41444c"}, {0.45, "#0c0d10"}, {0.72, "#26282e"}, {1, "#050506"}}));
    p.drawRoundedRect(r, 29, 29);
    // The highlight is fully transparent from half height down, so the outline stroked with it
    // shows only on the upper half.
    QLinearGradient fade(r.topLeft(), QPointF(r.left(), r.center().y()));
    fade.setColorAt(0, QColor(255, 255, 255, 46));
    fade.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(fade), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 28, 28);
    // The knobs at both ends, pushed outwards.
    const QSizeF knob = knobSize(upright);
    const double out = upright ? 42 : 36;
    const double radius = upright ? 12 : 14;
    for (const bool left : {true, false}) {
        // Each knob overlaps the roller by its width less `out`: 54 - 42 = 12 for an upright, 42 -
        // 36 = 6 otherwise.
        const double x = left ? r.left() - out : r.right() + out - knob.width();
        const QRectF k(QPointF(x, r.center().y() - knob.height() / 2), knob);
        QLinearGradient g(k.topLeft(), k.topRight());
        g.setColorAt(0, hex("#16171b"));
        g.setColorAt(0.5, hex("#565a63"));
        g.setColorAt(1, hex("#16171b"));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(k, radius, radius);
        p.setPen(QPen(QColor(0, 0, 0, 102), 2));
        p.setBrush(Qt::NoBrush);
        // Half of the 2 wide pen falls outside its path. The inset of 1 keeps the stroke within
        // the knob.
        p.drawRoundedRect(k.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    p.restore();
}

void KRCarriage::paintBail(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (r.width() > 0) {
        p.setBrush(vertical(r, {{0, "#f5f6f8"}, {1, "#9aa0a9"}}));
        p.drawRoundedRect(r, 3, 3);
    }
    const double wb = r.width();
    // Taking the roller's width off the second position makes the pair symmetrical. On a 400 wide
    // bail they start at 112 and 270, and the second ends at 288, which is 112 from the right. The
    // floor of 1 prevents a division by zero on an empty bail.
    for (const double f : {0.28, 0.72 - 18 / std::max(wb, 1.0)}) {
        const QRectF roller(r.left() + wb * f, r.top() - 5 + (r.height() - 14) / 2, 18, 14);
        p.setBrush(vertical(roller, {{0, "#34363c"}, {1, "#0d0e10"}}));
        p.drawRoundedRect(roller, 6, 6);
    }
    p.restore();
}

QPolygonF KRCarriage::leverShape(const QRectF &frame, double now) const
{
    // The extra 10 on the left takes in the ball, which sticks out of the frame. The turn still
    // uses the plain frame, because a widened one would shift the pivot away from the painted
    // lever's.
    return leverTurn(frame, leverAngle(now)).map(QPolygonF(frame.adjusted(-10, 0, 0, 0)));
}

void KRCarriage::paintLever(QPainter &p, const QRectF &frame, double now)
{
    // Drawn once per length and screen, then only turned.
    const qreal dpr = p.device()->devicePixelRatioF();
    const QSizeF size(frame.width() + 10, frame.height() + 4);
    if (leverPicture_.isNull() || leverPicture_.deviceIndependentSize() != size
        || leverPicture_.devicePixelRatio() != dpr) {
        leverPicture_ = QPixmap((size * dpr).toSize());
        leverPicture_.setDevicePixelRatio(dpr);
        leverPicture_.fill(Qt::transparent);
        QPainter lp(&leverPicture_);
        lp.setRenderHint(QPainter::Antialiasing);
        // Leaves room for the ball, so x = 0 is the frame's left edge here too.
        lp.translate(10, 0);
        const QRectF arm(0, 13 - 7.5, frame.width(), 15);
        lp.setPen(Qt::NoPen);
        lp.setBrush(QColor(0, 0, 0, 60));
        lp.drawRoundedRect(arm.translated(0, 2), 7, 7);
        lp.setBrush(vertical(arm, {{0, "#ffffff"}, {0.45, "#b9bec6"}, {1, "#7c828b"}}));
        lp.drawRoundedRect(arm, 7, 7);
        const QRectF ball(-10, 0, 26, 26);
        QRadialGradient knob(QPointF(ball.left() + 0.4 * 26, ball.top() + 0.35 * 26), 14);
        knob.setColorAt(0, hex("#55585f"));
        knob.setColorAt(1, hex("#111111"));
        lp.setBrush(knob);
        lp.drawEllipse(ball);
        // Far from any angle the swing aims for, so the turned copy is made again from the new
        // picture.
        turnedAngle_ = 1000;
    }
    // At rest the lever keeps its angle: turned once, then copied.
    const double angle = leverAngle(now);
    const QRectF local(QPointF(-10, 0), size);
    // The turn is worked out for a frame at the origin, so a lever that merely moves across the
    // page can reuse its turned copy.
    const QTransform turn = leverTurn(QRectF(QPointF(0, 0), frame.size()), angle);
    if (angle != turnedAngle_) {
        // Rounds outwards to whole units, so that the turned corners are not cut off.
        const QRect bounds = turn.mapRect(local).toAlignedRect();
        turned_ = QPixmap(bounds.size() * dpr);
        turned_.setDevicePixelRatio(dpr);
        turned_.fill(Qt::transparent);
        QPainter tp(&turned_);
        tp.setRenderHint(QPainter::SmoothPixmapTransform);
        // Points pass through the turn first and this shift second, which brings the turned
        // lever's top-left corner to the pixmap's origin.
        tp.translate(-bounds.topLeft());
        tp.setTransform(turn, true);
        tp.drawPixmap(local.topLeft(), leverPicture_);
        turnedAngle_ = angle;
        turnedAt_ = bounds.topLeft();
    }
    // Snaps to whole device pixels, as a fractional position would blur the finished picture. At a
    // ratio of 2, 10.3 becomes 21 / 2 = 10.5.
    const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
    p.drawPixmap(QPointF(pixel(frame.left() + turnedAt_.x()), pixel(frame.top() + turnedAt_.y())), turned_);
}

}  // namespace ink
