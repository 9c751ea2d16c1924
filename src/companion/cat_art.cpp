/*
 * Draws one frame of the cat from its look and the frame's times, back to front: shadow, props
 * behind, tail, body, legs, head, props in front, accessories. Copies of the pen form a tree: base
 * breathes, body adds the growth scale and the trick's pose, and tail, legs and head start from
 * body, so they inherit what moves it. Ears and eyes start from head in the same way. A part must
 * be copied after its parent has been posed, or it stays behind.
 */
#include "companion/cat_art.h"

#include "companion/companion.h"
#include "companion/pet_art.h"
#include "theme/color_from_hex.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

using PetAnim::frac;
using namespace PetInk;

// One growth stage: S scales the whole body about the ground, k is half the head's width before
// that scale. As S rises k falls, so the young cat has a big head on a small body: the drawn half
// width goes from 0.58 * 24 = 13.9 only to 17, while the body nearly doubles.
struct Growth {
    double S, k;
};
constexpr std::array<Growth, 4> growth{{{0.58, 24}, {0.72, 21.5}, {0.86, 19}, {1.0, 17}}};

// Key tracks pair a fraction of the cycle with a value. Each one ends on the value it starts with,
// so the loop shows no jump.
constexpr std::array<PetAnim::Key, 3> tailSwing{{{0, -6}, {0.5, 9}, {1, -6}}};
// The ears rest for the first 0.88 of the cycle; in the 7 second loop used below the flick starts
// after 6.16 seconds.
constexpr std::array<PetAnim::Key, 5> earFlick{{{0, 0}, {0.88, 0}, {0.9, -4}, {0.92, 3}, {1, 0}}};
constexpr std::array<PetAnim::Key, 4> blink{{{0, 1}, {0.94, 1}, {0.96, 0.1}, {1, 1}}};


QColor shade(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

// The colours of a coat, with the parts each pattern paints differently.
struct CoatInk {
    QString pattern;
    QColor base, dark, light, ears, feet, belly;
    double bellyOpacity = 0.9;
    // The outlines: a shadow round a pale coat; round a dark one, which a
    // shadow would lose on a dark page, a pale rim that also runs round the tail.
    QColor edge, footEdge;
    bool rimmed = false;
};

// Resolves a coat id to the colours of the parts. Pattern "points" darkens ears and feet, "tuxedo"
// lightens the feet, and a solid coat gets a fainter belly. A base colour with a lightness under
// 0.3 counts as dark and switches the outlines from shadow to pale rim. The tail takes the colour
// of the ears.
CoatInk coatInk(const QString &coatId)
{
    const Companion::Coat &coat = Companion::coat(coatId);
    CoatInk ink;
    ink.pattern = coat.pattern;
    ink.base = colorFromHex(coat.base);
    ink.dark = colorFromHex(coat.dark);
    ink.light = colorFromHex(coat.light);
    ink.ears = ink.pattern == QLatin1String("points") ? ink.dark : ink.base;
    ink.feet = ink.pattern == QLatin1String("points")   ? ink.dark
               : ink.pattern == QLatin1String("tuxedo") ? ink.light
                                                        : ink.base;
    ink.belly = ink.pattern == QLatin1String("calico") ? hex("#fffaf0") : ink.light;
    ink.bellyOpacity = ink.pattern == QLatin1String("solid") ? 0.35 : 0.9;
    ink.rimmed = ink.base.lightnessF() < 0.3;
    ink.edge = ink.rimmed ? QColor::fromRgbF(1, 1, 1, 0.4f) : shade(0.18);
    ink.footEdge = ink.rimmed ? ink.edge : shade(0.15);
    return ink;
}

// A triangle given as three offsets from the head's centre at (60, 52), in units of k, with
// positive second values pointing up. A side of -1 mirrors it for the left ear. With k 17 and side
// 1, the tip at 0.9, 1.32 lands at (75.3, 29.56).
QString ear(double k, double side, double a, double b, double c, double d, double e, double f)
{
    return QStringLiteral("M%1 %2 L%3 %4 L%5 %6 Z")
        .arg(petNum(60 + side * a * k), petNum(52 - b * k), petNum(60 + side * c * k), petNum(52 - d * k),
             petNum(60 + side * e * k), petNum(52 - f * k));
}

} // namespace

void CatArt::draw(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    const QString coatId = look.cat ? look.cat->coat : QStringLiteral("orange");
    QString eyeText = look.cat ? look.cat->eyes : QStringLiteral("#69b84a");
    if (eyeText.isEmpty())
        eyeText = QStringLiteral("#69b84a");
    const CoatInk ink = coatInk(coatId);
    const QColor eyeColor = colorFromHex(eyeText);
    // The stage indexes the growth table, so it is clamped first: -1 becomes 0 and 5 becomes 3.
    const std::size_t s = std::size_t(std::clamp<qint64>(look.stage, 0, 3));
    const double S = growth[s].S, k = growth[s].k;
    const bool motion = frame.motion;
    // Never negative, so an event that starts after the frame's time holds its first pose. With
    // motion off it stays 0.
    const double since = motion ? std::max(frame.now - look.eventStart, 0.0) : 0.0;
    const QString &event = look.event;
    auto n = [](double v) { return petNum(v); };

    PetPen base = pen;
    // Breathing widens the cat by as much as it flattens it, about a point near the feet so they
    // stay on the ground. It pauses during a bite.
    if (motion && !frame.chomp) {
        const double b = PetAnim::breath(frame.t, 3.4) * 0.015;
        base.scaleAbout(1 + b, 1 - b, 60, 106);
    }
    PetPen body = base;
    body.scaleAbout(S, S, 60, 108);
    if (motion)
        bodyPose(body, event, since);
    // Purring shakes the body sideways in a triangle wave, 0.08 per half swing; odd halves run
    // backwards. At 0.10, q is 1.25 and f is 0.75, a shift of 0.45. The limit of 1.12 is 14 whole
    // halves, so the shake ends where it began.
    if (frame.purr && *frame.purr < 1.12) {
        const double q = *frame.purr / 0.08;
        const double whole = std::floor(q);
        const double f = std::fmod(whole, 2.0) != 0 ? 1 - (q - whole) : q - whole;
        body.translateBy(0.6 * f, 0);
    }
    PetPen tail = body;
    if (motion) {
        // A running trick gives the fastest swing and hunger the slowest, but the trick wins when
        // both hold. The pivot is the point where the tail's path starts.
        const double period = !event.isEmpty() ? 0.9 : look.mood == QLatin1String("hungry") ? 5.0 : 2.8;
        tail.rotateAbout(PetAnim::kf(frac(frame.t / period), tailSwing, true), 76, 100);
    }
    PetPen leftLeg = body, rightLeg = body;
    if (motion) {
        legPose(leftLeg, event, since, false);
        legPose(rightLeg, event, since, true);
    }
    // A bite overrides any trick's pose: the right leg starts again from body and is then lifted
    // and turned.
    if (frame.chomp) {
        rightLeg = body;
        rightLeg.translateBy(0, -6);
        rightLeg.rotateAbout(-18, 67.2, 90);
    }
    PetPen head = body;
    if (motion)
        headPose(head, event, since);
    PetPen earFrame = head, eye = head;
    if (motion) {
        earFrame.rotateAbout(PetAnim::kf(frac(frame.t / 7), earFlick, true), 60, 40);
        eye.scaleAbout(1, PetAnim::kf(frac(frame.t / 5.5), blink, false), 60, 53);
    }
    // The first growth stage has its eyes closed whatever the mood or event.
    const bool eyesClosed = s == 0 || look.mood == QLatin1String("hungry") || event == QLatin1String("nap")
                            || event == QLatin1String("knead");
    const QString &pattern = ink.pattern;
    const bool tabby = pattern == QLatin1String("tabby"), calico = pattern == QLatin1String("calico");

    // The shadow is drawn on base, so it stays on the ground when a trick lifts the body. Its half
    // width follows the stage, from 19.92 at S 0.58 to 30 at S 1.
    const double w = 24 * S + 6;
    base.fill(PetPen::ellipse(60 - w, 104, 2 * w, 8), shade(0.15));
    if (event == QLatin1String("mug"))
        mug(base, since, motion);
    if (event == QLatin1String("nap"))
        nap(base, frame.t, motion);
    const QString tailPath = QStringLiteral("M76 100 Q100 99 97 80 Q95 69 87 71");
    // The wider stroke has to go underneath: 9.9 against 7.5 leaves a rim of 1.2 on either side.
    if (ink.rimmed)
        tail.stroke(tailPath, ink.edge, PetStroke::line(9.9, Qt::RoundCap));
    tail.stroke(tailPath, ink.ears, PetStroke::line(7.5, Qt::RoundCap));
    if (tabby)
        tail.stroke(QStringLiteral("M93 92 l5 -1 M96 84 l5 0 M93 76 l4 2"), ink.dark, PetStroke::line(2));
    const QString bodyPath = QStringLiteral("M41 104 Q37 76 50 64 Q60 58 70 64 Q83 76 79 104 Z");
    body.fill(bodyPath, ink.base);
    body.stroke(bodyPath, ink.edge, PetStroke::line(1.2));
    if (tabby)
        body.stroke(QStringLiteral("M44 86 q6 -3 10 1 M43 95 q6 -3 11 1 M76 86 q-6 -3 -10 1 M77 95 q-6 -3 -11 1"),
                    ink.dark, PetStroke::line(2.2, Qt::RoundCap));
    if (calico) {
        body.fill(QStringLiteral("M44 80 q4 -12 14 -10 q-2 10 -14 10 Z"), ink.dark);
        body.fill(QStringLiteral("M66 90 q10 -6 12 6 q-8 6 -12 -6 Z"), ink.light);
    }
    // Fading a copy keeps the opacity off the later parts drawn with body.
    PetPen belly = body;
    belly.fadeBy(ink.bellyOpacity);
    belly.fill(PetPen::ellipse(50.5, 71, 19, 30), ink.belly);
    leftLeg.fill(PetPen::roundedRect(49, 90, 7.5, 15, 3.7), ink.base);
    const QPainterPath leftFoot = PetPen::ellipse(47.8, 101.5, 10, 6);
    leftLeg.fill(leftFoot, ink.feet);
    leftLeg.stroke(leftFoot, ink.footEdge, PetStroke::line(1));
    rightLeg.fill(PetPen::roundedRect(63.5, 90, 7.5, 15, 3.7), ink.base);
    const QPainterPath rightFoot = PetPen::ellipse(62.2, 101.5, 10, 6);
    rightLeg.fill(rightFoot, ink.feet);
    rightLeg.stroke(rightFoot, ink.footEdge, PetStroke::line(1));

    for (double side : {-1.0, 1.0})
        earFrame.fill(ear(k, side, 0.82, 0.35, 0.9, 1.32, 0.18, 0.9), ink.ears);
    for (double side : {-1.0, 1.0})
        earFrame.fill(ear(k, side, 0.72, 0.55, 0.78, 1.12, 0.35, 0.85), hex("#f2a8b4"));
    const QPainterPath headShape = PetPen::ellipse(60 - k, 52 - 0.9 * k, 2 * k, 1.8 * k);
    head.fill(headShape, ink.base);
    head.stroke(headShape, ink.edge, PetStroke::line(1.2));
    if (pattern == QLatin1String("points")) {
        PetPen mask = head;
        mask.fadeBy(0.85);
        mask.fill(PetPen::ellipse(60 - 0.55 * k, 56 - 0.5 * k, 1.1 * k, k), ink.dark);
    }
    if (pattern == QLatin1String("tuxedo"))
        head.fill(QStringLiteral("M52 58 Q60 50 68 58 Q66 66 60 67 Q54 66 52 58 Z"), ink.light);
    if (calico) {
        head.fill(QStringLiteral("M%1 50 Q%2 %3 58 %4 Q55 48 %1 50 Z")
                      .arg(n(60 - k), n(60 - 0.6 * k), n(52 - k), n(52 - 0.88 * k)),
                  ink.dark);
        head.fill(QStringLiteral("M%1 53 Q%2 %3 63 %4 Q66 49 %1 53 Z")
                      .arg(n(60 + k), n(60 + 0.6 * k), n(52 - k), n(52 - 0.85 * k)),
                  hex("#e8964a"));
    }
    if (tabby)
        head.stroke(QStringLiteral("M55 %1 l1.5 6 M60 %2 v6.5 M65 %1 l-1.5 6").arg(n(52 - 0.78 * k), n(52 - 0.85 * k)),
                    ink.dark, PetStroke::line(2, Qt::RoundCap));
    if (!eyesClosed) {
        for (double d : {-1.0, 1.0}) {
            const double cx = 60 + 0.38 * k * d;
            eye.fill(PetPen::ellipse(cx - 3.9, 48.6, 7.8, 8.8), eyeColor);
            eye.fill(PetPen::ellipse(cx - 1.3, 49.4, 2.6, 7.2), hex("#141414"));
            // The highlight is shifted to the right in both eyes instead of being mirrored, so
            // both seem lit from one side.
            eye.fill(PetPen::ellipse(cx + 0.3, 50.5, 1.8, 1.8), white());
        }
    } else {
        // Each closed eye is an arc 7 wide, so starting 3.5 to the left centres it where the open
        // eye would be.
        eye.stroke(QStringLiteral("M%1 53 q3.5 2.6 7 0 M%2 53 q3.5 2.6 7 0").arg(n(60 - 0.38 * k - 3.5),
                                                                                n(60 + 0.38 * k - 3.5)),
                   hex("#2a1d16"), PetStroke::line(1.6, Qt::RoundCap));
    }
    head.fill(QStringLiteral("M58 58.5 h4 l-2 2.4 z"), hex("#e88a9a"));
    if (frame.chomp)
        head.fill(PetPen::ellipse(57.6, 61, 4.8, 4), hex("#a8434f"));
    head.stroke(QStringLiteral("M60 61 q-2.4 2.4 -4.4 .6 M60 61 q2.4 2.4 4.4 .6"), hex("#5a3a32"),
                PetStroke::line(1.1, Qt::RoundCap));
    head.stroke(QStringLiteral("M53 60 l-12 -2 M53 62 l-12 2 M67 60 l12 -2 M67 62 l12 2"),
                QColor::fromRgbF(60 / 255.f, 40 / 255.f, 30 / 255.f, 0.45f), PetStroke::line(0.8));
    if (look.mood == QLatin1String("stuffed")) {
        head.fill(PetPen::ellipse(60 - 0.62 * k - 3, 56.4, 6, 3.2), blush(0.5));
        head.fill(PetPen::ellipse(60 + 0.62 * k - 3, 56.4, 6, 3.2), blush(0.5));
    }
    frontProps(base, event, since, frame.t, motion);
    // Accessories are drawn on base, which lacks the growth scale, so each height is scaled about
    // the ground at 108 by hand. The last one is y 52 - 0.95 * k on the unscaled cat: 62.3 at the
    // first stage, 35.85 at the last. In the box they are left out.
    if (event != QLatin1String("box")) {
        PetArt::accessories(base, look.hat, {60, 108 - 55 * S, S * k / 15}, {60, 108 - 44 * S, 0.8 * S},
                            {60, 108 + S * (52 - 0.95 * k - 108), S * k / 14});
    }
}

} // namespace ink
