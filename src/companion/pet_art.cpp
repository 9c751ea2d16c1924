/*
 * Draws the non-human companions, an egg that becomes a monster or a plant, and tells callers when
 * one drawing equals another. motionOf turns the frame's time into breath, blink, wobble and spin;
 * monsterOrPlant applies the breath to a pen, draws the figure for its stage and places
 * accessories with the same pen. pose, onlyBreathingSlowly and progressMarks read the same motion
 * values, stage limits and thresholds as the drawing, so a change to one side has to be made on
 * the other.
 */
#include "companion/pet_art.h"

#include "companion/plant_art.h"

#include <algorithm>
#include <array>

namespace ink {

namespace {

using namespace PetInk;

// Indexed by stage; entry 0 only fills the place of the egg, which has fixed measures.
constexpr std::array<double, 6> bodyRadius{0, 22, 27, 31, 34, 37};
constexpr std::array<PetAnim::Key, 4> blinkTable{{{0, 1}, {0.93, 1}, {0.955, 0.08}, {1, 1}}};
// Degrees over a 3.2 s cycle: the egg rests for the first 2.5 s, then rocks with shrinking swings.
constexpr std::array<PetAnim::Key, 6> eggWobble{{{0, 0}, {0.78, 0}, {0.84, -6}, {0.9, 5}, {0.95, -2}, {1, 0}}};
// The progress to the next stage past which an egg shows its crack, then its eyes.
constexpr double eggCrackAt = 0.4, eggEyesAt = 0.8;


// The slow motion of one frame: the breath (the plant's sway), the blink, the
// egg's wobble and the turn of a full-grown figure's aura or stars.
struct Motion {
    // The defaults are the still figure: no breath, eyes fully open, egg upright.
    double breath = 0;
    double openness = 1;
    double wobble = 0;
    double spin = 0;
};

bool isEgg(const PetLook &look)
{
    return PetArt::legacyStage(look.stage) == 0 && look.kind != QLatin1String("plant");
}

// A plant sways, and a hungry figure breathes, slower than a content one.
bool breathesSlowly(const PetLook &look)
{
    return look.kind == QLatin1String("plant") || look.mood == QLatin1String("hungry");
}

Motion motionOf(const PetLook &look, const PetFrame &frame)
{
    Motion motion;
    if (!frame.motion)
        return motion;
    motion.breath = PetAnim::breath(frame.t, breathesSlowly(look) ? 4.5 : 2.6);
    motion.openness = PetAnim::kf(PetAnim::cycle(frame.t, 5.5), blinkTable, false);
    motion.wobble = PetAnim::kf(PetAnim::cycle(frame.t, 3.2), eggWobble, true);
    // One full turn in 14 s, in degrees.
    motion.spin = PetAnim::cycle(frame.t, 14) * 360;
    // A blink (an egg's wobble) passes in a few frames, at any moment of the
    // breath: the breath beneath it is taken to its nearest quarter, so that
    // the few poses of a blink come round within a few blinks, each drawn
    // once and kept, not once in minutes. The figure stands less than half a
    // point from where it would at the writing page's size, for a blink.
    if (isEgg(look) ? motion.wobble != 0 : motion.openness != 1)
        motion.breath = std::round(motion.breath * 4) / 4;
    return motion;
}

void drawEgg(const PetPen &pen, const PetLook &look, const PetFrame &frame, double wobble, double h)
{
    // Drawn with the unturned pen, so the shadow lies still while the egg rocks.
    pen.fill(PetPen::ellipse(34, 103.5, 52, 9), shadow());
    PetPen egg = pen;
    if (frame.motion && !frame.chomp)
        egg.rotateAbout(wobble, 60, 104);
    const QPainterPath shell = PetPen::ellipse(35, 42, 50, 64);
    egg.fill(shell, petHSL(h, 45, 90));
    egg.stroke(shell, petHSL(h, 62, 32), PetStroke::line(2.5));
    const QColor spot = petHSL(h, 62, 68);
    egg.fill(PetPen::ellipse(43, 58.5, 12, 9), spot);
    egg.fill(PetPen::ellipse(63, 78.5, 14, 11), spot);
    egg.fill(PetPen::ellipse(63.5, 54, 7, 6), spot);
    egg.fill(PetPen::ellipse(45, 87.5, 6, 5), spot);
    // Both marks appear only once progress is above the threshold, which is the same test
    // progressMarks counts.
    if (look.prog > eggCrackAt)
        egg.stroke(QStringLiteral("M40 72 l6 -5 l5 6 l6 -7 l5 6 l6 -5 l6 5"), petHSL(h, 62, 25),
                   PetStroke::line(2, Qt::FlatCap, Qt::RoundJoin));
    if (look.prog > eggEyesAt) {
        egg.fill(PetPen::ellipse(52.2, 64.2, 3.6, 3.6), petHSL(h, 62, 15));
        egg.fill(PetPen::ellipse(62.2, 64.2, 3.6, 3.6), petHSL(h, 62, 15));
    }
}

void drawMonsterEye(const PetPen &pen, const PetLook &look, double x, double ey, double er, double openness,
                    const QColor &outline, double h)
{
    PetPen eye = pen;
    // Scaling toward the eye's centre line closes white, lid and pupil together.
    if (openness != 1)
        eye.scaleAbout(1, openness, x, ey);
    const QPainterPath white = PetPen::circle(x, ey, er);
    eye.fill(white, PetInk::white());
    eye.stroke(white, outline, PetStroke::line(1.5));
    if (look.mood == QLatin1String("hungry")) {
        // The arc runs from the left edge over the top to the right, so the lid covers the upper
        // half of the eye.
        const QString lid = QStringLiteral("M%1 %2 A%3 %3 0 0 1 %4 %2 Z")
                                .arg(petNum(x - er), petNum(ey), petNum(er), petNum(x + er));
        eye.fill(lid, petHSL(h, 62, 50));
        eye.stroke(lid, outline, PetStroke::line(1.5));
        // The pupil is moved down, reaching from 0.05 er above the centre to 0.75 er below it, so
        // it looks out from under the lid.
        eye.fill(PetPen::circle(x, ey + 0.35 * er, 0.4 * er), hex("#1b1b22"));
    } else {
        eye.fill(PetPen::circle(x + 0.15 * er, ey + 0.1 * er, 0.5 * er), hex("#1b1b22"));
        eye.fill(PetPen::circle(x + 0.32 * er, ey - 0.2 * er, 0.18 * er), PetInk::white());
    }
}

// Stages 1 to 5; returns nothing, the anchors follow from r.
void drawMonster(const PetPen &pen, const PetLook &look, const PetFrame &frame, qint64 stage, double h,
                 double openness, double spin)
{
    const double r = bodyRadius[std::size_t(stage)];
    // The body's half height is 0.95 r, so its lower edge is at y 104 at every stage and the
    // figure grows upward. Stage 1 has r = 22 and a centre at 83.1, stage 5 has r = 37 and 68.85.
    const double cy = 104 - 0.95 * r;
    const QColor body = petHSL(h, 62, 58), outline = petHSL(h, 62, 30), belly = petHSL(h, 70, 80);
    auto n = [](double v) { return petNum(v); };

    if (stage == 5) {
        PetPen aura = pen;
        aura.rotateAbout(spin, 60, 64);
        PetStroke dashed = PetStroke::line(2);
        dashed.dashes = {4, 7};
        aura.stroke(PetPen::circle(60, cy, 1.45 * r), petHSL(h, 80, 70), dashed);
    }
    pen.fill(PetPen::ellipse(34, 103.5, 52, 9), shadow());
    // Wings, tail, feet, arms and horns come before the body, which then covers the places where
    // they join it.
    if (stage >= 4) {
        for (double side : {-1.0, 1.0}) {
            // All ten values go into one arg call, which replaces the markers in a single pass.
            const QString wing = QStringLiteral("M%1 %2 q%3 %4 %5 %6 q%7 %8 %9 %10 Z")
                                     .arg(n(60 + side * 0.55 * r), n(cy - 0.3 * r), n(side * 1.25 * r),
                                          n(-0.9 * r), n(side * 0.95 * r), n(0.55 * r), n(-side * 0.25 * r),
                                          n(-0.1 * r), n(-side * 0.55 * r), n(0.05 * r));
            pen.fill(wing, petHSL(h, 62, 46));
            pen.stroke(wing, outline, PetStroke::line(2));
        }
    }
    if (stage >= 3) {
        const QString tail = QStringLiteral("M%1 %2 q%3 %4 %5 %6")
                                 .arg(n(60 + 0.7 * r), n(cy + 0.5 * r), n(0.9 * r), n(0.1 * r), n(0.8 * r),
                                      n(-0.7 * r));
        // The wide dark stroke goes first and the narrower body colour over it, leaving a rim of
        // 0.04 r on each side. The extra segment is only in the dark one, so the tail ends in a
        // dark tip.
        pen.stroke(tail + QStringLiteral(" l%1 %2").arg(n(0.1 * r), n(0.35 * r)), outline,
                   PetStroke::line(0.22 * r, Qt::RoundCap, Qt::RoundJoin));
        pen.stroke(tail, body, PetStroke::line(0.14 * r, Qt::RoundCap));
    }
    for (double side : {-1.0, 1.0})
        pen.fill(PetPen::ellipse(60 + side * 0.45 * r - 0.3 * r, cy + 0.88 * r - 0.17 * r, 0.6 * r, 0.34 * r),
                 petHSL(h, 62, 40));
    if (stage >= 3) {
        for (double side : {-1.0, 1.0}) {
            // Each arm is an ellipse around this point and turns about it, so the tilt does not
            // shift the arm.
            const double ax = 60 + side * 0.98 * r, ay = cy + 0.15 * r;
            PetPen arm = pen;
            arm.rotateAbout(side < 0 ? 25 : -25, ax, ay);
            const QPainterPath shape = PetPen::ellipse(ax - 0.2 * r, ay - 0.32 * r, 0.4 * r, 0.64 * r);
            arm.fill(shape, petHSL(h, 62, 50));
            arm.stroke(shape, outline, PetStroke::line(1.6));
        }
    }
    if (stage >= 2) {
        for (double side : {-1.0, 1.0}) {
            const QString horn = QStringLiteral("M%1 %2 l%3 %4 l%5 %6 Z")
                                     .arg(n(60 + side * 0.55 * r), n(cy - 0.7 * r), n(side * 0.12 * r),
                                          n(-0.5 * r), n(-side * 0.38 * r), n(0.28 * r));
            pen.fill(horn, petHSL(45, 80, 86));
            pen.stroke(horn, outline, PetStroke::line(1.6));
        }
    }
    const QPainterPath bodyShape = PetPen::ellipse(60 - r, cy - 0.95 * r, 2 * r, 1.9 * r);
    pen.fill(bodyShape, body);
    pen.stroke(bodyShape, outline, PetStroke::line(2.5));
    // Belly, spikes, eyes and mouth follow the body because they lie on it.
    pen.fill(PetPen::ellipse(60 - 0.6 * r, cy + 0.32 * r - 0.5 * r, 1.2 * r, r), belly);
    if (stage >= 3) {
        for (double k : {-0.3, 0.0, 0.3})
            pen.fill(QStringLiteral("M%1 %2 l3 -6 l3 6 Z").arg(n(60 + k * r - 3), n(cy - 0.92 * r)),
                     petHSL(h, 62, 40));
    }

    // monsterOrPlant uses the same height for its eye anchor; change both together or eyewear
    // slips off the eyes.
    const double ey = cy - 0.22 * r;
    // A single large eye at stage 1, two smaller ones from stage 2 on.
    if (stage == 1) {
        drawMonsterEye(pen, look, 60, ey, 0.3 * r, openness, outline, h);
    } else {
        drawMonsterEye(pen, look, 60 - 0.36 * r, ey, 0.21 * r, openness, outline, h);
        drawMonsterEye(pen, look, 60 + 0.36 * r, ey, 0.21 * r, openness, outline, h);
    }

    const double my = cy + 0.12 * r;
    const bool hungry = look.mood == QLatin1String("hungry");
    if (frame.chomp) {
        pen.fill(PetPen::ellipse(60 - 0.24 * r, my + 0.1 * r - 0.2 * r, 0.48 * r, 0.4 * r), petHSL(h, 62, 18));
    } else {
        // A positive value pulls the middle of the mouth down into a smile, a negative one lifts
        // it. The curve goes half that far: 5.72 at r = 22 makes a dip of 2.86.
        const double c = hungry ? -0.12 * r : 0.26 * r;
        pen.stroke(QStringLiteral("M%1 %2 Q60 %3 %4 %2").arg(n(60 - 0.26 * r), n(my), n(my + c), n(60 + 0.26 * r)),
                   petHSL(h, 62, 20), PetStroke::line(2.2, Qt::RoundCap));
        if (stage >= 2 && !hungry) {
            // Two small triangles for teeth. The paths are left open because filling closes them.
            pen.fill(QStringLiteral("M%1 %2 l%3 %4 l%3 %5 M%6 %7 l%3 %4 l%3 %8")
                         .arg(n(60 - 0.14 * r), n(my + 0.07 * r), n(0.06 * r), n(0.1 * r), n(-0.08 * r),
                              n(60 + 0.02 * r), n(my + 0.08 * r), n(-0.1 * r)),
                     PetInk::white());
        }
    }
    if (look.mood == QLatin1String("stuffed")) {
        for (double side : {-1.0, 1.0})
            pen.fill(PetPen::ellipse(60 + side * 0.62 * r - 0.14 * r, cy + 0.05 * r - 0.08 * r, 0.28 * r, 0.16 * r),
                     blush(0.6));
    }
}

} // namespace

std::optional<PetPose> PetArt::pose(const PetLook &look, const PetFrame &frame)
{
    const qint64 stage = legacyStage(look.stage);
    // A full-grown figure's aura or stars turn once in 14 s while it breathes
    // every 2.6 (4.5): its poses come round only every three minutes.
    if (frame.chomp || (stage == 5 && frame.motion))
        return std::nullopt;
    const Motion motion = motionOf(look, frame);
    // The second value is the wobble for an egg and the eye opening for anything else, so poses
    // compare only between looks of the same kind.
    return PetPose{motion.breath, isEgg(look) ? motion.wobble : motion.openness};
}

bool PetArt::onlyBreathingSlowly(const PetLook &look, const PetFrame &frame)
{
    // The pose test rules out a chewing frame and a moving full-grown figure, neither of which has
    // a pose that comes round.
    if (!frame.motion || frame.lively(look) || !breathesSlowly(look) || !pose(look, frame))
        return false;
    const Motion motion = motionOf(look, frame);
    // True only between blinks, or between wobbles for an egg, when the breath is the one thing
    // changing.
    return isEgg(look) ? motion.wobble == 0 : motion.openness == 1;
}

int PetArt::progressMarks(const PetLook &look)
{
    if (legacyStage(look.stage) != 0)
        return 0;
    if (look.kind == QLatin1String("plant"))
        return look.prog > PlantArt::sproutAt ? 1 : 0;
    // Counts the marks passed: progress 0.5 gives 1 and 0.9 gives 2. The number changes exactly
    // when the egg's drawing gains a crack or eyes.
    return int(look.prog > eggCrackAt) + int(look.prog > eggEyesAt);
}

qint64 PetArt::legacyStage(qint64 stage)
{
    // Also keeps the stage a valid index into bodyRadius; a stored 9 is drawn as 5.
    return std::clamp<qint64>(stage, 0, 5);
}

void PetArt::monsterOrPlant(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    const bool plant = look.kind == QLatin1String("plant");
    const qint64 stage = legacyStage(look.stage);
    const double h = look.hue;
    const Motion motion = motionOf(look, frame);
    PetPen figure = pen;
    if (plant) {
        PlantArt::move(figure, frame, motion.breath);
    } else if (frame.chomp) {
        figure.scaleAbout(1.07, 0.95, 60, 104);
    } else if (frame.motion) {
        // The lift and the slight stretch follow the same breath, and the stretch is taken from
        // near the feet.
        figure.translateBy(0, -2.5 * motion.breath);
        figure.scaleAbout(1, 1 + 0.025 * motion.breath, 60, 104);
    }

    if (plant) {
        const double top = PlantArt::draw(figure, look, frame, stage, motion.openness, motion.spin);
        // From stage 4 on the hat sits 26 above the height that draw returns, before that only 6;
        // at stage 0 it has a fixed place.
        const double hatY = stage == 0 ? 84 : stage <= 3 ? top - 6 : top - 26;
        accessories(figure, look.hat, {60, 100, 0.75}, {60, 112, 0.8}, {60, hatY, stage == 0 ? 0.7 : 0.9});
        return;
    }
    if (stage == 0) {
        drawEgg(figure, look, frame, motion.wobble, h);
        accessories(figure, look.hat, {60, 66, 0.8}, {60, 92, 0.8}, {60, 44, 0.9});
        return;
    }
    drawMonster(figure, look, frame, stage, h, motion.openness, motion.spin);
    // Derived again as in drawMonster, so the anchors follow the body. At stage 3, r = 31 and cy =
    // 74.55 put the eyes at 67.73 and the hat at 46.65, with a hat scale of 31 / 28, about 1.11.
    const double r = bodyRadius[std::size_t(stage)];
    const double cy = 104 - 0.95 * r;
    accessories(figure, look.hat, {60, cy - 0.22 * r, r / 28}, {60, cy + 0.62 * r, r / 30},
                {60, cy - 0.9 * r, r / 28});
}

} // namespace ink
