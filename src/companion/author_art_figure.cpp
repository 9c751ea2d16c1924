/*
 * Draws the seated author with chair and hair, and separately the small cup for the shelf. The
 * figure is built from fixed shapes laid over one another: chair, legs, body, arm, head, hair and
 * then the face. All of them go through one copied pen, so a lean applied to it at the start
 * carries the chair and the hair along. The frame sets the pose of the hands, eye and mouth, while
 * the person supplies colours, hair, beard and glasses.
 */
#include "companion/author_art.h"

#include "companion/pet_art.h"
#include "theme/color_from_hex.h"

#include <array>

namespace ink {

namespace {

using namespace PetInk;

// The eye stays open for 93 percent of a cycle, is nearly shut at 95.5 and open again at the end.
// It closes to 0.08 and not to 0, so a thin line remains, and equal first and last values let the
// cycle repeat without a jump.
constexpr std::array<PetAnim::Key, 4> blink{{{0, 1}, {0.93, 1}, {0.955, 0.08}, {1, 1}}};
// Shared by the bun, the ponytail and the fallback style; changing it alters all three.
const char *const shortHair = "M25.5 45 Q25 34 35 34.5 Q44.5 35 44 41 Q37 38 31 41 Q28 44 25.5 45 Z";

// Picks one of three seats: from tier 4 an armchair, from tier 1 a wooden chair, otherwise a
// stool. It has to be drawn before the body, which covers part of it.
void drawChair(const PetPen &pen, qint64 tier)
{
    if (tier >= 4) {
        const QString back = QStringLiteral("M13 88 L13 54 Q13 44 24 44 Q32 44 32 54 L32 84 Z");
        pen.fill(back, hex("#6b2a22"));
        pen.stroke(back, hex("#3a1510"), PetStroke::line(1));
        pen.fill(PetPen::roundedRect(11, 83, 34, 6, 3), hex("#7a3328"));
        pen.fill(PetPen::rect(14, 89, 3, 19), hex("#3a1510"));
        pen.fill(PetPen::rect(39, 89, 3, 19), hex("#3a1510"));
    } else if (tier >= 1) {
        pen.fill(PetPen::roundedRect(17, 83, 26, 4, 2), hex("#6b4a32"));
        pen.fill(PetPen::roundedRect(18, 58, 4, 27, 2), hex("#6b4a32"));
        pen.fill(PetPen::rect(21, 87, 3, 21), hex("#4d3524"));
        pen.fill(PetPen::rect(37, 87, 3, 21), hex("#4d3524"));
    } else {
        pen.fill(PetPen::roundedRect(19, 84, 22, 4, 2), hex("#7a7f87"));
        pen.stroke(QStringLiteral("M22 88 L19 108 M38 88 L41 108 M30 88 L30 108"), hex("#5d626a"),
                   PetStroke::line(2.2));
    }
}

} // namespace

// The trouser colour takes the outfit number's remainder by 360 before adding 200, because adding
// to a number near the 64-bit limit would overflow. An outfit of 300 gives the hue 500 % 360 =
// 140.
void AuthorArt::figure(const PetPen &pen, const Person &look, qint64 tier, double hue, const QString &mood,
                       const PetFrame &f)
{
    const QColor shirt = petHSL(hue, 50, 52);
    const QColor outline = QColor::fromRgbF(0, 0, 0, 0.5f);
    const QColor skin = colorFromHex(look.skin);
    // Stored numbers may be anywhere in 64 bits: bring the hue round first.
    const QColor trousers = petHSL(double((look.outfit % 360 + 200) % 360), 25, 32);
    const bool hungry = mood == QLatin1String("hungry");
    PetPen p = pen;
    // The turning point lies on the seat, so the lean moves the head most and hardly shifts the
    // hips.
    if (hungry)
        p.rotateAbout(6, 35, 86);
    drawChair(p, tier);
    p.fill(QStringLiteral("M30 84 L52 84 L52 90 L48 90 L48 108 L44 108 L44 89 L30 89 Z"), trousers);
    const QPainterPath torso = PetPen::roundedRect(24, 58, 18, 28, 8);
    p.fill(torso, shirt);
    p.stroke(torso, outline, PetStroke::line(1));
    // The arm is one thick line with a round end at (54, 75), where the hands are drawn over it.
    p.stroke(QStringLiteral("M37 64 Q48 70 54 75"), shirt, PetStroke::line(6, Qt::RoundCap));
    double d1 = 0, d2 = 0;
    // Eating wins over typing and holds the hands in one fixed pose, with or without motion. A
    // hungry author who is not eating keeps them still.
    if (f.chomp) {
        d1 = -2.4;
        d2 = 1.4;
    } else if (f.motion && !hungry) {
        // The second hand is offset by 0.16, half of the 0.32 both use, so the two do not move as
        // one.
        d1 = -1.6 * PetAnim::alt(f.t, 0.32, 0);
        d2 = -1.6 * PetAnim::alt(f.t, 0.32, 0.16);
    }
    p.fill(PetPen::ellipse(52.4, 75.5 + d1 - 2.6, 5.2, 5.2), skin);
    p.fill(PetPen::ellipse(56.6, 76 + d2 - 2.4, 4.8, 4.8), skin);
    p.fill(PetPen::rect(31, 52, 6, 7), skin);
    const QPainterPath head = PetPen::ellipse(25.5, 35.5, 19, 19);
    p.fill(head, skin);
    p.stroke(head, outline, PetStroke::line(1));
    hair(p, look);
    // A beard needs an entry that exists, holds a boolean and is true; an entry of another type
    // counts as no beard. The order of the tests keeps a missing entry from being read.
    const auto beard = look.extra.find(QStringLiteral("beard"));
    if (beard != look.extra.end() && beard->boolValue() && *beard->boolValue())
        p.fill(QStringLiteral("M30.5 48.5 Q31 56.5 38 57.2 Q44.6 56.5 44.8 51.4 Q41.5 53.8 37.6 52.6 Q33.6 51.6 30.5 48.5 Z"),
               colorFromHex(look.hair));
    // The eye gets its own copy of the pen, so the blink flattens nothing else. The copy is made
    // from p and therefore still leans with the head.
    PetPen eye = p;
    if (f.motion) {
        const double k = PetAnim::kf(PetAnim::frac(f.t / 5.5), blink, false);
        // The point (42.6, 46) is the centre of the eye drawn below, so it closes towards its
        // middle and does not slide.
        if (k != 1)
            eye.scaleAbout(1, k, 42.6, 46);
    }
    eye.fill(PetPen::ellipse(41.5, 44.9, 2.2, 2.2), hex("#2a1d16"));
    // A person without a stored choice wears glasses; only an explicit false removes them.
    if (look.glasses.value_or(true)) {
        p.stroke(PetPen::ellipse(38.8, 42.8, 6.4, 6.4), hex("#2a2a30"), PetStroke::line(0.9));
        p.stroke(QStringLiteral("M38.8 45.4 L36 44.8"), hex("#2a2a30"), PetStroke::line(0.9));
    }
    if (f.chomp)
        p.fill(PetPen::ellipse(41.2, 49.8, 2.4, 2), hex("#7a2a2a"));
    else
        p.stroke(QStringLiteral("M41 50.5 q1.6 1 3 0"), hex("#7a3a2a"), PetStroke::line(1.1, Qt::RoundCap));
    p.fill(PetPen::ellipse(36.9, 47.6, 3.2, 1.8), QColor::fromRgbF(1, 110 / 255.f, 130 / 255.f, 0.45f));
}

// The style has to match an id exactly, including case. An unknown or empty style falls through to
// short hair, so every person can be drawn.
void AuthorArt::hair(const PetPen &pen, const Person &look)
{
    const QColor colour = colorFromHex(look.hair);
    const QString &style = look.style;
    auto is = [&](const char *id) { return style == QLatin1String(id); };
    if (is("bald")) {
        pen.stroke(QStringLiteral("M26.2 48 Q25.6 44 27.8 41.6"), colour, PetStroke::line(2.4, Qt::RoundCap));
    } else if (is("long")) {
        pen.fill(QStringLiteral("M25.5 46 Q24 33 35 34 Q45 34 44.5 41 Q38 38 33 41 Q29 47 30 57 Q25.5 55 25.5 46 Z"),
                 colour);
    } else if (is("bun")) {
        pen.fill(QLatin1String(shortHair), colour);
        pen.fill(PetPen::ellipse(20.6, 34.1, 8.8, 8.8), colour);
    } else if (is("bob")) {
        pen.fill(QStringLiteral("M24.8 51 Q22.8 34 35 34 Q45 34 44.5 41 Q38 38 32 41 Q30 46 31.5 52 Z"), colour);
    } else if (is("ponytail")) {
        pen.fill(QLatin1String(shortHair), colour);
        pen.stroke(QStringLiteral("M26.5 41 Q18.5 45 21.5 57"), colour, PetStroke::line(4.2, Qt::RoundCap));
    } else if (is("curly")) {
        // Six overlapping circles form the curls; each point is the top-left corner of its circle,
        // not the centre.
        for (QPointF at : {QPointF(23.8, 34.8), QPointF(27.3, 31.5), QPointF(32.1, 30.5), QPointF(36.7, 31.7),
                           QPointF(22.3, 39.8), QPointF(25.1, 36.9)})
            pen.fill(PetPen::ellipse(at.x(), at.y(), 7.4, 7.4), colour);
    } else {
        pen.fill(QLatin1String(shortHair), colour);
    }
}

// The bowl is 8 wide and the whole cup 13 high. The handles reach more than 2 units beyond the
// bowl on either side, so a caller has to leave room to the left of the origin too.
void AuthorArt::trophy(const PetPen &pen)
{
    pen.fill(QStringLiteral("M0 0 h8 v3 q0 5 -4 5 q-4 0 -4 -5 z"), hex("#e8b830"));
    pen.stroke(QStringLiteral("M0 1.5 q-3 0 -2 3 M8 1.5 q3 0 2 3"), hex("#e8b830"), PetStroke::line(1));
    pen.fill(PetPen::rect(2.5, 8, 3, 3), hex("#e8b830"));
    pen.fill(PetPen::rect(1, 11, 6, 2), hex("#7a5410"));
}

} // namespace ink
