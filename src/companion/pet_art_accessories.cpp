/*
 * Paints the prize accessories and holds the colours the drawings share. accessories takes one id
 * and offers it to face, bowtie and hat, each with its own anchor. Each piece moves and scales a
 * copy of the pen, then lays its shapes in small local units around (0, 0), with negative y
 * upwards. The order of the shapes matters, since later ones cover earlier ones. Apart from the
 * colour cache in hex, nothing is kept between calls.
 */
#include "companion/pet_art.h"

#include "theme/color_from_hex.h"

#include <QHash>

namespace ink {

namespace PetInk {

QColor shadow()
{
    return QColor::fromRgbF(0, 0, 0, 0.18f);
}

QColor blush(double opacity)
{
    return QColor::fromRgbF(1, 110 / 255.f, 140 / 255.f, float(opacity));
}

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QColor hex(const char *text)
{
    // The cache is keyed by the pointer, not by the characters behind it. Pass string literals or
    // other text that stays put and unchanged: a reused buffer would get back the colour of its
    // earlier content. Being thread_local, it needs no lock.
    thread_local QHash<const char *, QColor> colors;
    auto found = colors.constFind(text);
    if (found != colors.constEnd())
        return *found;
    const QColor color = colorFromHex(QString::fromLatin1(text));
    colors.insert(text, color);
    return color;
}

} // namespace PetInk

namespace {

PetPen localPen(const PetPen &pen, double x, double y, double s)
{
    // The shift comes before the scale, so x and y count in the caller's units and are not scaled
    // by s. At (60, 30) with s 0.5, the local point (0, -26) lands on (60, 17).
    PetPen local = pen;
    local.translateBy(x, y);
    local.scaleBy(s, s);
    return local;
}

} // namespace

void PetArt::face(const PetPen &pen, const QString &id, double x, double y, double s)
{
    using namespace PetInk;
    const PetPen p = localPen(pen, x, y, s);
    if (id == QLatin1String("glasses")) {
        // The lenses span -16 to -2 and 2 to 16, which leaves the gap the bridge below fills from
        // -2 to 2.
        for (double left : {-16.0, 2.0}) {
            const QPainterPath lens = PetPen::ellipse(left, -7, 14, 14);
            p.fill(lens, white(0.15));
            p.stroke(lens, hex("#1d1d22"), PetStroke::line(2));
        }
        p.stroke(QStringLiteral("M-2 0 h4"), hex("#1d1d22"), PetStroke::line(2));
    } else if (id == QLatin1String("shades")) {
        p.fill(PetPen::roundedRect(-17, -5, 14, 9, 4), hex("#111"));
        p.fill(PetPen::roundedRect(3, -5, 14, 9, 4), hex("#111"));
        p.stroke(QStringLiteral("M-3 -2 h6"), hex("#111"), PetStroke::line(2));
        p.stroke(QStringLiteral("M-14 -3 l4 0"), white(0.6), PetStroke::line(1.5));
    }
}

void PetArt::hat(const PetPen &pen, const QString &id, double x, double y, double s)
{
    using namespace PetInk;
    const PetPen p = localPen(pen, x, y, s);
    if (id == QLatin1String("party")) {
        const QString cone = QStringLiteral("M-9 0 L0 -26 L9 0 Z");
        p.fill(cone, petHSL(330, 80, 60));
        p.stroke(cone, hex("#5a1636"), PetStroke::line(1.5));
        p.stroke(QStringLiteral("M-6 -7 L5 -10 M-3 -15 L3 -17"), hex("#ffe36e"), PetStroke::line(2.5));
        p.fill(PetPen::ellipse(-3.5, -30.5, 7, 7), hex("#ffe36e"));
    } else if (id == QLatin1String("beanie")) {
        const QString dome = QStringLiteral("M-15 2 Q-15 -17 0 -17 Q15 -17 15 2 Z");
        p.fill(dome, petHSL(200, 70, 48));
        p.stroke(dome, hex("#123a55"), PetStroke::line(1.5));
        // The band runs from y -3 to 3 and so hides the dome's lower outline, which lies at y 2.
        p.fill(PetPen::roundedRect(-16, -3, 32, 6, 3), petHSL(200, 70, 38));
        p.fill(PetPen::ellipse(-4.5, -23.5, 9, 9), hex("#f2f2f2"));
    } else if (id == QLatin1String("crown")) {
        const QString crown = QStringLiteral("M-14 1 L-14 -14 L-7 -6 L0 -19 L7 -6 L14 -14 L14 1 Z");
        p.fill(crown, hex("#f2c230"));
        p.stroke(crown, hex("#7a5a08"), PetStroke::line(1.5));
        p.fill(PetPen::ellipse(-2.5, -7.5, 5, 5), hex("#e0315a"));
        p.fill(PetPen::ellipse(-9.8, -5.8, 3.6, 3.6), hex("#2f8fe0"));
        p.fill(PetPen::ellipse(6.2, -5.8, 3.6, 3.6), hex("#2fd27d"));
    } else if (id == QLatin1String("wizard")) {
        const QString hat = QStringLiteral("M-18 2 L18 2 L5 -4 L-1 -34 L-6 -4 Z");
        p.fill(hat, petHSL(255, 55, 42));
        p.stroke(hat, hex("#1c1240"), PetStroke::line(1.5));
        p.fill(QStringLiteral("M-3 -16 l1.5 3 3 .5 -2.2 2 .6 3 -2.9 -1.5 -2.9 1.5 .6 -3 -2.2 -2 3 -.5z"),
               hex("#ffe36e"));
    } else if (id == QLatin1String("tophat")) {
        p.fill(PetPen::roundedRect(-11, -24, 22, 22, 2), hex("#16161a"));
        p.fill(PetPen::rect(-11, -9, 22, 4), petHSL(350, 70, 50));
        p.fill(PetPen::roundedRect(-17, -3, 34, 5, 2.5), hex("#16161a"));
    } else if (id == QLatin1String("nightcap")) {
        const QString cap =
            QStringLiteral("M-15 2 Q-12 -20 6 -18 Q20 -14 22 4 L18 6 Q14 -6 6 -8 Q-4 -4 15 2 Z");
        p.fill(cap, petHSL(230, 50, 55));
        p.stroke(cap, hex("#1c2450"), PetStroke::line(1.5));
        p.fill(PetPen::ellipse(16, 3, 8, 8), white());
    } else if (id == QLatin1String("flowers")) {
        static const char *const petals[] = {"#ff6fa5", "#ffd23f", "#8a6cff", "#ff8a3d"};
        for (int k = 0; k < 4; ++k) {
            // Centres fall at -12, -4, 4 and 12. Each flower is 9 wide on a step of 8, so
            // neighbours overlap by 1. petals must hold a colour for each k.
            const double cx = -12 + 8 * k;
            p.fill(PetPen::ellipse(cx - 4.5, -6.5, 9, 9), hex(petals[k]));
            p.fill(PetPen::ellipse(cx - 1.6, -3.6, 3.2, 3.2), hex("#fff6c8"));
        }
    } else if (id == QLatin1String("halo")) {
        p.stroke(PetPen::ellipse(-15, -16.5, 30, 9), hex("#ffd84a"), PetStroke::line(3));
    }
}

void PetArt::bowtie(const PetPen &pen, double x, double y, double s)
{
    using namespace PetInk;
    const PetPen p = localPen(pen, x, y, s);
    const QString wings = QStringLiteral("M0 0 L-11 -6 L-11 6 Z M0 0 L11 -6 L11 6 Z");
    p.fill(wings, petHSL(350, 75, 50));
    p.stroke(wings, hex("#4a0d16"), PetStroke::line(1.2));
    // Drawn last, the knot covers the point where the two wings meet.
    p.fill(PetPen::ellipse(-2.5, -2.5, 5, 5), petHSL(350, 75, 40));
}

void PetArt::accessories(const PetPen &pen, const QString &id, Anchor faceAt, Anchor bowAt, Anchor hatAt)
{
    if (id.isEmpty())
        return;
    face(pen, id, faceAt.x, faceAt.y, faceAt.s);
    // face and hat draw nothing for an id they do not know, so they can be called untested. bowtie
    // looks at no id and would draw for every one, hence the check.
    if (id == QLatin1String("bowtie"))
        bowtie(pen, bowAt.x, bowAt.y, bowAt.s);
    hat(pen, id, hatAt.x, hatAt.y, hatAt.s);
}

} // namespace ink
