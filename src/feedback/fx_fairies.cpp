/*
 * Keeps a small flock of fairies wandering in the page margins and the sparkles they shed. Keys
 * and frames both top up the flock first; a key then throws sparkles or starts loops, while
 * drawing a frame also moves each fairy one step, so motion is counted in frames. Sparkles go into
 * the shared parts list, where a separate pass ages, moves and draws them and leaves parts of
 * other kinds alone.
 */
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "feedback/hsl.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

constexpr double fairyHues[] = {300, 190, 50, 120, 330};

FXSim::Part sparkle(QPointF at, double vx, double vy, double r, double hue)
{
    FXSim::Part s;
    // The tag drawSparkles looks for; it passes over parts with any other k.
    s.k = 2;
    s.x = at.x();
    s.y = at.y();
    s.vx = vx;
    s.vy = vy;
    s.r = r;
    s.hue = hue;
    s.life = 1;
    return s;
}

}  // namespace

void FXSim::fairiesInit()
{
    // With a speed of 0.5 and an amount of 1 this gives 2 + 2 = 4 fairies; at speed 0 two remain.
    const auto target = int(std::round(4 * speed() * effectAmount())) + 2;
    while (fairies.size() < target) {
        Fairy f;
        f.side = coin() ? 1 : -1;
        f.x = inMargin(f.side);
        // The floor of 41 keeps the range the right way round when the area is under 101 high.
        f.y = U(40, std::max(H - 60, 41.0));
        f.hue = fairyHues[index(5)];
        f.ph = U(0, 6.28);
        fairies.append(f);
    }
    // A surplus leaves one fairy at a time and by rare chance, so the flock thins out gradually
    // when typing slows.
    if (fairies.size() > target && fairies.size() >= 3 && random_() < 0.01)
        fairies.removeLast();
}

void FXSim::keyFairies(const QString &k)
{
    fairiesInit();
    if (fairies.isEmpty())
        return;
    Fairy &chosen = fairies[index(fairies.size())];
    if (single(k)) {
        // The count stays fractional and the loop rounds it up: an amount of 0.6 gives 2.2, hence
        // three sparkles.
        const double count = 2 * effectAmount() + 1;
        for (int c = 0; c < count; ++c) {
            // Drawn in statements of their own because C++ leaves the order of evaluating
            // arguments open, which could swap the random numbers between vx and vy.
            const double vx = U(-1, 1);
            const double vy = U(-1.4, 0.4);
            parts.append(sparkle({chosen.x, chosen.y}, vx, vy, U(1, 2.6), chosen.hue));
        }
    }
    if (k == QLatin1String(" ") && random_() < 0.25)
        chosen.loop = true;
    if (k == QLatin1String("Enter"))
        for (Fairy &f : fairies)
            f.loop = true;
}

void FXSim::drawFairies(FXCanvas &c, double t, double sp, bool calm)
{
    fairiesInit();
    QPainter &painter = c.painter();
    const QColor cream = colorFromHex(QStringLiteral("#fff8e6"));
    for (Fairy &f : fairies) {
        // A new target is picked when tx is 0, when the fairy is within 8 of the old one, or now
        // and then by chance.
        if (f.tx == 0 || std::hypot(f.tx - f.x, f.ty - f.y) < 8 || random_() < 0.004) {
            // With both margins under 30 either side will do; with only the fairy's own side that
            // narrow, it crosses over. For gutL 20 and gutR 100, a fairy on side -1 moves to side
            // 1.
            if (gutL < 30 && gutR < 30)
                f.side = coin() ? 1 : -1;
            else if ((f.side > 0 ? gutR : gutL) < 30)
                f.side = -f.side;
            f.tx = inMargin(f.side);
            f.ty = U(30, std::max(H - 50, 31.0));
        }
        // The share of the remaining distance covered per frame: 0.012 at sp 0, 0.062 at sp 1.
        const double ease = calm ? 0.01 : 0.012 + 0.05 * sp;
        const double x = f.x;
        const double y = f.y;
        f.x = x + (sp + 0.4) * std::sin(3 * t + f.ph) + ease * (f.tx - x);
        f.y = y + (sp + 0.5) * std::cos(2.3 * t + f.ph) + ease * (f.ty - y);
        QPointF offset;
        if (f.loop) {
            f.la += 0.16;
            // The circle shifts only the drawn place, not f.x and f.y. It starts at no offset and
            // ends on the 40th step, when la reaches 6.4, about 2 pixels from where it began.
            offset = QPointF(18 * std::cos(f.la) - 18, 18 * std::sin(f.la));
            if (f.la > 6.28) {
                f.loop = false;
                f.la = 0;
            }
        }
        const QPointF p = QPointF(f.x, f.y) + offset;
        const double glow = 0.55 + 0.45 * sp + (f.loop ? 0.3 : 0);
        if (!calm && random_() < sp + 0.25) {
            const double vx = U(-0.3, 0.3);
            const double vy = U(0.1, 0.6);
            parts.append(sparkle(p, vx, vy, U(0.6, 1.8), f.hue));
        }

        // A fairy's halo differs only by its hue and glow, which scales it
        // evenly (it fades out to nothing at its rim): kept, and faded in.
        c.setOpacity(std::min(0.7 * glow, 1.0));
        // The look names the hue alone, so nothing else that varies may be painted here; the glow
        // comes in through the opacity set above.
        c.stamp(
            FXCanvas::look("fairy halo", {f.hue}), QRectF(-17, -17, 34, 34), p,
            [&](QPainter &painter) {
                QRadialGradient shine(QPointF(), 16);
                shine.setColorAt(0, hsl(f.hue, 100, 85, 1));
                shine.setColorAt(1, hsl(f.hue, 100, 70, 0));
                QPainterPath disc;
                disc.addEllipse(QPointF(), 16, 16);
                painter.fillPath(disc, shine);
            },
            true);
        c.setOpacity(1);

        // Runs between 0 and 1 and drives both width and spread: at 0.5 the upper wings are 8 wide
        // and sit 2.5 out from the middle.
        const double beat = std::abs(std::sin(t * (18 + 20 * sp) + f.ph));
        const double wu = 1 + 6 * beat;
        const double wl = 0.6 + 4 * beat;
        const struct {
            QPointF origin;
            double turn;
            QRectF shape;
            bool outlined;
        } wings[] = {
            {{p.x() - 5 * beat, p.y() - 3}, -0.5, {-wu, -4, 2 * wu, 8}, true},
            {{p.x() - 3.5 * beat, p.y() + 3}, 0.4, {-wl, -2.6, 2 * wl, 5.2}, false},
            {{p.x() + 5 * beat, p.y() - 3}, 0.5, {-wu, -4, 2 * wu, 8}, true},
            {{p.x() + 3.5 * beat, p.y() + 3}, -0.4, {-wl, -2.6, 2 * wl, 5.2}, false},
        };
        for (const auto &wing : wings) {
            painter.save();
            painter.translate(wing.origin);
            // The turns are in radians, while QPainter takes degrees.
            painter.rotate(wing.turn * 180 / M_PI);
            QPainterPath shape;
            shape.addEllipse(wing.shape);
            c.fill(shape, hsl(f.hue, 90, 92, 0.55));
            if (wing.outlined)
                c.stroke(shape, QPen(hsl(f.hue, 70, 60, 0.5), 0.7));
            painter.restore();
        }
        // Every fairy's body is the same: kept, and copied in.
        c.stamp("fairy body", QRectF(-2.8, -6.4, 5.6, 12), p, [&](QPainter &painter) {
            // Both ellipses stay 1 inside the local rectangle on every side; a larger body needs a
            // larger rectangle.
            for (const QRectF &part : {QRectF(-1.6, -2.6, 3.2, 7.2), QRectF(-1.8, -5.4, 3.6, 3.6)}) {
                QPainterPath shape;
                shape.addEllipse(part);
                painter.fillPath(shape, cream);
            }
        });
    }
}

void FXSim::drawSparkles(FXCanvas &c, double t)
{
    // Walks backwards so that removing a part does not make the loop skip the next one.
    for (qsizetype i = parts.size(); i-- > 0;) {
        Part &s = parts[i];
        if (s.k != 2)
            continue;
        // Starting from a life of 1, a sparkle is drawn 45 times and removed on the 46th pass.
        s.life -= 0.022;
        if (s.life <= 0) {
            parts.removeAt(i);
            continue;
        }
        s.x += s.vx;
        s.y += s.vy;
        c.setOpacity(s.life);
        // The index serves as a phase, so neighbours twinkle out of step; a radius of 2 swings
        // between 1.4 and 2.6.
        const double size = s.r * (1 + 0.3 * std::sin(20 * t + double(i)));
        c.fillSparkle(QPointF(s.x, s.y), size, hsl(s.hue, 100, 85, 1));
    }
    // The cap counts parts of every kind. New sparkles join at the back, so the oldest entries go
    // first.
    if (parts.size() > 400)
        parts.remove(0, parts.size() - 400);
    c.setOpacity(1);
}

}  // namespace ink
