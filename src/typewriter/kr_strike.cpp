/*
 * Animates and draws what happens at the printing point when a key is struck. follow() compares
 * the machine's strike and spin counts with the last ones seen and starts the tracks. pose(),
 * area() and paint() then read those tracks at a given moment, so the same `now` has to go to each
 * of them for the picture and its repaint area to agree. Places are measured from the base point
 * `b`, with negative y above it.
 */
#include "typewriter/kr_strike.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "theme/color_from_hex.h"
#include "typewriter/kr_machine.h"

namespace ink {

namespace {

using Kind = KRKeyframe::Kind;

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

// The wheel is the same at every angle: built once, turned as a whole.
const QPainterPath &daisyWheel()
{
    static const QPainterPath wheel = [] {
        const double r = 30;
        QPainterPath spokes;
        for (int i = 0; i < 36; ++i) {
            // Each of the 36 wedges is 5 degrees wide and starts 10 after the last, so spokes and
            // gaps are equally wide and the circle closes at 360.
            spokes.moveTo(0, 0);
            // Screen angles turn clockwise; Qt's arcs count the other way.
            spokes.arcTo(QRectF(-r, -r, 2 * r, 2 * r), -10.0 * i, -5);
            spokes.closeSubpath();
        }
        spokes.setFillRule(Qt::WindingFill);
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0), 14, 14);
        ring.addEllipse(QPointF(0, 0), 10, 10);
        // Odd-even filling keeps only the band between radius 10 and 14. It is cut out of the
        // spokes, and the hub of radius 9 fits inside it.
        ring.setFillRule(Qt::OddEvenFill);
        QPainterPath hub;
        hub.addEllipse(QPointF(0, 0), 9, 9);
        return spokes.subtracted(ring).united(hub.subtracted(ring));
    }();
    return wheel;
}

// Has to hold all that the guide's picture draws: the U and the mark, plus 1 for half the pen and
// 1 more below for the shadow. The U's foot at -60 thus reaches -58, within the -57 here.
const QRectF guideBounds(-16, -84, 32, 27);
const QRectF ribbonBounds(-12, 0, 24, 14);

// A type bar swings up and fades back; a ball or a wheel stays in sight.
bool swings(const QString &mech)
{
    // A name that is neither of these two, even an unknown one, is treated as a type bar.
    return mech != QLatin1String("ball") && mech != QLatin1String("daisy");
}

// The ribbon's corner: it jumps up from its rest by `lift`.
QPointF ribbonAt(QPointF b, double lift)
{
    // Up is negative: at rest the band spans 60 to 46 above `b`, and at a lift of -14 it spans 74
    // to 60.
    return {b.x(), b.y() - 60 + lift};
}

// A rounded metal rod with the type slug on top.
void drawBar(QPainter &bar)
{
    // The arm stands on the origin, so that a rotation turns it about its lower end.
    const QRectF arm(-2.5, -170, 5, 170);
    QLinearGradient metal(arm.left(), 0, arm.right(), 0);
    metal.setColorAt(0, hex("#8a9099"));
    metal.setColorAt(0.5, hex("#eef0f3"));
    metal.setColorAt(1, hex("#8a9099"));
    bar.setPen(Qt::NoPen);
    bar.setBrush(metal);
    bar.drawRoundedRect(arm, 2.5, 2.5);
    bar.setBrush(hex("#cfd3d9"));
    bar.drawRoundedRect(QRectF(-5.5, -172, 11, 9), 2, 2);
}

void drawBall(QPainter &ball)
{
    const QRectF square(-16, -16, 32, 32);
    QRadialGradient shine(QPointF(-16 + 0.35 * 32, -16 + 0.3 * 32), 20);
    shine.setColorAt(0, Qt::white);
    shine.setColorAt(0.4, hex("#d2d6dc"));
    shine.setColorAt(1, hex("#6d737c"));
    ball.setPen(Qt::NoPen);
    ball.setBrush(shine);
    ball.drawEllipse(square);
    QPainterPath outline;
    outline.addEllipse(square);
    // The ridges are full-height rectangles; without the clip they would stick out round the ball.
    ball.setClipPath(outline);
    // Thin ridges 4 points apart.
    QPainterPath ridges;
    for (double x = 0; x < 32; x += 4)
        ridges.addRect(square.left() + x, square.top(), 1, 32);
    ball.fillPath(ridges, QColor(0, 0, 0, 46));
}

void drawDaisy(QPainter &wheel)
{
    wheel.fillPath(daisyWheel(), hex("#d7dbe0"));
}

}  // namespace

QPainterPath KRStrike::guidePath(const QRectF &r)
{
    // The path is left unclosed on purpose of its shape: closing it would draw a line across the
    // top of the U.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.left(), r.bottom() - 9);
    path.quadTo(QPointF(r.left(), r.bottom()), QPointF(r.left() + 9, r.bottom()));
    path.lineTo(r.right() - 9, r.bottom());
    path.quadTo(QPointF(r.right(), r.bottom()), QPointF(r.right(), r.bottom() - 9));
    path.lineTo(r.right(), r.top());
    return path;
}

void KRStrike::follow(const KRMachine &m, double now)
{
    // Handled before the early return below, so that the wheel turns even when the spin changes
    // without a new strike.
    if (m.spin() != seenSpin_) {
        seenSpin_ = m.spin();
        daisy_.moveTo(4 * seenSpin_, KRMotion::linear(0.1), now);
    }
    if (m.strike() == seenStrike_)
        return;
    // Only the difference counts: two strikes between calls start the motions once.
    seenStrike_ = m.strike();
    const double from = m.barFrom();
    ribbon_.play({{Kind::cubic, -14, 0.06}, {Kind::cubic, 0, 0.06}}, now);
    // The angle jumps to `from` in 1 ms, swings upright by 0.068 s, rests until 0.083 s and is
    // back at 0.15 s. The opacity steps add up to the same 0.15 s (0.001 + 0.11 + 0.039), so the
    // bar has faded out just as it is down again. Change the two together.
    barAngle_.play({{Kind::linear, from, 0.001}, {Kind::cubic, 0, 0.067}, {Kind::linear, 0, 0.015},
                    {Kind::cubic, from, 0.067}},
                   now);
    barOpacity_.play({{Kind::linear, 1, 0.001}, {Kind::linear, 1, 0.11}, {Kind::linear, 0, 0.039}}, now);
    ballY_.play({{Kind::cubic, -8, 0.056}, {Kind::cubic, 0, 0.084}}, now);
    ballRot_.play({{Kind::cubic, 40, 0.056}, {Kind::cubic, 0, 0.084}}, now);
    ballScale_.play({{Kind::cubic, 1.05, 0.056}, {Kind::cubic, 1, 0.084}}, now);
}

bool KRStrike::moving(double now) const
{
    // The ball's turn and scale need no check: they start with ballY_ and have the same step
    // lengths.
    return ribbon_.moving(now) || barAngle_.moving(now) || barOpacity_.moving(now) || ballY_.moving(now)
           || daisy_.moving(now);
}

KRStrike::Pose KRStrike::pose(double now) const
{
    // The values fill Pose by position, so their order has to match its fields.
    return {barAngle_.value(now), barOpacity_.value(now), ribbon_.value(now), ballY_.value(now),
            ballRot_.value(now),  ballScale_.value(now),  daisy_.value(now)};
}

void KRStrike::paint(QPainter &p, QPointF b, const QString &mech, const QColor &ink, double now)
{
    p.save();
    // The paper guide and its red printing-point mark, with a slight shadow.
    guideSprite_.draw(p, b, QStringLiteral("guide"), guideBounds, [](QPainter &g) {
        const QRectF guide(-15, -76, 30, 16);
        const QRectF mark(-1, -82, 2, 8);
        // The shadow goes first, one point lower, and the metal covers it.
        for (const bool shadow : {true, false}) {
            const QPointF shift(0, shadow ? 1 : 0);
            QPen pen(shadow ? QColor(0, 0, 0, 77) : hex("#cfd3d9"), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(10);
            g.setPen(pen);
            g.setBrush(Qt::NoBrush);
            g.drawPath(guidePath(guide.translated(shift)));
            g.fillRect(mark.translated(shift), shadow ? QColor(0, 0, 0, 77) : hex("#dd3333"));
        }
    });
    // The ribbon: the ink's band over the red one.
    ribbonSprite_.draw(p, ribbonAt(b, ribbonLift(now)), ink.name(), ribbonBounds, [&ink](QPainter &r) {
        QPainterPath clip;
        clip.addRoundedRect(ribbonBounds, 2, 2);
        r.setClipPath(clip);
        r.setOpacity(0.9);
        r.fillRect(QRectF(-12, 0, 24, 7), ink);
        r.fillRect(QRectF(-12, 7, 24, 7), hex("#b0242c"));
    });
    paintElement(p, b, mech, now);
    p.restore();
}

QRect KRStrike::area(QPointF b, const QString &mech, double now) const
{
    // Has to cover what paint() draws at the same moment, or moving parts leave traces behind. A
    // bar that has faded out is left out here just as paintElement() skips it.
    QRectF area = guideBounds.translated(b) | ribbonBounds.translated(ribbonAt(b, ribbonLift(now)));
    if (!swings(mech) || barOpacity(now) > 0)
        area |= elementPlace(b, mech, now).mapRect(elementBounds(mech));
    // The pictures go down on whole pixels, a turned one smoothed over its edge.
    return area.toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRectF KRStrike::elementBounds(const QString &mech)
{
    if (mech == QLatin1String("ball"))
        return {-16, -16, 32, 32};
    if (mech == QLatin1String("daisy"))
        return {-30, -30, 60, 60};
    // The bar about its lower end.
    return {-6, -173, 12, 174};
}

QTransform KRStrike::elementPlace(QPointF b, const QString &mech, double now) const
{
    QTransform place;
    if (mech == QLatin1String("ball")) {
        place.translate(b.x(), b.y() - 38 + ballY_.value(now));
        place.rotate(ballRot_.value(now));
        const double s = ballScale_.value(now);
        place.scale(s, s);
    } else if (mech == QLatin1String("daisy")) {
        place.translate(b.x(), b.y() - 36);
        place.rotate(daisyAngle(now));
    } else {
        // The pivot lies 96 below `b`. Upright, the bar's top at 172 reaches 76 above `b`, the
        // height of the guide's upper edge. At -78 degrees the top is only about 36 above the
        // pivot, so the arm ends below `b`.
        place.translate(b.x(), b.y() + 96);
        place.rotate(barAngle(now));
    }
    return place;
}

void KRStrike::paintElement(QPainter &p, QPointF b, const QString &mech, double now)
{
    const double opacity = swings(mech) ? barOpacity(now) : 1;
    if (opacity <= 0)
        return;
    p.save();
    p.setOpacity(opacity);
    // Combined with the painter's own transform; replacing it would lose any offset the caller has
    // set.
    p.setWorldTransform(elementPlace(b, mech, now), true);
    const bool ball = mech == QLatin1String("ball");
    elementSprite_.draw(p, {0, 0}, swings(mech) ? QStringLiteral("bar") : mech, elementBounds(mech),
                        swings(mech) ? &drawBar : ball ? &drawBall : &drawDaisy);
    p.restore();
}

}  // namespace ink
