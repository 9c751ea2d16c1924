/*
 * Draws what stands in front of the seated author, from the desk and its screen to the mood signs
 * and the hat. desk() runs the helpers in a fixed order, because the text has to land on a screen
 * already painted and the lamp's light on pages already stacked. The screen's shape and the place
 * of its text are chosen in two functions by the same tier groups, 0, 1 to 3 and 4 upwards, so
 * they have to be changed together. Moving parts are worked out from the frame's time alone.
 */
#include "companion/author_art.h"

#include "companion/pet_art.h"

#include <cmath>

namespace ink {

namespace {

using namespace PetInk;

// The text area of a screen: x0 and y0 are the corner of the first line, k is how many lines full
// progress adds and W is the width of a long line.
struct Device {
    double x0, y0, k, W;
};

// Each area lies inside the light rectangle that drawDeskAndScreen() paints for the tier. For
// tiers 1 to 3 that runs from 65.5 to 94.5, and the lines from 68 to 91.
Device deviceOf(qint64 tier)
{
    if (tier == 0)
        return {70, 58, 2, 15};
    if (tier <= 3)
        return {68, 47.5, 3, 23};
    return {64.5, 44, 3, 30};
}

void drawDeskAndScreen(const PetPen &pen, const AuthorArt::Scene &s)
{
    const qint64 T = s.tier;
    const double R = s.right;
    if (T == 0) {
        // This top has its width written out: 14 + 100 ends at 114, which is the right edge
        // scene() gives to tier 0.
        pen.fill(PetPen::roundedRect(14, 78, 100, 3, 1), s.deskTop);
        pen.stroke(QStringLiteral("M20 81 L104 109 M104 81 L20 109"), hex("#8a8f97"), PetStroke::line(1.6));
    } else {
        pen.fill(PetPen::roundedRect(14, 78, R - 14, 5, 1.5), s.deskTop);
        pen.fill(PetPen::rect(18, 83, 4, 27), s.deskEdge);
        pen.fill(PetPen::rect(R - 8, 83, 4, 27), s.deskEdge);
        if (T >= 4) {
            // The width R - 86 makes the drawer end at R - 8, where the right leg begins. With R
            // at 118 it spans 78 to 110.
            pen.fill(PetPen::rect(78, 83, R - 86, 12), s.deskEdge);
            pen.fill(PetPen::ellipse(92.8, 87.8, 2.4, 2.4), hex("#d9b44a"));
        }
        if (T == 6)
            pen.fill(PetPen::rect(14, 78, R - 14, 1), hex("#d9b44a"));
    }
    if (T == 0) {
        pen.fill(QStringLiteral("M64 76 L92 76 L94 78 L62 78 Z"), hex("#8d939c"));
        pen.fill(PetPen::roundedRect(66, 54, 24, 22, 1.5), hex("#3a3f48"));
        pen.fill(PetPen::rect(68, 56, 20, 17), hex("#f6f4ec"));
    } else if (T <= 3) {
        pen.fill(PetPen::rect(78, 68, 4, 10), hex("#555b66"));
        pen.fill(PetPen::roundedRect(72, 76.5, 16, 2, 1), hex("#555b66"));
        pen.fill(PetPen::roundedRect(63, 42, 34, 27, 2.5), hex("#22262e"));
        pen.fill(PetPen::roundedRect(65.5, 44.5, 29, 22, 1), hex("#f6f4ec"));
    } else {
        pen.fill(PetPen::rect(77, 68, 5, 10), hex("#3a3f48"));
        pen.fill(PetPen::roundedRect(70, 76.5, 19, 2, 1), hex("#3a3f48"));
        pen.fill(PetPen::roundedRect(59, 38, 42, 31, 2.5), hex("#15181e"));
        pen.fill(PetPen::roundedRect(61.5, 40.5, 37, 26, 1), hex("#f6f4ec"));
    }
}

void drawLinesAndPages(const PetPen &pen, const AuthorArt::Scene &s, const PetFrame &frame)
{
    const Device d = deviceOf(s.tier);
    // Two lines are there even without progress. With k = 3 and half the progress, 1.5 rounds to 2
    // and four lines are drawn; the most is five, which still fits the screen.
    const qint64 n = std::lround(s.frac * d.k) + 2;
    // The last line grows through 9, 11, 13 and 15 as pages are added, then starts again: five
    // pages give 11.
    const double last = 9 + 2 * double(s.pages % 4);
    for (qint64 i = 0; i < n; ++i) {
        // The last line takes its own width whatever its index; the others alternate between W and
        // W - 4 to look like ragged text.
        const double w = i == n - 1 ? last : i % 2 == 0 ? d.W : d.W - 4;
        QPainterPath line;
        line.setFillRule(Qt::WindingFill);
        line.addRoundedRect(QRectF(d.x0, d.y0 + 3.6 * double(i), w, 1.4), std::min(w / 2, 0.6), 0.6);
        pen.fill(line, hex("#9aa0aa"));
    }
    // The cursor shows during the first half of each unit of time, and constantly when motion is
    // off. Its x is the end of the last line plus 1, so the 10 here has to follow the 9 used for
    // that line.
    if (!frame.motion || PetAnim::frac(frame.t) < 0.5)
        pen.fill(PetPen::rect(d.x0 + 10 + 2 * double(s.pages % 4), d.y0 - 0.7 + 3.6 * double(n - 1), 1.4, 2.8),
                 hex("#2c2f36"));
    pen.fill(PetPen::roundedRect(50, 75, 20, 3, 1), hex("#2c2f36"));
    // The stack rises from the desk top at 78, two units per sheet, so twelve sheets reach up to
    // 54. Odd sheets are shifted by 0.8 and differ in colour, which keeps the edges visible.
    const double px = s.tier <= 1 ? 97 : 95;
    for (qint64 i = 0; i < s.pages; ++i) {
        QPainterPath sheet;
        sheet.setFillRule(Qt::WindingFill);
        sheet.addRoundedRect(QRectF(px + 0.8 * double(i % 2), 76 - 2 * double(i), 14, 2), 0.3, 0.3);
        pen.fill(sheet, i % 2 == 0 ? hex("#f1eee4") : white());
        pen.stroke(sheet, QColor::fromRgbF(0, 0, 0, 0.12f), PetStroke::line(0.4));
    }
}

void drawLampCatAndMug(const PetPen &pen, const AuthorArt::Scene &s)
{
    if (s.tier >= 2) {
        pen.stroke(QStringLiteral("M115 78 v-24 l-8 -4"), hex("#2c2f36"), PetStroke::line(1.6));
        pen.fill(QStringLiteral("M101 51 l9 -6 l3 5 z"), hex("#2f6b4f"));
        // The cone of light is mostly transparent and comes after the pages, so it tints them
        // without hiding them.
        pen.fill(QStringLiteral("M104 52 l-6 24 h20 z"), QColor::fromRgbF(1, 230 / 255.f, 140 / 255.f, 0.16f));
        pen.fill(PetPen::roundedRect(111, 77, 8, 2, 1), hex("#2c2f36"));
        const QColor fur = hex("#d9894a");
        pen.fill(PetPen::ellipse(91, 101.5, 18, 9), fur);
        pen.fill(PetPen::ellipse(88.9, 100.4, 7.2, 7.2), fur);
        const QString ears = QStringLiteral("M90 101.5 l.8 -3 l2 2.2 M93.5 100.6 l1.6 -2.6 l1.2 2.8");
        pen.fill(ears, fur);
        pen.stroke(ears, fur, PetStroke::line(0.8));
        pen.stroke(QStringLiteral("M108 106 q6 1 4 -4"), fur, PetStroke::line(2, Qt::RoundCap));
        pen.stroke(QStringLiteral("M91 104 q1 .8 2 0"), hex("#5a3016"), PetStroke::line(0.6));
    }
    // The handle is stroked in the same colour as the cup, so both turn gold together from tier 5.
    const QColor mug = hex(s.tier >= 5 ? "#f4cd46" : "#e9e4da");
    const QString cup = QStringLiteral("M44 70 h7 v7 a2 2 0 0 1 -2 2 h-3 a2 2 0 0 1 -2 -2 z");
    pen.fill(cup, mug);
    pen.stroke(cup, QColor::fromRgbF(0, 0, 0, 0.25f), PetStroke::line(0.6));
    pen.stroke(QStringLiteral("M51 72 q3 0 3 2.5 q0 2.5 -3 2.5"), mug, PetStroke::line(1.2));
}

// Only the exact words "stuffed" and "hungry" draw anything; any other mood leaves the picture as
// it is.
void drawMood(const PetPen &pen, const QString &mood, const PetFrame &frame)
{
    if (mood == QLatin1String("stuffed")) {
        // Movement and fading go to a copy of the pen. Without motion the copy is unchanged and
        // the steam stands still at full strength.
        PetPen steam = pen;
        if (frame.motion) {
            // One rise takes two units of time, from 4 below the resting place to 6 above it. The
            // opacity is 0 at both ends, so the jump back to the start is not seen.
            const double p = PetAnim::frac(frame.t / 2);
            steam.translateBy(0, PetAnim::kf(p, {{0, 4}, {1, -6}}, false));
            steam.fadeBy(PetAnim::kf(p, {{0, 0}, {0.4, 1}, {1, 0}}, true));
        }
        steam.stroke(QStringLiteral("M46 67 q-2 -3 0 -6 M49 67 q-2 -3 0 -6"),
                     QColor::fromRgbF(150 / 255.f, 150 / 255.f, 150 / 255.f, 0.7f), PetStroke::line(1));
    } else if (mood == QLatin1String("hungry")) {
        PetPen letters = pen;
        if (frame.motion) {
            const double p = PetAnim::frac(frame.t / 2.4);
            letters.translateBy(0, PetAnim::kf(p, {{0, 4}, {1, -6}}, false));
            letters.fadeBy(PetAnim::kf(p, {{0, 0}, {0.5, 1}, {1, 0}}, true));
        }
        // The second letter is 0.72 times the size of the first and sits 4.8 to the right and 3.6
        // higher. Both share one pen and so drift and fade as a pair.
        letters.text(QStringLiteral("z"), {QString(), 8, QFont::Bold}, hex("#8a94a6"), 44, 34);
        letters.text(QStringLiteral("z"), {QString(), 5.76, QFont::Bold}, hex("#8a94a6"), 48.8, 30.4);
    }
}

} // namespace

void AuthorArt::desk(const PetPen &pen, const Scene &scene, const PetLook &look, const PetFrame &frame)
{
    drawDeskAndScreen(pen, scene);
    drawLinesAndPages(pen, scene, frame);
    drawLampCatAndMug(pen, scene);
    drawMood(pen, look.mood, frame);
    // The hat is painted here and not with the figure, so that it lies over the hair and
    // everything on the desk.
    PetArt::accessories(pen, look.hat, {41, 46, 0.5}, {33, 58, 0.5}, {35, 36, 0.7});
}

} // namespace ink
