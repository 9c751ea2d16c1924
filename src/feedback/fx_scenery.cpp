/*
 * Steps and paints the scenery: falling snow, a fading star, a pumpkin with a cobweb in the other
 * corner, and bats. Snow and bats split moving from drawing, so that they can advance on a frame
 * that is not drawn; their positions change by a fixed step on each move call. The pumpkin reports
 * where it stands, and the cobweb takes that point to choose its own corner, so the pumpkin has to
 * come first.
 */
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "theme/color_from_hex.h"

namespace ink {

void FXSim::moveSnow(double t, double sp)
{
    // At amount 1 the chance of a new flake is 0.15 a step when nobody types and 0.95 at full
    // speed. Larger amounts can push it past 1, which still adds just one flake.
    if (random_() < (0.8 * sp + 0.15) * effectAmount()) {
        Part flake;
        flake.k = 3;
        // One gutter of 30 is enough to keep new flakes out of the text. The coin may still pick
        // the narrow side, where inMargin() falls back to a small strip.
        flake.x = gutL >= 30 || gutR >= 30 ? inMargin(coin() ? 1 : -1) : U(0, 1) * W;
        flake.y = -6;
        flake.vy = U(0.4, 1.1);
        // In eighths of a pixel, so that flakes share a handful of kept looks.
        flake.r = std::round(U(1, 2.8) * 8) / 8;
        flake.ph = U(0, 6.28);
        flake.life = 1;
        parts.append(flake);
    }
    // Walking backwards means a removal shifts only flakes already visited. After removeAt() the
    // reference p no longer names this flake, hence the immediate continue.
    for (qsizetype i = parts.size(); i-- > 0;) {
        Part &p = parts[i];
        if (p.k != 3)
            continue;
        p.y += p.vy;
        if (p.y > H + 5) {
            parts.removeAt(i);
            continue;
        }
        p.x += 0.3 * std::sin(t + p.ph);
    }
}

void FXSim::drawSnow(FXCanvas &c)
{
    const QPen rim(QColor::fromRgbF(120 / 255.f, 150 / 255.f, 190 / 255.f, 0.55f), 0.7);
    // Newest first: where flakes overlap, the older one lies on top.
    for (qsizetype i = parts.size(); i-- > 0;) {
        const Part &p = parts[i];
        if (p.k != 3)
            continue;
        // Flakes over the text column are fainter, so that the writing stays readable.
        c.setOpacity(p.x <= textL || p.x >= textR ? 0.75 : 0.25);
        // Only the radius goes into the key, so the picture is drawn around the origin and placed
        // separately. Eighths from 1 to 2.75 give 15 looks; adding the position would make nearly
        // every flake its own.
        const FXStills::Key look = FXCanvas::look("snowflake", {p.r});
        // Room for the rim's outer half and the soft edge: a radius of 2 reaches 3.7.
        const double reach = p.r + rim.widthF() + 1;
        c.stamp(look, QRectF(-reach, -reach, 2 * reach, 2 * reach), QPointF(p.x, p.y), [&](QPainter &painter) {
            QPainterPath flake;
            flake.addEllipse(QPointF(), p.r, p.r);
            painter.fillPath(flake, Qt::white);
            painter.strokePath(flake, rim);
        });
    }
}

void FXSim::drawStar(FXCanvas &c)
{
    if (star <= 0)
        return;
    // The star grows as it fades: radius 10 at star 1, 21 at 0.5, close to 32 just before it
    // vanishes.
    const double R = 10 + 22 * (1 - star);
    QPainterPath outline;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up, as y counts downwards, and turns 36 degrees a step; outer and inner
        // corners alternate to make five points.
        const double theta = -1.5708 + 0.6283 * k;
        const double d = k % 2 ? 0.45 * R : R;
        const QPointF point(W / 2 + d * std::cos(theta), 34 + d * std::sin(theta));
        if (k == 0)
            outline.moveTo(point);
        else
            outline.lineTo(point);
    }
    outline.closeSubpath();
    c.setOpacity(star);
    c.fill(outline, colorFromHex(QStringLiteral("#ffe27a")));
}

void FXSim::drawPumpkin(FXCanvas &c, double sp, QPointF &at)
{
    const double px = gutR > 50 ? W - 34 : 30;
    const double py = H - 30;
    at = QPointF(px, py);
    c.setOpacity(1);
    // Body, ribs and stem never change: one kept picture, its opacity drawn in.
    c.paintStill(FXCanvas::look("pumpkin", {px, py}), QRectF(px - 21, py - 22, 42, 39), [&](QPainter &p) {
        p.setOpacity(0.95);
        QPainterPath body;
        body.addEllipse(QRectF(px - 20, py - 16, 40, 32));
        p.fillPath(body, colorFromHex(QStringLiteral("#e8741c")));
        const QPen rib(QColor::fromRgbF(120 / 255.f, 50 / 255.f, 0, 0.6f), 1.2);
        for (const double left : {px - 13, px - 5, px + 3}) {
            QPainterPath shape;
            shape.addEllipse(QRectF(left, py - 15, 10, 30));
            p.strokePath(shape, rib);
        }
        QPainterPath stem;
        stem.addRect(QRectF(px - 2, py - 21, 4, 6));
        p.fillPath(stem, colorFromHex(QStringLiteral("#3b6b1f")));
    });
    c.setOpacity(0.95);
    // The face is redrawn each time because it follows the typing: at speed 0 its alpha is 0.35,
    // at speed 1 it is full. The random 0.08 makes it flicker, and uses up one number from the
    // injected source per drawing.
    const QColor face = QColor::fromRgbF(1, float(std::min((190 + 60 * sp) / 255, 1.0)), 60 / 255.f,
                                         float(std::min(0.35 + 0.65 * sp + U(0, 0.08), 1.0)));
    QPainterPath features;
    features.addPolygon(QPolygonF({{px - 10, py - 4}, {px - 5, py - 9}, {px - 2, py - 3}}));
    features.closeSubpath();
    features.addPolygon(QPolygonF({{px + 10, py - 4}, {px + 5, py - 9}, {px + 2, py - 3}}));
    features.closeSubpath();
    features.addPolygon(QPolygonF({{px - 11, py + 3},
                                   {px - 6, py + 8},
                                   {px - 2, py + 5},
                                   {px + 2, py + 9},
                                   {px + 6, py + 5},
                                   {px + 11, py + 3},
                                   {px, py + 12}}));
    features.closeSubpath();
    features.setFillRule(Qt::WindingFill);
    c.fill(features, face);
}

void FXSim::drawCobweb(FXCanvas &c, QPointF pumpkin)
{
    // The web hangs in the bottom corner away from the pumpkin, and d points from that corner into
    // the canvas.
    const double cx = pumpkin.x() <= W / 2 ? W : 0;
    const double d = cx != 0 ? -1 : 1;
    auto angle = [](int k) { return k * 1.5708 / 5; };
    QPainterPath web;
    for (int k = 0; k <= 5; ++k) {
        web.moveTo(cx, H);
        web.lineTo(cx + d * 70 * std::cos(angle(k)), H - 70 * std::sin(angle(k)));
    }
    for (const double rho : {20.0, 38.0, 56.0}) {
        web.moveTo(cx + d * rho, H);
        for (int k = 1; k <= 5; ++k) {
            const double a = angle(k);
            // The control point lies about half a step back in angle and 4 pixels nearer the
            // corner, so each thread sags inwards between two spokes.
            web.quadTo(QPointF(cx + d * (rho - 4) * std::cos(a - 0.16), H - (rho - 4) * std::sin(a - 0.16)),
                       QPointF(cx + d * rho * std::cos(a), H - rho * std::sin(a)));
        }
    }
    c.setOpacity(0.28);
    c.strokeStill(web, QPen(colorFromHex(QStringLiteral("#9aa0a8")), 0.8));
}

void FXSim::bat()
{
    Bat b;
    const bool fromLeft = coin();
    // Starts 30 outside the edge, within the 40 that moveBats() allows; a start beyond that could
    // be removed on its first step.
    b.x = fromLeft ? -30 : W + 30;
    b.y = U(30, std::min(H / 4, 140.0));
    b.vx = (fromLeft ? 1 : -1) * U(2.2, 3.6);
    b.ph = U(0, 6);
    bats.append(b);
}

void FXSim::moveBats(double t)
{
    for (qsizetype i = bats.size(); i-- > 0;) {
        Bat &b = bats[i];
        b.x += b.vx;
        if (b.x < -40 || b.x > W + 40) {
            bats.removeAt(i);
            continue;
        }
        b.y += 1.2 * std::sin(4 * t + b.ph);
    }
}

void FXSim::drawBats(FXCanvas &c, double t)
{
    const QColor wing = colorFromHex(QStringLiteral("#1c1426"));
    for (qsizetype i = bats.size(); i-- > 0;) {
        const Bat &b = bats[i];
        // Swings between -1 and 1; a positive value lifts the wings, the tips by up to 2 pixels
        // and the curve's control points by up to 10.
        const double f = std::sin(22 * t + b.ph);
        const double x = b.x;
        const double y = b.y;
        QPainterPath body(QPointF(x, y));
        body.quadTo(QPointF(x - 9, y - 10 * f), QPointF(x - 18, y - 2 * f));
        body.quadTo(QPointF(x - 12, y + 1), QPointF(x - 8, y + 4));
        body.quadTo(QPointF(x - 3, y + 2), QPointF(x, y + 5));
        body.quadTo(QPointF(x + 3, y + 2), QPointF(x + 8, y + 4));
        body.quadTo(QPointF(x + 12, y + 1), QPointF(x + 18, y - 2 * f));
        body.quadTo(QPointF(x + 9, y - 10 * f), QPointF(x, y));
        body.setFillRule(Qt::WindingFill);
        c.setOpacity(0.85);
        c.fill(body, wing);
    }
}

}  // namespace ink
