/*
 * Paints one of four career scenes on a stage about 200 units wide, chosen by the tier of the
 * stage's cast. Each scene lays fixed shapes in stage coordinates, and whatever is drawn later
 * covers what came before, so the order of calls is the layering. Figures that stand elsewhere are
 * drawn through a shifted copy of the pen, which leaves the scene's own pen at the origin. The
 * stage's time drives the bobbing discs and the arriving fans, and with motion off both rest in
 * their final places.
 */
#include "companion/pet_art.h"
#include "companion/scene_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

using namespace PetInk;

QColor stageShadow()
{
    return QColor::fromRgbF(0, 0, 0, 0.12f);
}

void shadow(const PetPen &pen)
{
    pen.fill(PetPen::ellipse(8, 106, 184, 10), stageShadow());
}

// Returns the pen already moved to the author's place and hop, so that a scene can hang a trophy
// or medal on the author and have it move along.
PetPen authorAt(const PetPen &pen, const SceneArt::Stage &s, double x)
{
    PetPen author = pen;
    author.translateBy(x, s.hop);
    SceneArt::person(author, s.author, 0.9, true, s.authorFem);
    return author;
}

// Vertical offset of the i-th figure, from 0 up to -2 (upwards) and back every 0.6 of the stage's
// time, each index lagging by `delay`. For i = 0 at t = 0.3, u is 0.5, the cosine is -1 and the
// result is -2.
double bob(const SceneArt::Stage &s, int i, double delay)
{
    if (!s.motion)
        return 0;
    const double u = (s.t - delay * i) / 0.6;
    return (1 - std::cos(2 * std::numbers::pi * PetAnim::frac(u))) * 0.5 * -2;
}

void bookDeal(const PetPen &pen, const SceneArt::Stage &s)
{
    shadow(pen);
    pen.fill(PetPen::roundedRect(62, 80, 76, 5, 1.5), hex("#6e2f22"));
    pen.fill(PetPen::rect(66, 85, 4, 25), hex("#4a1d15"));
    pen.fill(PetPen::rect(130, 85, 4, 25), hex("#4a1d15"));
    pen.fill(PetPen::rect(86, 72, 26, 8), hex("#fffdf6"));
    pen.stroke(PetPen::rect(86, 72, 26, 8), hex("#c9c2b0"), PetStroke::line(0.5));
    pen.fill(PetPen::rect(89, 74, 16, 1), hex("#9aa0aa"));
    pen.stroke(QStringLiteral("M89 77.5 q3 -2 5 0 t5 0"), hex("#1d3a8c"), PetStroke::line(0.8));
    pen.fill(PetPen::ellipse(106.4, 75.4, 3.2, 3.2), hex("#c0392b"));
    authorAt(pen, s, 62);
    // The cast member is copied, so the outfit set here stays within this scene.
    Person publisher = SceneArt::castMember(*s.cast, 0);
    publisher.outfit = 220;
    PetPen desk = pen;
    desk.translateBy(140, 0);
    SceneArt::person(desk, publisher, 0.9, true, std::nullopt, true);
    pen.fill(QStringLiteral("M78 8 h44 l-4 6 l4 6 h-44 l4 -6 z"), hex("#c0392b"));
    SceneArt::title(pen, QStringLiteral("BOOK DEAL!"), {QString(), 7, QFont::Black}, white(), 17, 38);
}

void bookSigning(const PetPen &pen, const SceneArt::Stage &s)
{
    shadow(pen);
    pen.fill(PetPen::roundedRect(20, 22, 160, 14, 2), hex("#1f3a6b"));
    SceneArt::title(pen, QStringLiteral("BOOK SIGNING TODAY"), {QString(), 8, QFont::Black}, hex("#ffd84a"), 32, 150);
    authorAt(pen, s, 44);
    // The table and its books come after the author, to stand in front of them.
    pen.fill(PetPen::roundedRect(14, 80, 64, 5, 1.5), hex("#7a1f2b"));
    pen.fill(PetPen::rect(16, 85, 60, 22), hex("#a32e3c"));
    for (const QRectF &book : {QRectF(24, 72, 6, 8), QRectF(30, 70, 6, 10), QRectF(62, 72, 6, 8), QRectF(68, 70, 6, 10)}) {
        const QPainterPath shape = PetPen::rect(book.x(), book.y(), book.width(), book.height());
        pen.fill(shape, s.cover);
        pen.stroke(shape, QColor::fromRgbF(0, 0, 0, 0.2f), PetStroke::line(0.4));
    }
    const double places[] = {100, 124, 148, 172};
    for (int i = 0; i < 4; ++i) {
        // Fan i sets out at 0.25 * i and takes 1.2 to arrive: the last one (i = 3) walks from 0.75
        // to 1.95. The clamp holds a fan at the start before its turn and in place afterwards.
        const double p = s.motion ? std::clamp((s.t - 0.25 * i) / 1.2, 0.0, 1.0) : 1;
        PetPen fan = pen;
        // Starts 70 to the right of the fan's place and eases that distance to nothing.
        fan.translateBy(places[i] + (1 - SceneArt::smoothstep(p)) * 70, 0);
        if (s.motion)
            fan.fadeBy(std::min(p / 0.3, 1.0));
        SceneArt::person(fan, SceneArt::castMember(*s.cast, i), 0.72, true);
        // Drawn with the fan's own pen, so the book slides and fades in with its holder.
        fan.fill(PetPen::roundedRect(7, 78, 7, 9, 1), s.cover);
    }
}

void bestseller(const PetPen &pen, const SceneArt::Stage &s)
{
    // The translucent beams go first, to lie behind all the rest.
    pen.polygon({{70, 0}, {90, 0}, {130, 112}, {40, 112}}, QColor::fromRgbF(1, 230 / 255.f, 140 / 255.f, 0.25f));
    pen.polygon({{110, 0}, {130, 0}, {160, 112}, {70, 112}}, QColor::fromRgbF(1, 230 / 255.f, 140 / 255.f, 0.18f));
    shadow(pen);
    PetPen trophy = authorAt(pen, s, 100);
    // Measured from the author's pen, not the stage: the trophy hops with the author.
    trophy.translateBy(12, 46);
    trophy.fill(QStringLiteral("M0 0 h10 v4 q0 6 -5 6 q-5 0 -5 -6 z"), hex("#e8b830"));
    trophy.fill(PetPen::rect(3.5, 10, 3, 4), hex("#e8b830"));
    trophy.fill(PetPen::rect(1.5, 14, 7, 2), hex("#7a5410"));
    PetPen rosette = pen;
    rosette.translateBy(160, 40);
    // Twelve petals on a circle of radius 11, each shifted by half its size (3.6) to centre it.
    // They reach out to 14.6, and the disc of radius 10 drawn next hides their inner parts.
    for (int k = 0; k < 12; ++k) {
        const double a = 6.283 * k / 12;
        rosette.fill(PetPen::ellipse(11 * std::cos(a) - 3.6, 11 * std::sin(a) - 3.6, 7.2, 7.2), hex("#e8b830"));
    }
    rosette.fill(PetPen::ellipse(-10, -10, 20, 20), hex("#f4cd46"));
    rosette.text(QStringLiteral("#1"), {QStringLiteral("Georgia"), 9, QFont::Bold}, hex("#7a5410"), 0, 3.5, true);
    // The gap between 48 and 152 keeps the author at 100 clear.
    const double xs[] = {20, 34, 48, 152, 166, 180};
    for (int i = 0; i < 6; ++i) {
        // Odd discs sit 3 lower, which makes two uneven rows.
        const double y = (i % 2 == 0 ? 104 : 107) + bob(s, i, 0.12);
        pen.fill(PetPen::ellipse(xs[i] - 7, y - 7, 14, 14), petHSL(50 * i, 20, 30 + 4 * i));
    }
}

void lifetime(const PetPen &pen, const SceneArt::Stage &s)
{
    pen.fill(PetPen::rect(0, 0, 22, 112), hex("#8a1c28"));
    pen.fill(PetPen::rect(178, 0, 22, 112), hex("#8a1c28"));
    pen.fill(PetPen::rect(22, 0, 156, 8), hex("#a32e3c"));
    shadow(pen);
    pen.fill(PetPen::rect(40, 90, 120, 8), hex("#6b4a32"));
    const PetPen author = authorAt(pen, s, 100);
    // In the author's coordinates, centred on x = 0, so it follows the hop.
    const QPainterPath medal = PetPen::ellipse(-4, 64, 8, 8);
    author.fill(medal, hex("#f4cd46"));
    author.stroke(medal, hex("#b8902e"), PetStroke::line(1));
    pen.fill(PetPen::rect(128, 64, 16, 26), hex("#3d2018"));
    pen.fill(PetPen::rect(126, 62, 20, 4), hex("#d9b44a"));
    const double xs[] = {30, 46, 62, 78, 122, 138, 154, 170};
    for (int i = 0; i < 8; ++i) {
        const double y = (i % 2 == 0 ? 110 : 112) + bob(s, i, 0.1);
        pen.fill(PetPen::ellipse(xs[i] - 7, y - 7, 14, 14), petHSL(40 * i, 20, 28 + 3 * i));
    }
    SceneArt::title(pen, QStringLiteral("LIFETIME ACHIEVEMENT"), {QStringLiteral("Georgia"), 7, QFont::Bold},
                    hex("#d9b44a"), 17, 110);
}

} // namespace

// The tier is read through `stage.cast`, which must be set. Any tier other than 3, 4 or 5 gets the
// lifetime scene.
void SceneArt::drawCareer(const PetPen &pen, const Stage &stage)
{
    switch (stage.cast->tier) {
    case 3:
        bookDeal(pen, stage);
        break;
    case 4:
        bookSigning(pen, stage);
        break;
    case 5:
        bestseller(pen, stage);
        break;
    default:
        lifetime(pen, stage);
        break;
    }
}

} // namespace ink
