/*
 * Draws a potted plant that grows through stages 0 to 5, from a seed to a flowering crown with
 * stars. move() tilts or scales the caller's pen for what is drawn afterwards; draw() then paints
 * from back to front, so the pot covers the foot of the stem and the face lies on the pot. Parts
 * that need their own turn or squash use a copy of the pen, which leaves the other parts unturned.
 * The plant stands on the line x = 60, and y grows downwards.
 */
#include "companion/plant_art.h"

#include "companion/pet_art.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

using namespace PetInk;

// Both tables are indexed by stage without a check, so a stage outside 0 to 5 would read past
// them.
constexpr std::array<double, 6> stemHeight{0, 16, 30, 42, 50, 58};
constexpr std::array<int, 6> leafCount{0, 2, 4, 6, 8, 8};


// The top of the plant by stage: a bud up to 2, a single flower at 3, and a leafy crown with
// flowers from 4 on. top is the y of the stem's end.
void drawCrown(const PetPen &pen, qint64 stage, double top, double h)
{
    if (stage <= 2) {
        pen.fill(PetPen::ellipse(56, top - 7, 8, 10), petHSL(122, 42, 40));
        return;
    }
    if (stage == 3) {
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * std::numbers::pi * k / 5;
            const double px = 60 + 5 * std::cos(a), py = top + 5 * std::sin(a);
            PetPen petal = pen;
            // 57.3 turns radians into degrees, so the petal at k = 1 is turned by 72 and its long
            // side points away from the middle.
            petal.rotateAbout(a * 57.3, px, py);
            petal.fill(PetPen::ellipse(px - 4.5, py - 3, 9, 6), petHSL(h, 80, 70));
        }
        pen.fill(PetPen::ellipse(57, top - 3, 6, 6), hex("#ffd84a"));
        return;
    }
    pen.fill(PetPen::circle(60, top - 6, stage == 4 ? 18 : 22), petHSL(125, 40, 38));
    pen.fill(PetPen::circle(45, top + 2, 13), petHSL(118, 42, 44));
    pen.fill(PetPen::circle(75, top + 2, 13), petHSL(130, 38, 34));
    // These are named for the stage, not for their size: stage 4 has three flowers and stage 5 has
    // six. x is absolute, y is relative to top.
    static const std::array<QPointF, 3> four{{{52, -10}, {68, -4}, {60, 6}}};
    static const std::array<QPointF, 6> five{{{52, -14}, {68, -10}, {44, 4}, {76, 6}, {60, 0}, {57, -22}}};
    auto flower = [&](QPointF at) {
        const QPainterPath shape = PetPen::circle(at.x(), top + at.y(), 3.6);
        pen.fill(shape, petHSL(h, 80, 68));
        pen.stroke(shape, petHSL(h, 62, 40), PetStroke::line(0.8));
    };
    if (stage == 4) {
        for (QPointF at : four)
            flower(at);
    } else {
        for (QPointF at : five)
            flower(at);
    }
}

void drawStars(const PetPen &pen, double spin)
{
    PetPen stars = pen;
    // One turn about a common centre, so the stars circle together and keep their distances.
    stars.rotateAbout(spin, 60, 64);
    static const std::array<QPointF, 4> centres{{{30, 40}, {92, 46}, {86, 20}, {36, 16}}};
    for (QPointF c : centres) {
        const double x = c.x(), y = c.y();
        stars.polygon({{x, y - 4}, {x + 1.2, y - 1.2}, {x + 4, y}, {x + 1.2, y + 1.2}, {x, y + 4},
                       {x - 1.2, y + 1.2}, {x - 4, y}, {x - 1.2, y - 1.2}},
                      hex("#ffe36e"));
    }
}

// eyes is a vertical scale: 1 leaves them as drawn, 0.5 halves their height. Hungry lids are
// squashed together about one line, round eyes each about its own centre.
void drawFace(const PetPen &pen, const PetLook &look, const PetFrame &frame, double eyes)
{
    const QColor ink = hex("#2a1a14");
    const bool hungry = look.mood == QLatin1String("hungry");
    if (hungry) {
        PetPen lids = pen;
        if (eyes != 1)
            lids.scaleAbout(1, eyes, 60, 101);
        lids.stroke(QStringLiteral("M50 100 q3 2 6 0 M64 100 q3 2 6 0"), ink, PetStroke::line(2, Qt::RoundCap));
    } else {
        for (double x : {53.0, 67.0}) {
            PetPen eye = pen;
            if (eyes != 1)
                eye.scaleAbout(1, eyes, x, 100);
            eye.fill(PetPen::circle(x, 100, 2.6), ink);
        }
    }
    // A bite replaces the mouth of any mood. Otherwise the hungry curve bulges upwards as a frown
    // and the other one downwards as a smile.
    if (frame.chomp)
        pen.fill(PetPen::ellipse(56.5, 103, 7, 6), ink);
    else
        pen.stroke(hungry ? QStringLiteral("M56 105 q4 -2 8 0") : QStringLiteral("M56 105 q4 3 8 0"), ink,
                   PetStroke::line(1.8, Qt::RoundCap));
    if (look.mood == QLatin1String("stuffed")) {
        pen.fill(PetPen::ellipse(44, 102.2, 6, 3.6), blush(0.55));
        pen.fill(PetPen::ellipse(70, 102.2, 6, 3.6), blush(0.55));
    }
}

} // namespace

void PlantArt::move(PetPen &pen, const PetFrame &frame, double sway)
{
    // The bite takes precedence over swaying, and with neither flag set the pen stays as it was.
    // The pivot (60, 95) lies in the pot, so the crown swings more than the base.
    if (frame.chomp) {
        pen.rotateAbout(-3, 60, 95);
        pen.scaleAbout(1.03, 1.03, 60, 95);
    } else if (frame.motion) {
        pen.rotateAbout(1.8 * sway, 60, 95);
    }
}

// Returns the y of the stem's end: 90 at stage 0, where there is no stem, and 32 at stage 5.
double PlantArt::draw(const PetPen &pen, const PetLook &look, const PetFrame &frame, qint64 stage, double eyes,
                      double spin)
{
    const double h = look.hue;
    const double hs = stemHeight[std::size_t(stage)];
    const double top = 90 - hs;
    pen.fill(PetPen::ellipse(34, 103.5, 52, 9), shadow());
    if (stage == 0) {
        pen.fill(PetPen::ellipse(54, 84, 12, 8), petHSL(32, 45, 42));
        if (look.prog > sproutAt)
            pen.stroke(QStringLiteral("M60 85 q2 -6 6 -7"), petHSL(110, 45, 40), PetStroke::line(2, Qt::RoundCap));
    } else {
        // The control point sits at half height and shifts with the stage: x is 58 at stage 1, 60
        // at stage 3, which is straight, and 62 at stage 5, so the bend changes sides.
        pen.stroke(QStringLiteral("M60 90 Q%1 %2 60 %3").arg(petNum(57 + double(stage)), petNum(90 - 0.5 * hs),
                                                             petNum(top)),
                   petHSL(110, 40, 32), PetStroke::line(0.7 * double(stage) + 2.4, Qt::RoundCap));
        const int n = leafCount[std::size_t(stage)];
        const double lw = 1.4 * double(stage) + 7;
        for (int i = 0; i < n; ++i) {
            const double side = i % 2 == 0 ? -1 : 1;
            // The centre lies a little less than half a leaf length from the stem, so the inner
            // end still reaches it.
            const double cx = 60 + 0.9 * lw * side;
            // Leaves climb from a quarter of the stem's height and alternate sides. At stage 1,
            // with a height of 16 and two leaves, they sit at y 84 and 78.4.
            const double cy = 88 - hs * (0.7 * i / n + 0.25);
            PetPen leaf = pen;
            leaf.rotateAbout(-28 * side, cx, cy);
            const QPainterPath shape = PetPen::ellipse(cx - lw, cy - 0.45 * lw, 2 * lw, 0.9 * lw);
            leaf.fill(shape, petHSL(112 + 5 * i, 48, 40 + 5 * (i % 3)));
            leaf.stroke(shape, petHSL(120, 40, 25), PetStroke::line(1));
        }
        drawCrown(pen, stage, top, h);
        if (stage == 5)
            drawStars(pen, spin);
    }
    // The pot takes its hue from the look, as the flowers do.
    const QString pot = QStringLiteral("M38 92 L82 92 L77 112 L43 112 Z");
    pen.fill(pot, petHSL(h, 45, 52));
    pen.stroke(pot, petHSL(h, 40, 28), PetStroke::line(1.5));
    const QPainterPath rim = PetPen::roundedRect(35, 87, 50, 8, 3);
    pen.fill(rim, petHSL(h, 45, 60));
    pen.stroke(rim, petHSL(h, 40, 28), PetStroke::line(1.5));
    drawFace(pen, look, frame, eyes);
    return top;
}

} // namespace ink
