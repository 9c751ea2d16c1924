/*
 * Draws one person as stacked vector layers and reports where accessories sit on the result.
 * figureOf first turns the person, age and options into one Figure of measures and colours, which
 * the draw functions then share. PersonArt::person calls them from back to front, since a later
 * layer paints over an earlier one: back hair, veil, body, neck, head, front hair, face. They work
 * in a local space with x 0 as the centre line, y growing downward and the ground at y 108, and
 * person places and scales that space for the caller.
 */
#include "companion/person_art.h"

#include "companion/pet_art.h"
#include "theme/color_from_hex.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

using namespace PetInk;

// Head radius, torso height and leg length for ages 0 to 4. The head shrinks from 17 to 12 while
// torso and legs together grow from 20 to 62, which is what makes a figure read as older.
struct Proportion {
    double r, T, L;
};
constexpr std::array<Proportion, 5> proportions{{{17, 20, 0}, {15, 20, 12}, {14, 25, 18}, {12.5, 29, 25}, {12, 32, 30}}};

// Builds path data with numbers in plain decimal form.
struct PathText {
    // Nothing is put between the parts, so a space between two numbers has to be written as a
    // literal of its own.
    QString text;
    PathText &operator<<(const char *literal)
    {
        text += QLatin1String(literal);
        return *this;
    }
    PathText &operator<<(double number)
    {
        text += petNum(number);
        return *this;
    }
};

// Everything one person drawing works out before its layers.
struct Figure {
    // Person and options are held by reference, so a Figure must not outlive the arguments it was
    // made from.
    const Person &person;
    const PersonOpts &opts;
    // Kept as passed in, not clamped: the layers test it with <= 0 and >= 4, so values outside 0
    // to 4 still choose a branch.
    qint64 age;
    // H is the y where the legs begin, N the top of the torso, C the centre of the head and U its
    // crown.
    double r, T, L, H, N, C, U;
    bool girl, skirt, fem;
    QColor skin, hair, ink, main, second, leg;
};

Figure figureOf(const Person &person, qint64 age, const PersonOpts &opts)
{
    // Ages outside the table use its first or last row, which keeps the index in range.
    const Proportion &p = proportions[std::size_t(std::clamp<qint64>(age, 0, 4))];
    // Heights are stacked up from the ground at 108. At age 4 that gives H = 78, N = 46, C = 46 -
    // 9.84 = 36.16 and a crown at 24.16. The factor 0.82, being less than 1, lets the head overlap
    // the torso by 0.18 r.
    const double H = 108 - p.L, N = H - p.T, C = N - 0.82 * p.r;
    const bool girl = person.sex == QLatin1String("girl");
    const QString &style = person.style;
    // An explicit hairFem wins over the style in both directions; the style decides only while the
    // option is unset.
    const bool fem = opts.hairFem.value_or(style == QLatin1String("long") || style == QLatin1String("bob")
                                           || style == QLatin1String("ponytail") || style == QLatin1String("buns"));
    // Stored numbers may be anywhere in 64 bits: bring the hue round first.
    const qint64 outfit = person.outfit % 360;
    const QColor main = opts.wedding ? hex(girl ? "#ffffff" : "#23262e") : petHSL(double(outfit), 55, 58);
    // The 200 is added after outfit has been reduced, so the sum cannot overflow. An outfit of 300
    // gives 500 % 360 = 140 as its second hue.
    const QColor second = opts.wedding ? hex(girl ? "#ffffff" : "#1a1c22") : petHSL(double((outfit + 200) % 360), 30, 35);
    const bool skirt = girl && age > 2;
    const QColor skin = colorFromHex(person.skin);
    // Under a skirt the legs take the skin colour, otherwise the second outfit colour.
    return {person, opts, age, p.r, p.T, p.L, H, N, C, C - p.r, girl, skirt, fem, skin, colorFromHex(person.hair),
            QColor::fromRgbF(0, 0, 0, 0.55f), main, second, skirt ? skin : second};
}

void drawBackHair(const PetPen &pen, const Figure &f)
{
    const QString &style = f.person.style;
    // Long hair hangs from age 1 on. Other styles, such as a ponytail, hang only from age 4, and
    // bob and buns never do.
    const bool hangs = style == QLatin1String("long")
                       || (f.age >= 4 && style != QLatin1String("bob") && style != QLatin1String("buns"));
    if (!f.fem || f.age < 1 || !hangs)
        return;
    const double r = f.r, C = f.C;
    PathText d;
    // This shape reaches 1.9 r below the head's centre. It has to be painted before body and head,
    // which then cover its middle and leave the sides showing.
    d << "M" << -1.05 * r << " " << C - 2 << " Q" << -1.2 * r << " " << C + 1.8 * r << " " << -0.6 * r << " "
      << C + 1.9 * r << " L" << 0.6 * r << " " << C + 1.9 * r << " Q" << 1.2 * r << " " << C + 1.8 * r << " "
      << 1.05 * r << " " << C - 2 << " Z";
    pen.fill(d.text, f.hair);
}

void drawVeil(const PetPen &pen, const Figure &f)
{
    const double r = f.r, C = f.C;
    PathText d;
    // The hem is fixed at y 102, a little above the ground, while the top follows the head's size.
    d << "M" << -0.9 * r << " " << C - 0.7 * r << " Q" << -2 * r << " " << C + 2.4 * r << " " << -1.4 * r
      << " 102 L" << 1.4 * r << " 102 Q" << 2 * r << " " << C + 2.4 * r << " " << 0.9 * r << " " << C - 0.7 * r
      << " Z";
    pen.fill(d.text, white(0.55));
    pen.stroke(d.text, QColor::fromRgbF(0, 0, 0, 0.08f), PetStroke::line(1));
}

void drawBaby(const PetPen &pen, const Figure &f)
{
    // The body comes first and the two feet after it, so the feet lie on top. The fixed
    // coordinates fit the age 0 proportions, where the torso would begin at y 88.
    for (const QRectF &part : {QRectF(-18, 82, 36, 28), QRectF(-18, 100, 14, 10), QRectF(4, 100, 14, 10)}) {
        const QPainterPath shape = PetPen::ellipse(part.x(), part.y(), part.width(), part.height());
        pen.fill(shape, f.main);
        pen.stroke(shape, f.ink, PetStroke::line(1.2));
    }
    pen.fill(PetPen::ellipse(-21.5, 89.5, 9, 9), f.skin);
    pen.fill(PetPen::ellipse(12.5, 89.5, 9, 9), f.skin);
}

void drawBody(const PetPen &pen, const Figure &f)
{
    const double r = f.r, T = f.T, L = f.L, H = f.H, N = f.N;
    const PersonOpts &o = f.opts;
    // The wedding dress runs from the shoulders to the ground, so this branch draws no legs or
    // shoes.
    if (o.wedding && f.girl) {
        PathText d;
        d << "M" << -0.8 * r << " " << N + 4 << " L" << 0.8 * r << " " << N + 4 << " L" << 1.9 * r << " 108 L"
          << -1.9 * r << " 108 Z";
        pen.fill(d.text, white());
        pen.stroke(d.text, QColor::fromRgbF(0, 0, 0, 0.18f), PetStroke::line(1));
    } else {
        if (f.skirt) {
            PathText d;
            d << "M" << -0.95 * r << " " << H - 0.45 * T << " L" << 0.95 * r << " " << H - 0.45 * T << " L"
              << 1.25 * r << " " << H + 0.35 * L << " L" << -1.25 * r << " " << H + 0.35 * L << " Z";
            pen.fill(d.text, f.main);
            pen.stroke(d.text, f.ink, PetStroke::line(1));
        }
        // The lower limit of 5 keeps thin figures' legs solid. At r = 12 the width is 5.4; the
        // legs start 2 above H, under the torso's edge, and end at H + L = 108.
        const double w = std::max(0.45 * r, 5.0);
        pen.fill(PetPen::roundedRect(-1 - w, H - 2, w, L + 2, w / 2), f.leg);
        pen.fill(PetPen::roundedRect(1, H - 2, w, L + 2, w / 2), f.leg);
        pen.fill(PetPen::ellipse(-1 - 1.25 * w, 105.4, 1.5 * w, 5.2), hex("#2a2a30"));
        pen.fill(PetPen::ellipse(1 - 0.25 * w, 105.4, 1.5 * w, 5.2), hex("#2a2a30"));
    }
    // With a skirt the torso stops at 0.62 T. The skirt begins at 0.55 T below N, so the two
    // overlap by 0.07 T and no gap opens at the waist.
    const QPainterPath torso = PetPen::roundedRect(-0.85 * r, N, 1.7 * r, (f.skirt ? 0.62 : 1) * T, 0.5 * r);
    pen.fill(torso, f.main);
    pen.stroke(torso, f.ink, PetStroke::line(1));
    if (o.belly > 0) {
        // At age 4 a size of 0.35 is 11.7 wide to each side and a size of 1 is 15.6, against 10.2
        // for the torso, so even the smaller one shows beyond it. It is painted after the torso in
        // the same colour.
        const double b = o.belly;
        const double yb = H - T * (0.28 - 0.05 * b);
        const double rx = r * (0.8 + 0.5 * b), ry = r * (0.62 + 0.42 * b);
        const QPainterPath belly = PetPen::ellipse(-rx, yb - ry, 2 * rx, 2 * ry);
        pen.fill(belly, f.main);
        pen.stroke(belly, f.ink, PetStroke::line(1));
        pen.fill(PetPen::ellipse(-0.25 * r - 0.28 * r, yb - 0.25 * r - 0.16 * r, 0.56 * r, 0.32 * r), white(0.28));
    }
    if (o.wedding && !f.girl) {
        PathText shirt;
        shirt << "M-3 " << N + 2 << " L0 " << N + 9 << " L3 " << N + 2 << " Z";
        pen.fill(shirt.text, white());
        PathText bow;
        bow << "M0 " << N + 4 << " l-4 -2.5 v5 z M0 " << N + 4 << " l4 -2.5 v5 z";
        pen.fill(bow.text, hex("#c22"));
    }
    if (!o.handR) {
        pen.fill(PetPen::roundedRect(-1.15 * r, N + 2, 0.38 * r, 0.75 * T, 0.19 * r), f.main);
        pen.fill(PetPen::circle(-0.96 * r, N + 0.8 * T, 0.22 * r), f.skin);
    }
    // The swing is applied to a copy of the pen, about a point near the top of the sleeve, so that
    // it stays with this arm.
    PetPen arm = pen;
    if (o.handOut)
        arm.rotateAbout(-28, 0.96 * r, N + 4);
    arm.fill(PetPen::roundedRect(0.77 * r, N + 2, 0.38 * r, 0.75 * T, 0.19 * r), f.main);
    if (o.bouquet) {
        PetPen flowers = pen;
        // Moves the origin to the bouquet's middle, so that the flowers and stem can use small
        // fixed numbers for any body size.
        flowers.translateBy(0.2 * r, N + 0.55 * T);
        flowers.fill(PetPen::ellipse(-4, -4, 8, 8), hex("#ff7aa8"));
        flowers.fill(PetPen::ellipse(0.5, -5.5, 7, 7), hex("#ffd1e0"));
        flowers.fill(PetPen::ellipse(-7.5, -4.5, 7, 7), white());
        flowers.fill(QStringLiteral("M0 3 l-2 8 h4 z"), hex("#3c8a4a"));
    }
}

void drawFrontHair(const PetPen &pen, const Figure &f)
{
    const double r = f.r, C = f.C, U = f.U;
    const QString &style = f.person.style;
    auto is = [&](const char *id) { return style == QLatin1String(id); };
    // A baby gets a single curl whatever its style, so this test has to come before the one for
    // bald.
    if (f.age <= 0) {
        PathText d;
        d << "M-2 " << U + 1 << " q2 -6 6 -4 q-3 1 -2 4";
        pen.stroke(d.text, f.hair, PetStroke::line(2.4, Qt::RoundCap));
        return;
    }
    if (is("bald"))
        return;
    if (!f.fem) {
        // Seven circles stand 0.3 r apart with a radius of 0.28 r, so neighbours overlap into one
        // mass. The outermost sit 3.6 lower than the middle one, following the round of the head.
        if (is("curly")) {
            for (int i = -3; i <= 3; ++i)
                pen.fill(PetPen::circle(0.3 * i * r, U + 1 + 1.2 * std::abs(i), 0.28 * r), f.hair);
        } else if (is("spiky")) {
            PathText d;
            d << "M" << -r << " " << C - 2 << " L" << -0.8 * r << " " << U - 4 << " L" << -0.4 * r << " " << U + 1
              << " L0 " << U - 6 << " L" << 0.4 * r << " " << U + 1 << " L" << 0.8 * r << " " << U - 4 << " L" << r
              << " " << C - 2 << " Q0 " << U + 0.5 * r << " " << -r << " " << C - 2 << " Z";
            pen.fill(d.text, f.hair);
        } else {
            // The fringe's control point lies 0.2 r off centre, and a larger dip pulls the
            // hairline lower. Any style not named above lands here.
            const double dip = is("side") ? 0.55 : 0.4;
            PathText d;
            d << "M" << -1.02 * r << " " << C - 1 << " Q" << -r << " " << U - 2 << " 0 " << U - 1.5 << " Q" << r
              << " " << U - 2 << " " << 1.02 * r << " " << C - 1 << " Q" << 0.2 * r << " " << U + dip * r << " "
              << -1.02 * r << " " << C - 1 << " Z";
            pen.fill(d.text, f.hair);
        }
        return;
    }
    PathText cap;
    // The shared cap for this kind of hair; the blocks below only add to it, so a long style has
    // no more in front than this.
    cap << "M" << -1.02 * r << " " << C - 1 << " Q" << -r << " " << U - 3 << " 0 " << U - 2 << " Q" << r << " "
        << U - 3 << " " << 1.02 * r << " " << C - 1 << " Q" << 0.55 * r << " " << U + 0.55 * r << " " << 0.1 * r
        << " " << U + 0.35 * r << " Q" << -0.5 * r << " " << U + 0.7 * r << " " << -1.02 * r << " " << C - 1 << " Z";
    pen.fill(cap.text, f.hair);
    if (is("ponytail")) {
        PathText d;
        d << "M" << 0.8 * r << " " << C - 0.4 * r << " q" << 0.9 * r << " " << 0.2 * r << " " << 0.5 * r << " "
          << 1.6 * r;
        pen.stroke(d.text, f.hair, PetStroke::line(0.5 * r, Qt::RoundCap));
    }
    // At age 1 the two buns are added for every style that gets this far.
    if (is("buns") || f.age == 1) {
        pen.fill(PetPen::circle(-0.8 * r, U + 2, 0.35 * r), f.hair);
        pen.fill(PetPen::circle(0.8 * r, U + 2, 0.35 * r), f.hair);
    }
    if (is("bob")) {
        PathText d;
        // Two strips, one at each side of the face, each 0.4 r wide and measured inward from just
        // outside the head.
        d << "M" << -1.05 * r << " " << C - 2 << " v" << 0.9 * r << " h" << 0.4 * r << " v" << -0.8 * r << " Z M"
          << 1.05 * r << " " << C - 2 << " v" << 0.9 * r << " h" << -0.4 * r << " v" << -0.8 * r << " Z";
        pen.fill(d.text, f.hair);
    }
}

void drawFace(const PetPen &pen, const Figure &f, double blink)
{
    const double r = f.r;
    // Young faces get larger eyes, and 1.4 is the smallest radius. At age 4 the share is 0.11 × 12
    // = 1.32, so 1.4 is used; at age 0 it is 2.21.
    const double e = std::max((f.age <= 0 ? 0.13 : 0.11) * r, 1.4);
    const double xe = 0.38 * r, ye = f.C + 0.08 * r, ym = ye + 0.42 * r;
    const PersonOpts &o = f.opts;
    if (o.mood == QLatin1String("hungry") || o.kiss != 0) {
        // As y grows downward, a positive bend makes the closed eyes sag and a negative one arches
        // them. Hunger takes precedence over a kiss, and blink plays no part here.
        const double bend = o.mood == QLatin1String("hungry") ? e : -e;
        PathText d;
        d << "M" << -xe - e << " " << ye << " q" << e << " " << bend << " " << 2 * e << " 0 M" << xe - e << " " << ye
          << " q" << e << " " << bend << " " << 2 * e << " 0";
        pen.stroke(d.text, hex("#2a1d16"), PetStroke::line(1.6, Qt::RoundCap));
    } else {
        const QColor iris = colorFromHex(f.person.eyes);
        for (double cx : {-xe, xe}) {
            PetPen eye = pen;
            if (blink != 1)
                eye.scaleAbout(1, blink, cx, ye);
            eye.fill(PetPen::circle(cx, ye, e), iris);
            eye.fill(PetPen::circle(cx + 0.35 * e, ye - 0.35 * e, 0.35 * e), white());
        }
    }
    const auto beard = f.person.extra.find(QStringLiteral("beard"));
    // The entry must exist, hold a bool and be true; a value of another type counts as no beard.
    if (beard != f.person.extra.end() && beard->boolValue() && *beard->boolValue() && f.age >= 4) {
        PathText d;
        // A band open at the top: its inner edge is at ye + 0.72 r, below the mouth at ye + 0.42
        // r, and its outer edge hangs 0.28 r below the chin.
        d << "M" << -0.8 * r << " " << ye + 0.1 * r << " Q" << -0.75 * r << " " << ye + 1.15 * r << " 0 "
          << ye + 1.2 * r << " Q" << 0.75 * r << " " << ye + 1.15 * r << " " << 0.8 * r << " " << ye + 0.1 * r << " Q"
          << 0.45 * r << " " << ye + 0.78 * r << " 0 " << ye + 0.72 * r << " Q" << -0.45 * r << " " << ye + 0.78 * r
          << " " << -0.8 * r << " " << ye + 0.1 * r << " Z";
        pen.fill(d.text, f.hair);
    }
    if (f.person.glasses.value_or(false) && f.age >= 3) {
        // The bridge joins the inner rims. At age 4, g is 3.08 and xe 4.56, so it runs from -1.48
        // to 1.48.
        const double g = 2.2 * e;
        const QColor frame = hex("#2a2a30");
        pen.stroke(PetPen::circle(-xe, ye, g), frame, PetStroke::line(1));
        pen.stroke(PetPen::circle(xe, ye, g), frame, PetStroke::line(1));
        PathText d;
        d << "M" << g - xe << " " << ye << " H" << xe - g;
        pen.stroke(d.text, frame, PetStroke::line(1));
    }
    const QColor cheek = QColor::fromRgbF(1, 110 / 255.f, 130 / 255.f, 0.45f);
    for (double side : {-1.0, 1.0})
        pen.fill(PetPen::ellipse(side * 0.6 * r - 0.16 * r, ye + 0.32 * r - 0.09 * r, 0.32 * r, 0.18 * r), cheek);
    // A kiss comes before chewing: with both set, only the lips are drawn.
    if (o.kiss != 0) {
        pen.fill(PetPen::circle(0.15 * r * o.kiss, ym, 0.08 * r), hex("#c4505e"));
    } else if (!o.chomp) {
        // The curve reaches half as far as its control point, so a smile at r = 12 dips 1.2 below
        // its ends.
        const double d = o.mood == QLatin1String("hungry") ? -0.1 * r : 0.2 * r;
        PathText mouth;
        mouth << "M" << -0.2 * r << " " << ym << " Q0 " << ym + d << " " << 0.2 * r << " " << ym;
        pen.stroke(mouth.text, hex("#7a3a2a"), PetStroke::line(1.5, Qt::RoundCap));
    } else {
        pen.fill(PetPen::ellipse(-0.15 * r, ym + 1 - 0.13 * r, 0.3 * r, 0.26 * r), hex("#7a2a2a"));
    }
    // The pacifier goes on last because it has to cover the mouth.
    if (f.age <= 0) {
        const QPainterPath pacifier = PetPen::circle(0, ym + 1, 0.14 * r);
        pen.fill(pacifier, hex("#8fd0ff"));
        pen.stroke(pacifier, hex("#3a7fb5"), PetStroke::line(0.8));
    }
}

} // namespace

PersonArt::Anchors PersonArt::person(const PetPen &pen, const Person &person, qint64 age, double x, double s,
                                     const PersonOpts &opts, double blink)
{
    const Figure f = figureOf(person, age, opts);
    PetPen frame = pen;
    // Together the three steps send a local point (px, py) to (x + s × px, 108 + s × (py - 108)),
    // so the ground line stays at 108 at any scale.
    frame.translateBy(x, 108);
    frame.scaleBy(s, s);
    frame.translateBy(0, -108);
    drawBackHair(frame, f);
    if (opts.wedding && f.girl)
        drawVeil(frame, f);
    if (age <= 0)
        drawBaby(frame, f);
    else
        drawBody(frame, f);
    // The neck goes over the torso's top edge and under the head, which hides its upper end.
    frame.fill(PetPen::rect(-3, f.C + 0.7 * f.r, 6, 0.5 * f.r), f.skin);
    const QPainterPath head = PetPen::circle(0, f.C, f.r);
    frame.fill(head, f.skin);
    frame.stroke(head, f.ink, PetStroke::line(1.1));
    drawFrontHair(frame, f);
    drawFace(frame, f, blink);
    // Repeats the frame's vertical mapping, because anchors are given in the caller's space and
    // not the local one. At scale 0.86 an adult's crown at 24.16 becomes 15.12 + 20.78 = 35.9. The
    // eye height must stay equal to ye in drawFace.
    auto Y = [s](double v) { return (1 - s) * 108 + s * v; };
    return {{x, Y(f.U), s * f.r / 13}, {x, Y(f.C + 0.08 * f.r), s * f.r / 14}, {x, Y(f.N + 3), s * f.r / 14}};
}

void PersonArt::heart(const PetPen &pen, double x, double y, double k, const QColor &color)
{
    PetPen sized = pen;
    // Shifting by x × (1 - k) before scaling keeps the notch in place: for x = 66 and k = 0.8,
    // 13.2 + 0.8 × 66 = 66.
    sized.translateBy(x * (1 - k), y * (1 - k));
    sized.scaleBy(k, k);
    sized.fill(QStringLiteral("M%1 %2 c-3 -6 -11 -3 -7 3 l7 7 l7 -7 c4 -6 -4 -9 -7 -3z").arg(petNum(x), petNum(y)),
               color);
}

} // namespace ink
