/*
 * Poses the cat for its tricks and draws the props that go with them, each chosen by the event's
 * id; an id without a branch changes nothing. Poses and props share no state, so they meet only
 * because their periods and key fractions agree: the mouse, fish and mug timings appear in two or
 * three functions and must be changed together. Most movement runs on the seconds since the trick
 * began, while the nap's letters, the hearts and the speed lines run on the frame's free time.
 * With motion off, the props take a fixed place.
 */
#include "companion/cat_art.h"

#include "companion/pet_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

using PetAnim::alt;
using PetAnim::frac;
using PetAnim::kf;
using namespace PetInk;

// A smooth rise and fall over one cycle: 0 at u 0, 0.5 at 0.25, 1 at 0.5 and back to 0 at 1, so
// repeats join without a jerk.
double wave(double u)
{
    return (1 - std::cos(2 * std::numbers::pi * u)) / 2;
}


bool is(const QString &event, const char *id)
{
    return event == QLatin1String(id);
}

// A paw raised to swat: up and in by `c` (0 to 1) about its shoulder.
void swat(PetPen &leg, double c, double shoulderX)
{
    leg.translateBy(9 * c, -14 * c);
    leg.rotateAbout(-60 * c, shoulderX, 90);
}

} // namespace

void CatArt::bodyPose(PetPen &body, const QString &event, double since)
{
    if (is(event, "butterfly")) {
        // One jump in 1.6 seconds: the top, 12 units up, comes at 0.48, the landing at 0.96, and
        // the rest is a pause.
        body.translateBy(0, kf(frac(since / 1.6), {{0, 0}, {0.3, -12}, {0.6, 0}, {1, 0}}, true));
    } else if (is(event, "box")) {
        // Sinks the cat a little, so that the front of the box drawn later covers its lower part.
        body.translateBy(0, 6);
    } else if (is(event, "nap")) {
        const double c = wave(frac(since / 3));
        body.translateBy(0, 1.5 * c);
        body.scaleAbout(1, 1 - 0.03 * c, 60, 108);
    } else if (is(event, "zoomies")) {
        const double p = frac(since / 1.1);
        // A lap of 1.1 seconds: right until 0.45, a short stop, then left until 0.95. The cat is
        // mirrored about its middle at x 60 for the way back, and the change of direction falls
        // inside the stops at either end.
        body.translateBy(kf(p, {{0, -30}, {0.45, 30}, {0.5, 30}, {0.95, -30}, {1, -30}}, false), 0);
        body.scaleAbout(p >= 0.5 && p < 0.95 ? -1 : 1, 1, 60, 108);
    } else if (is(event, "flip")) {
        // 4.8 seconds hold exactly three flips of 1.6. Each ends on a full turn at ground level,
        // so the cat can stop there without a jump.
        if (since < 4.8) {
            const double p = frac(since / 1.6);
            body.translateBy(0, kf(p, {{0, 0}, {0.3, -34}, {0.6, 0}, {1, 0}}, true));
            body.rotateAbout(kf(p, {{0, 0}, {0.3, -180}, {0.6, -360}, {1, -360}}, true), 60, 80);
        }
    } else if (is(event, "mouse")) {
        // The cat crouches at nine tenths of its height until 0.4, leaps, and lands 24 to the
        // right at 0.8. frontProps() moves the mouse on the same 1.8 second cycle.
        const double p = frac(since / 1.8);
        body.translateBy(kf(p, {{0, 0}, {0.4, 0}, {0.6, 18}, {0.8, 24}, {1, 24}}, true),
                         kf(p, {{0, 4}, {0.4, 4}, {0.6, -16}, {0.8, 0}, {1, 0}}, true));
        body.scaleAbout(1, kf(p, {{0, 0.9}, {0.4, 0.9}, {0.6, 1}, {1, 1}}, true), 60, 108);
    } else if (is(event, "keys")) {
        // Walks from 26 left to 26 right in 4 seconds, then starts again from the left: at 3
        // seconds the shift is 0.75 * 52 - 26 = 13.
        body.translateBy(frac(since / 4) * 52 - 26, 0);
    }
}

void CatArt::legPose(PetPen &leg, const QString &event, double since, bool right)
{
    if (is(event, "mug")) {
        // Three swats of 0.7 seconds by the right paw. mug() starts to move the cup at 1.4, just
        // as the third swat begins.
        if (right && since < 2.1)
            swat(leg, wave(frac(since / 0.7)), 67.2);
    } else if (is(event, "yarn")) {
        swat(leg, alt(since, 0.55, 0), right ? 67.2 : 52.8);
    } else if (is(event, "knead")) {
        // The offset given to the right paw keeps the two from pressing in step.
        leg.translateBy(0, -3 * alt(since, 0.5, right ? 0.25 : 0));
    } else if (is(event, "keys")) {
        leg.translateBy(0, -3 * alt(since, 0.3, right ? 0.15 : 0));
    }
}

void CatArt::headPose(PetPen &head, const QString &event, double since)
{
    if (is(event, "mug") || is(event, "butterfly")) {
        const double a = alt(since, is(event, "mug") ? 1.0 : 1.6, 0);
        head.translateBy(3 * a, 0);
        head.rotateAbout(6 * a, 60, 52);
    } else if (is(event, "fish")) {
        // The head is highest at 0.6 of the cycle, the moment after which frontProps() stops
        // drawing the fish, so it looks caught.
        head.translateBy(0, kf(frac(since / 1.8), {{0, 0}, {0.4, 0}, {0.6, -8}, {1, 0}}, true));
    }
}

void CatArt::mug(const PetPen &pen, double since, bool motion)
{
    PetPen cup = pen;
    // The cup slides and tips for the first quarter of 2.4 seconds, then falls and fades. At 2.6
    // seconds p is 0.5 and the opacity 1 - 0.25 / 0.75, about 0.67. Capping p at 1 keeps the cup
    // gone afterwards.
    if (motion && since > 1.4) {
        const double p = std::min((since - 1.4) / 2.4, 1.0);
        cup.translateBy(kf(p, {{0, 0}, {0.25, 6}, {1, 14}}, true), kf(p, {{0, 0}, {0.25, 0}, {1, 40}}, false));
        cup.rotateAbout(kf(p, {{0, 0}, {0.25, 25}, {1, 150}}, true), 93, 79);
        if (p >= 0.25)
            cup.fadeBy(1 - (p - 0.25) / 0.75);
    }
    const QString body = QStringLiteral("M88 66 h11 v10 a3 3 0 0 1 -3 3 h-5 a3 3 0 0 1 -3 -3 z");
    cup.fill(body, hex("#f2efe6"));
    cup.stroke(body, hex("#8a8f97"), PetStroke::line(1));
    cup.stroke(QStringLiteral("M99 69 q4 0 4 3.5 q0 3.5 -4 3.5"), hex("#8a8f97"), PetStroke::line(1));
    // The shelf uses the untouched pen, so it stays in place while the cup falls off it.
    pen.fill(PetPen::roundedRect(84, 79, 26, 3, 1), hex("#9a6b45"));
}

void CatArt::nap(const PetPen &pen, double t, bool motion)
{
    pen.polygon({{0, 0}, {34, 0}, {90, 112}, {18, 112}}, QColor::fromRgbF(1, 226 / 255.f, 140 / 255.f, 0.35f));
    PetPen letters = pen;
    if (motion) {
        const double p = frac(t / 2);
        letters.translateBy(6 * p, kf(p, {{0, 6}, {1, -8}}, false));
        // The letters are fully faded at both ends of the loop, which hides their jump back down.
        letters.fadeBy(kf(p, {{0, 0}, {0.5, 1}, {1, 0}}, true));
    }
    const QColor grey = hex("#8a94a6");
    letters.text(QStringLiteral("z"), {QString(), 11, QFont::Bold}, grey, 78, 36);
    letters.text(QStringLiteral("z"), {QString(), 7.92, QFont::Bold}, grey, 84.6, 31.05);
}

void CatArt::frontProps(const PetPen &pen, const QString &event, double since, double t, bool motion)
{
    PetPen prop = pen;
    if (is(event, "butterfly")) {
        if (motion) {
            const double p = frac(since / 3.2);
            // One flight takes 3.2 seconds, the time of two jumps in bodyPose(). The wings are
            // drawn about the origin, so the shift alone places them and the vertical squash acts
            // as the flap.
            prop.translateBy(kf(p, {{0, 20}, {0.25, 55}, {0.5, 95}, {0.75, 60}, {1, 20}}, true),
                             kf(p, {{0, 30}, {0.25, 12}, {0.5, 30}, {0.75, 22}, {1, 30}}, true));
            prop.scaleBy(1, kf(p, {{0, 1}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}, {1, 1}}, true));
        } else {
            prop.translateBy(30, 30);
        }
        const QString wings = QStringLiteral("M0 0 q-6 -8 -9 -1 q3 5 9 1 q6 -8 9 -1 q-3 5 -9 1");
        prop.fill(wings, hex("#ffb347"));
        prop.stroke(wings, hex("#a8572a"), PetStroke::line(0.6));
    } else if (is(event, "yarn")) {
        // One value drives both the path and the spin, so the ball unwinds as it rolls back: at
        // 0.5 it is at x 63, turned by 200 degrees.
        const double a = motion ? alt(since, 2.2, 0) : 0;
        prop.translateBy(70 * a + 28, 102);
        prop.rotate(400 * a);
        prop.fill(PetPen::ellipse(-7, -7, 14, 14), hex("#d94b6a"));
        prop.stroke(QStringLiteral("M-6 -2 q6 -4 12 2 M-5 3 q6 -5 11 0 M-2 -6 q2 6 0 12"), hex("#a8304c"), PetStroke::line(1));
    } else if (is(event, "box")) {
        const QColor edge = hex("#8a6238");
        const QString front = QStringLiteral("M32 84 h56 v24 h-56 z");
        prop.fill(front, hex("#c9965e"));
        prop.stroke(front, edge, PetStroke::line(1));
        const QString flap = QStringLiteral("M32 84 l-8 -8 h56 l8 8 z");
        prop.fill(flap, hex("#ddab72"));
        prop.stroke(flap, edge, PetStroke::line(1));
        prop.stroke(QStringLiteral("M50 92 h20"), edge, PetStroke::line(1.5));
    } else if (is(event, "gift")) {
        // The sock slides in from 30 to the right during the first second, slow at both ends, and
        // fades in evenly: at half a second it is 15 away and half visible. Without motion e is 1,
        // its final place.
        const double e = motion && since < 1 ? since : 1;
        prop.translateBy((1 - e * e * (3 - 2 * e)) * 30, 0);
        prop.fadeBy(e);
        const QString sock = QStringLiteral("M84 96 h8 v-8 h7 v14 h-15 z");
        prop.fill(sock, hex("#5b8fd9"));
        prop.stroke(sock, hex("#2c5aa0"), PetStroke::line(1));
        prop.stroke(QStringLiteral("M92 90 h7"), white(), PetStroke::line(1.5));
    } else if (is(event, "knead")) {
        static const QPointF hearts[] = {{44, 30}, {76, 26}, {60, 16}};
        for (int i = 0; i < 3; ++i) {
            PetPen heart = pen;
            if (motion) {
                // The hearts run 0.4 seconds apart, and each is invisible where its 3 second loop
                // restarts.
                const double p = frac((t - 0.4 * i) / 3);
                heart.translateBy(0, kf(p, {{0, 6}, {1, -14}}, true));
                heart.fadeBy(kf(p, {{0, 0}, {0.3, 1}, {1, 0}}, true));
            }
            heart.fill(QStringLiteral("M%1 %2 c-3 -6 -11 -3 -7 3 l7 7 l7 -7 c4 -6 -4 -9 -7 -3z")
                           .arg(petNum(hearts[i].x()), petNum(hearts[i].y())),
                       hex("#ff8fb1"));
        }
        pen.fill(PetPen::roundedRect(30, 104, 60, 6, 3), hex("#7fb0d9"));
    } else if (is(event, "mouse")) {
        // The mouse darts 14 to the right between 0.5 and 0.7 of the cycle, while the cat is
        // already in the air.
        const double dx = motion ? kf(frac(since / 1.8), {{0, 0}, {0.5, 0}, {0.7, 14}, {1, 14}}, true) : 0;
        prop.translateBy(dx, 0);
        const QColor grey = hex("#9aa0a8");
        prop.fill(PetPen::ellipse(87, 100, 14, 8), grey);
        prop.fill(PetPen::ellipse(97.6, 99.6, 4.8, 4.8), grey);
        prop.stroke(QStringLiteral("M87 104 q-6 0 -8 -4"), grey, PetStroke::line(1.2));
    } else if (is(event, "fish")) {
        if (motion) {
            const double p = frac(since / 1.8);
            if (p > 0.6)
                return;
            // The fish flies in towards (62, 52), close to the centre of the cat's head.
            prop.translateBy(kf(p, {{0, 100}, {0.6, 62}}, false), kf(p, {{0, 10}, {0.6, 52}}, false));
            prop.rotate(500 * p);
        } else {
            prop.translateBy(80, 20);
        }
        prop.fill(QStringLiteral("M0 0 q6 -5 12 0 q-6 5 -12 0 z M12 0 l5 -4 v8 z"), hex("#ff9e3d"));
    } else if (is(event, "keys")) {
        static const char *const letters[] = {"a", "s", "d", "f"};
        for (int i = 0; i < 4; ++i) {
            if (motion) {
                // Each letter shows for 0.6 of a 2 second cycle, a quarter of a second behind its
                // left neighbour. Without motion all four stay visible.
                const double phase = frac((since - 0.25 * i) / 2);
                if (phase < 0.3 || phase >= 0.9)
                    continue;
            }
            prop.text(QString::fromLatin1(letters[i]), {QStringLiteral("Courier Prime"), 10, QFont::Bold},
                      hex("#2c2f36"), 20 + 22 * i, i % 2 == 0 ? 30 : 38);
        }
    } else if (is(event, "zoomies")) {
        if (motion) {
            const double p = frac(t / 0.6);
            prop.translateBy(6 * p, kf(p, {{0, 6}, {1, -8}}, false));
            prop.fadeBy(kf(p, {{0, 0}, {0.5, 1}, {1, 0}}, true));
        }
        prop.stroke(QStringLiteral("M14 80 h16 M10 90 h20 M16 100 h14"),
                    QColor::fromRgbF(120 / 255.f, 120 / 255.f, 120 / 255.f, 0.5f), PetStroke::line(2, Qt::RoundCap));
    }
}

} // namespace ink
