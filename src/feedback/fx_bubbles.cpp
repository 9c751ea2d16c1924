/*
 * Simulates and paints bubbles in a shared particle list, where k is 0 for a bubble and 1 for a
 * droplet. Keys add bubbles or start one popping; each drawn frame then moves, bursts and paints
 * them. A floating bubble has pop 0; after that pop counts the frames of its burst. Movement is a
 * fixed step per call, while `t` drives only the sway and the rim's hue.
 */
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "feedback/hsl.h"

namespace ink {

void FXSim::bubble(double r, std::optional<QPointF> at)
{
    const QPointF p = at.value_or(QPointF(W / 2, H / 2));
    // Away from the middle: a bubble starting left of W / 2 drifts left, any other right.
    const double side = p.x() < W / 2 ? -1 : 1;
    Part b;
    if (margins) {
        b.x = inMargin(side);
        b.vx = 0;
    } else {
        b.x = p.x() + U(-6, 6);
        b.vx = side * U(0.25, 0.9);
    }
    b.y = p.y() - 4;
    b.vy = U(-1.6, -0.7);
    b.hue = U(160, 320);
    b.life = U(2.2, 4.5);
    b.w = U(0, 6.28);
    b.r = r;
    parts.append(b);
    // The oldest go first. Droplets count toward the 160 too, but the list is trimmed only when a
    // bubble is added.
    if (parts.size() > 160)
        parts.remove(0, parts.size() - 160);
}

void FXSim::keyBubbles(const QString &k, std::optional<QPointF> caret)
{
    const double a = effectAmount();
    if (k == QLatin1String("Backspace")) {
        // From the end, so the newest floating bubble pops; those already bursting are passed
        // over, and repeated presses each take another.
        for (qsizetype i = parts.size(); i-- > 0;) {
            if (parts[i].k == 0 && parts[i].pop == 0) {
                parts[i].pop = 1;
                break;
            }
        }
    } else if (k == QLatin1String("Enter")) {
        for (int i = 0; i < 7; ++i)
            bubble(U(10, 22), caret);
    } else if (k == QLatin1String(" ")) {
        // The added 0.3 does not shrink with the effect amount: at a = 1 the threshold is 0.85,
        // against 0.55 in the branch below.
        if (random_() < 0.55 * a + 0.3)
            bubble(U(5, 16), caret);
    } else if (single(k)) {
        if (random_() < 0.55 * a)
            bubble(U(5, 12), caret);
    }
}

void FXSim::drawBubbles(FXCanvas &c, double t, double idle, bool calm)
{
    // Newest to oldest, so removing one never skips another; droplets added
    // on the way move from the next frame.
    for (qsizetype i = parts.size(); i-- > 0;) {
        // A copy, since appending droplets below may move the list's storage and leave a reference
        // dangling.
        Part p = parts[i];
        if (p.k == 1) {
            // From a life of 1, a droplet is painted in 16 frames and removed in the 17th.
            p.life -= 0.06;
            if (p.life <= 0) {
                parts.removeAt(i);
                continue;
            }
            p.x += p.vx;
            p.y += p.vy;
            parts[i] = p;
            c.setOpacity(p.life * 0.6);
            c.fillEllipse(QRectF(p.x - 1.4, p.y - 1.4, 2.8, 2.8), hsl(p.hue, 80, 70, 1));
            continue;
        }
        if (p.k != 0)
            continue;
        // Age is in seconds only at 60 calls a second.
        p.age += 1.0 / 60;
        if (p.pop == 0) {
            p.x += p.vx + 0.35 * std::sin(2 * t + p.w);
            p.y += p.vy;
            p.vy *= 0.997;
            p.vx *= 0.985;
            // Skips stage 1, so a bubble that ends by itself throws its droplets in this same
            // frame; one popped by a key gets there on the next draw.
            if (p.age > p.life || p.y < -30)
                p.pop = 2;
        } else {
            p.pop += 1;
        }
        // Both ways into a burst pass through 2 exactly once, so the droplets are released once.
        if (p.pop == 2) {
            for (int j = 0; j < 7; ++j) {
                const double a = j / 7.0 * 6.28;
                Part drop;
                drop.k = 1;
                drop.x = p.x + p.r * std::cos(a);
                drop.y = p.y + p.r * std::sin(a);
                drop.vx = 1.4 * std::cos(a);
                drop.vy = 1.4 * std::sin(a);
                drop.hue = p.hue;
                drop.life = 1;
                parts.append(drop);
            }
        }
        // The fade below reaches zero at pop 10, so nothing visible is lost here.
        if (p.pop >= 11) {
            parts.removeAt(i);
            continue;
        }
        // The index still holds: droplets were added only at the end.
        parts[i] = p;
        // Fades in over a quarter of a second of age, 15 frames; at pop 5 the bubble is half faded
        // and 1.3 times its size.
        const double alpha = p.pop == 0 ? std::min(4 * p.age, 1.0) : 1 - p.pop / 10.0;
        const double scale = p.pop == 0 ? 1 : 1 + 0.06 * p.pop;
        const double R = p.r * scale;
        const QPointF centre(p.x, p.y);
        QPainterPath circle;
        circle.addEllipse(centre, R, R);
        c.setOpacity(alpha * 0.9);
        const QPointF glint = centre - QPointF(0.35 * R, 0.35 * R);
        QRadialGradient body(glint, R, glint, 0.1 * R);
        body.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.22f));
        body.setColorAt(0.7, hsl(p.hue, 90, 75, 0.06));
        body.setColorAt(1, hsl(p.hue + 60, 90, 70, 0.22));
        c.fillInPlace(circle, body);
        // The rim (1 px) and the highlight (1.3 px, flat ends) are filled as
        // the outlines their strokes would make: no stroker, and bands of rows
        // that cover little more than the line itself.
        QPainterPath rim;
        // Odd-even filling leaves the inner circle empty, so only the ring is painted.
        rim.setFillRule(Qt::OddEvenFill);
        rim.addEllipse(centre, R + 0.5, R + 0.5);
        rim.addEllipse(centre, R - 0.5, R - 0.5);
        c.fillInPlace(rim, hsl(p.hue + 40 * t, 85, 65, 0.45));
        // Angles grow clockwise on screen (y down): from 3.6 to 4.4 radians.
        const double from = -3.6 * 180 / M_PI, sweep = -0.8 * 180 / M_PI;
        const auto arcBox = [&](double radius) { return QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)); };
        QPainterPath highlight;
        // Qt's arc angles are degrees growing counter-clockwise, hence the minus signs. The outer
        // edge runs forward and the inner one back, joined by straight ends into one closed band.
        highlight.arcMoveTo(arcBox(0.68 * R + 0.65), from);
        highlight.arcTo(arcBox(0.68 * R + 0.65), from, sweep);
        highlight.arcTo(arcBox(0.68 * R - 0.65), from + sweep, -sweep);
        highlight.closeSubpath();
        c.fillInPlace(highlight, QColor::fromRgbF(1, 1, 1, 0.75f));
    }
    // Otherwise the last particle's opacity would carry over to later drawing.
    c.setOpacity(1);
    if (idle > 8 && !calm && random_() < effectAmount() * 0.01) {
        const double x = U(0, 1) * W;
        // bubble() takes 4 off the height, so this one starts at H + 6 and rises into view.
        bubble(U(6, 14), QPointF(x, H + 10));
    }
}

}  // namespace ink
