/*
 * Grows one vine up each side of the page, with leaves along it and flowers near its tip. The
 * whole path of a vine is laid out once, and a single growth counter, raised by keys and shared by
 * both vines, decides how much of it is shown. Each frame draws the stem up to that point, then
 * the leaves and flowers it has reached, while a gust set off by keys dies down. Once growth runs
 * far past the top, both vines start again from a short stem.
 */
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "feedback/hsl.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

// bloom picks from these with index(6), so the two must change together.
constexpr double flowerHues[] = {330, 350, 45, 280, 200, 15};

QPen roundPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

}  // namespace

FXSim::Vine FXSim::makeVine(double side)
{
    // Either vine stands 14 to 40 in from its edge where the page is wide enough: a gutL of 50
    // puts the left one at 32.
    const double x = side < 0 ? std::clamp(gutL - 18, 14.0, 40.0) : std::min(std::max(textR + 18, W - 40), W - 14);
    const double a = std::clamp(0.18 * (side < 0 ? gutL : gutR), 5.0, 14.0);
    const double phase = side < 0 ? 0 : 2;
    Vine vine;
    int i = 0;
    // Points run from below the bottom edge to above the top, 6 apart. The divisions of grow by 6
    // elsewhere rest on this step, making one unit of growth one pixel of height.
    for (double y = H + 10; y > -40; y -= 6, ++i)
        vine.pts.append(QPointF(x + a * std::sin(phase + 0.18 * i), y));
    // Each step of 4 flips the tested bit, so leaves change sides: point 6 gives 1, point 10 gives
    // -1, point 14 gives 1.
    if (vine.pts.size() >= 7)
        for (int at = 6; at < vine.pts.size(); at += 4)
            vine.leaves.append({at, (at & 4) ? 1.0 : -1.0, 0, U(95, 140)});
    return vine;
}

void FXSim::gardenInit()
{
    // The layout uses the page measures of the first call; while vines is set, later changes to
    // them do not move it. The growth counter is left alone here.
    if (vines)
        return;
    QList<Vine> built;
    built.append(makeVine(-1));
    built.append(makeVine(1));
    vines = built;
    gust = 0;
}

void FXSim::bloom()
{
    gardenInit();
    Vine &vine = (*vines)[index(vines->size())];
    const int top = std::min(int(vine.pts.size()) - 1, int(grow / 6));
    if (top <= 3)
        return;
    Flower f;
    // Lands within the newest few points, never below point 3: with top 20 and a draw of 4.7 the
    // flower sits at 16.
    f.i = std::max(top - int(U(0, 6)), 3);
    f.hue = flowerHues[index(6)];
    f.side = coin() ? 1 : -1;
    f.rot = U(0, 6.28);
    vine.flowers.append(f);
    if (vine.flowers.size() > 40)
        vine.flowers.removeFirst();
}

void FXSim::keyGarden(const QString &k)
{
    gardenInit();
    // Backspace neither grows nor shrinks the vines. At an amount of 1, three typed characters add
    // 6.6, enough for one more point.
    if (k != QLatin1String("Backspace"))
        grow += single(k) ? 2.2 * effectAmount() : 1.0;
    if (k == QLatin1String(".") || k == QLatin1String("!") || k == QLatin1String("?"))
        bloom();
    if (k == QLatin1String("Enter"))
        gust = 1;
    else if (k == QLatin1String(" "))
        gust = std::min(gust + 0.15, 1.0);
}

void FXSim::drawGarden(FXCanvas &c, double t, bool calm)
{
    gardenInit();
    // Read before it fades, so the first frame after Enter shows the full gust.
    const double g = gust;
    gust = std::max(gust - 0.01, 0.0);
    QPainter &painter = c.painter();
    for (qsizetype v = 0; v < vines->size(); ++v) {
        Vine &vine = (*vines)[v];
        const auto n = int(vine.pts.size());
        // Growth may pass the last point; the vine then simply stands at full height until the
        // restart below.
        const int top = std::min(int(grow / 6), n - 1);
        if (top <= 0)
            continue;
        // The shift grows with height, so the root stays put. Halfway up it reaches 0.75 pixels in
        // still air and 3.75 in a full gust.
        auto sway = [&](int i) {
            return calm ? 0.0 : double(i) / n * (1.5 + 6 * g) * std::sin(1.3 * t + 0.12 * i + double(v));
        };
        auto at = [&](int i) { return QPointF(vine.pts[i].x() + sway(i), vine.pts[i].y()); };

        QPainterPath stem(at(0));
        for (int i = 1; i <= top; ++i)
            stem.lineTo(at(i));
        c.setOpacity(0.85);
        c.strokeThin(stem, roundPen(hsl(110, 40, 32, 1), 3.2));
        c.strokeThin(stem, roundPen(hsl(105, 45, 45, 1), 1));

        for (Leaf &leaf : vine.leaves) {
            if (leaf.i > top)
                continue;
            leaf.s = std::min(leaf.s + 0.04, 1.0);
            painter.save();
            painter.translate(at(leaf.i));
            painter.rotate(leaf.side * (0.9 + 0.12 * (1 + 3 * g) * std::sin(1.6 * t + leaf.i)) * 180 / std::numbers::pi);
            painter.scale(std::max(leaf.s, 0.001), std::max(leaf.s, 0.001));
            QPainterPath blade(QPointF(0, 0));
            blade.quadTo(QPointF(7, -6), QPointF(16, 0));
            blade.quadTo(QPointF(7, 6), QPointF(0, 0));
            c.fill(blade, hsl(leaf.hue, 45, 42, 0.85));
            QPainterPath rib(QPointF(1, 0));
            rib.lineTo(14, 0);
            c.stroke(rib, QPen(QColor::fromRgbF(1, 1, 1, 0.25f), 0.7));
            painter.restore();
        }

        for (Flower &flower : vine.flowers) {
            if (flower.i > top)
                continue;
            flower.s = std::min(flower.s + 0.03, 1.0);
            painter.save();
            // The offset is applied before the turn and scale, so an opening flower stays 10 from
            // the stem.
            painter.translate(at(flower.i) + QPointF(flower.side * 10, 0));
            painter.rotate((calm ? flower.rot : flower.rot + 0.2 * t) * 180 / std::numbers::pi);
            painter.scale(std::max(flower.s, 0.001), std::max(flower.s, 0.001));
            c.setOpacity(0.9);
            for (int j = 0; j < 5; ++j) {
                // The turns add up to 360 degrees over five petals, and the centre drawn
                // afterwards covers where they meet.
                painter.rotate(72);
                c.fillEllipse(QRectF(-3.6, -12, 7.2, 12), hsl(flower.hue, 75, j % 2 ? 76 : 70, 1));
            }
            c.fillEllipse(QRectF(-2.8, -2.8, 5.6, 5.6), colorFromHex(QStringLiteral("#ffd34d")));
            painter.restore();
            // The next flower sets its own opacity, but this puts back the value the stem and
            // leaves were drawn with.
            c.setOpacity(0.85);
        }

        const QPointF tip = at(top);
        // The curl unwinds from a sweep of 4.5 radians towards 1.5, then snaps back every 30 units
        // of growth. At 15 the sweep is 3.
        const double end = 7.7 - std::min(std::fmod(grow, 30.0) / 10, 3.0);
        const QRectF curl(tip.x() + 4 - 4, tip.y() - 3 - 4, 8, 8);
        QPainterPath tendril;
        // Qt counts arc angles in degrees, anticlockwise, hence the conversion and the minus
        // signs.
        tendril.arcMoveTo(curl, -3.2 * 180 / std::numbers::pi);
        tendril.arcTo(curl, -3.2 * 180 / std::numbers::pi, -(end - 3.2) * 180 / std::numbers::pi);
        c.setOpacity(0.8);
        c.stroke(tendril, roundPen(hsl(110, 40, 38, 1), 1.5));
    }
    // Both vines have equally many points, so the first speaks for both. With 109 points the
    // restart comes once growth passes 1854.
    if (!vines->isEmpty() && grow / 6 > double(vines->first().pts.size()) + 200) {
        // Leaves a stem up to point 6, where the first leaf sits. Old flowers must go too, or they
        // would reappear as the stem climbed past them.
        grow = 40;
        for (Vine &vine : *vines) {
            for (Leaf &leaf : vine.leaves)
                leaf.s = 0;
            vine.flowers.clear();
        }
    }
    c.setOpacity(1);
}

}  // namespace ink
