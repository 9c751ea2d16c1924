/*
 * Paints the author's room and leads the drawing of the whole picture. scene() first reduces the
 * companion's look to a few numbers held within fixed ranges, and draw() passes them on from back
 * to front: walls, shelf, figure, desk. The tier decides which furnishings appear, and the book
 * count fills the shelf. The helpers index and scale by these numbers without checking them, so
 * they rely on scene() having run.
 */
#include "companion/author_art.h"

#include "companion/companion.h"
#include "companion/pet_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

using namespace PetInk;

// Desk top and edge colour for each tier from 0 to 6. scene() indexes this with the clamped tier,
// so a further tier needs a row here as well as a wider clamp.
constexpr std::array<std::pair<const char *, const char *>, 7> deskColours{{{"#cfae80", "#a8875c"},
                                                                            {"#c99a63", "#9d7344"},
                                                                            {"#a06f48", "#7a5638"},
                                                                            {"#a06f48", "#7a5638"},
                                                                            {"#6e2f22", "#4a1d15"},
                                                                            {"#6e2f22", "#4a1d15"},
                                                                            {"#3d2018", "#24120d"}}};

void drawFloorAndWalls(const PetPen &pen, const AuthorArt::Scene &s)
{
    const qint64 T = s.tier;
    // The lower tiers get a plain shadow on the floor, the higher ones a rug in the same place.
    if (T <= 2) {
        pen.fill(PetPen::ellipse(12, 106, 100, 8), QColor::fromRgbF(0, 0, 0, 0.14f));
    } else {
        PetPen rug = pen;
        // The fade is applied to a copy of the pen, so the wall pieces drawn afterwards keep their
        // full strength.
        rug.fadeBy(0.55);
        rug.fill(PetPen::ellipse(6, 104, 112, 12), hex(T == 6 ? "#7a1f2b" : "#b9a37e"));
    }
    if (T == 6) {
        pen.stroke(QStringLiteral("M60 0 v6"), hex("#b8902e"), PetStroke::line(1));
        pen.fill(QStringLiteral("M50 9 h20 l-3 4 h-14z"), hex("#d9b44a"));
        for (int x : {48, 54, 60, 66, 72}) {
            // The light below is 3.2 wide, so starting it at x - 1.6 centres it on this stem.
            pen.stroke(QStringLiteral("M%1.0 13 v3").arg(x), hex("#d9b44a"), PetStroke::line(1));
            pen.fill(PetPen::ellipse(x - 1.6, 15.4, 3.2, 3.2), hex("#fff6c8"));
        }
    }
    if (T >= 1) {
        pen.fill(PetPen::rect(66, 7, 13, 16), hex("#5a4030"));
        pen.fill(PetPen::rect(67.5, 8.5, 10, 13), petHSL(10, 55, 45));
        pen.fill(PetPen::rect(69, 12, 7, 1.4), white(0.7));
    }
    if (T >= 3) {
        pen.fill(PetPen::rect(82, 5, 15, 19), hex(T == 6 ? "#c9a54a" : "#5a4030"));
        pen.fill(PetPen::rect(83.5, 6.5, 12, 16), hex("#fffdf6"));
        // The line at 17 is cut from 9 to 5 units and ends at x 90, which leaves room for the red
        // dot that starts at 91.2.
        for (double y : {9.5, 12.0, 14.5, 17.0})
            pen.fill(PetPen::rect(85, y, y <= 16 ? 9 : 5, 0.9), hex("#9aa0aa"));
        pen.fill(PetPen::ellipse(91.2, 17.7, 3.6, 3.6), hex("#c0392b"));
    }
    // Tier 4 and the tiers above it use the same patch of wall around x 107.5, so only one of the
    // two pieces is drawn. The other wall pieces add up as the tier rises.
    if (T == 4) {
        pen.fill(PetPen::rect(100, 3, 15, 24), hex("#1f3a6b"));
        const PetFont font{QString(), 3.6, QFont::Bold};
        pen.text(QStringLiteral("ON"), font, hex("#ffd84a"), 107.5, 11, true);
        const QString tour = QStringLiteral("TOUR");
        const double w = PetPen::textWidth(tour, font);
        // The measured width depends on the font found on the system. A word wider than 13 is
        // squeezed sideways to fit the 15-wide poster: a width of 16 is scaled by 0.8125.
        if (w > 13) {
            PetPen squeezed = pen;
            // Moving the origin to the text's anchor first keeps that point in place when the pen
            // is scaled.
            squeezed.translateBy(107.5, 16);
            squeezed.scaleBy(13 / w, 1);
            squeezed.text(tour, font, hex("#ffd84a"), 0, 0, true);
        } else {
            pen.text(tour, font, hex("#ffd84a"), 107.5, 16, true);
        }
        pen.fill(PetPen::rect(102, 19, 11, 5), hex("#ffd84a"));
    } else if (T >= 5) {
        PetPen rosette = pen;
        rosette.translateBy(107.5, 15);
        rosette.fill(QStringLiteral("M-3 4 l-3 10 l3 -2 l2 3 l1 -11 z M3 4 l3 10 l-3 -2 l-2 3 l-1 -11 z"), hex("#c0392b"));
        for (int k = 0; k < 12; ++k) {
            // Twelve discs stand 30 degrees apart on a circle of radius 7; 6.283 is a full turn in
            // radians.
            const double a = k / 12.0 * 6.283;
            rosette.fill(PetPen::ellipse(7 * std::cos(a) - 2.4, 7 * std::sin(a) - 2.4, 4.8, 4.8), hex("#e8b830"));
        }
        rosette.fill(PetPen::ellipse(-6.5, -6.5, 13, 13), hex("#f4cd46"));
        rosette.text(QStringLiteral("#1"), {QStringLiteral("Georgia"), 6, QFont::Bold}, hex("#7a5410"), 0, 2.5, true);
    }
}

void drawShelf(const PetPen &pen, const AuthorArt::Scene &s)
{
    pen.fill(PetPen::roundedRect(4, 24, 56, 3, 1), s.deskEdge);
    // At most ten spines are drawn, the last one ending at 58.2, just inside the shelf's end at
    // 60. Thirteen books show as ten spines and "+3 more".
    const qint64 shown = std::min<qint64>(s.books, 10);
    for (qint64 i = 0; i < shown; ++i) {
        // Height and colour come from the index alone, so a book looks the same in every frame.
        // The heights start 11, 13, 15, 12, 14 and then repeat.
        const double h = 11 + double((7 * i) % 5);
        const double x = 7 + 5.2 * double(i);
        QPainterPath spine;
        spine.setFillRule(Qt::WindingFill);
        spine.addRoundedRect(QRectF(x, 24 - h, 4.4, h), 0.6, std::min(h / 2, 0.6));
        pen.fill(spine, petHSL(double((10 + 47 * i) % 360), 55, 45 + 7 * double(i % 3)));
        pen.fill(PetPen::rect(x, 24 - h + 2.5, 4.4, 1), white(0.5));
    }
    if (s.books > 10) {
        pen.text(QStringLiteral("+%1 more").arg(s.books - 10), {QString(), 5, QFont::Normal}, hex("#7a5638"), 5, 32);
    } else if (s.tier >= 1 && s.books <= 8) {
        // The pot begins at x 51. The eighth spine ends at 47.8, but a ninth would reach 53 and
        // run into it, hence the limit of eight books.
        pen.fill(PetPen::roundedRect(51, 18, 6, 6, 1), hex("#b4542c"));
        pen.stroke(QStringLiteral("M54 18 q-4 -6 -1 -9 M54 18 q3 -7 6 -6 M54 18 q0 -6 1 -8"), hex("#3c8a4a"),
                   PetStroke::line(1.6));
    }
    if (s.tier >= 5) {
        PetPen cup = pen;
        // With more than eight books the cup moves from 48 to 66, past the end of the shelf.
        cup.translateBy(s.books <= 8 ? 48 : 66, 9);
        AuthorArt::trophy(cup);
    }
}

} // namespace

// Brings every input into the range its field promises, whatever was stored. Without an author the
// shelf is empty, while tier and fraction still come from the look.
AuthorArt::Scene AuthorArt::scene(const PetLook &look)
{
    Scene s;
    s.tier = std::clamp<qint64>(look.authorTier, 0, 6);
    s.books = look.author ? std::max<qint64>(look.author->books, 0) : 0;
    // Clamping would let a NaN through and the rounding below has no defined result for it, so
    // anything not finite counts as no progress. That includes infinity.
    s.frac = std::isfinite(look.authorFrac) ? std::clamp(look.authorFrac, 0.0, 1.0) : 0.0;
    // Rounded to the nearest page: 0.04 gives 0.48 and no page, 0.05 gives 0.6 and one page, 0.5
    // gives six.
    s.pages = std::lround(s.frac * 12);
    s.right = s.tier <= 1 ? 114 : 118;
    s.deskTop = hex(deskColours[std::size_t(s.tier)].first);
    s.deskEdge = hex(deskColours[std::size_t(s.tier)].second);
    return s;
}

void AuthorArt::draw(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    const Scene s = scene(look);
    // authorLook() needs an author state, so a look without one borrows a state holding the
    // placeholder person.
    AuthorState fallback;
    fallback.look = Companion::placeholderPerson();
    const Person person = Companion::authorLook(look.author ? *look.author : fallback);
    // The desk has to come after the figure: its keyboard and mug lie over the hands and the body.
    drawFloorAndWalls(pen, s);
    drawShelf(pen, s);
    figure(pen, person, s.tier, look.hue, look.mood, frame);
    desk(pen, s, look, frame);
}

} // namespace ink
