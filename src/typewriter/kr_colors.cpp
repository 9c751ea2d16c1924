/*
 * Turns a model's colour texts into gradients and applies finishes to them. A finish works on a
 * copy of the colours, and the gradients are computed from whatever colours, stops and angle that
 * copy holds. Gradient points stay in unit coordinates until they are laid over a real rectangle.
 */
#include "typewriter/kr_colors.h"

#include "theme/color_from_hex.h"

namespace ink {

namespace {

const QPointF topCentre(0.5, 0);
const QPointF bottomCentre(0.5, 1);

QGradientStops evenlySpaced(const QStringList &colors)
{
    QGradientStops stops;
    // Three colours land at 0, 0.5 and 1. Treating the count as at least 2 puts a single colour at
    // 0 without dividing by zero, and an empty list gives no stops.
    const qsizetype last = std::max<qsizetype>(colors.size(), 2) - 1;
    for (qsizetype i = 0; i < colors.size(); ++i)
        stops.append({double(i) / double(last), colorFromHex(colors.at(i))});
    return stops;
}

}  // namespace

QLinearGradient KRGradient::in(const QRectF &rect) const
{
    // For a rectangle at (10, 20) sized 200 by 100, the unit point (0, 0.32) becomes (10, 52).
    QLinearGradient gradient(rect.left() + start.x() * rect.width(), rect.top() + start.y() * rect.height(),
                             rect.left() + end.x() * rect.width(), rect.top() + end.y() * rect.height());
    gradient.setStops(stops);
    return gradient;
}

KRGradient KRColors::bodyGradient() const
{
    KRGradient gradient;
    if (bodyStops) {
        // Pairs up to the shorter list, so surplus colours or positions are dropped.
        const qsizetype pairs = std::min(body.size(), bodyStops->size());
        for (qsizetype i = 0; i < pairs; ++i)
            gradient.stops.append({bodyStops->at(i), colorFromHex(body.at(i))});
    } else if (body.size() == 3) {
        // Three colours without stops of their own put the middle one at 0.6, not halfway.
        const double at[] = {0, 0.6, 1};
        for (qsizetype i = 0; i < 3; ++i)
            gradient.stops.append({at[i], colorFromHex(body.at(i))});
    } else {
        gradient.stops = evenlySpaced(body);
    }
    // The angle is only a switch: 110 and 90 give the same diagonal.
    if (bodyAngle == 180) {
        gradient.start = topCentre;
        gradient.end = bottomCentre;
    } else {
        gradient.start = QPointF(0, 0.32);
        gradient.end = QPointF(1, 0.68);
    }
    return gradient;
}

KRGradient KRColors::plateGradient() const
{
    return {evenlySpaced(plate), topCentre, bottomCentre};
}

KRColors KRColors::with(const QString &finish) const
{
    KRColors c = *this;
    auto recolour = [&c](QStringList body) {
        c.body = std::move(body);
        // The old stops belong to the old colours. Three of them left in place would cut the seven
        // rainbow colours to three.
        c.bodyStops.reset();
    };
    if (finish == QLatin1String("cream")) {
        recolour({"#f3e9d2", "#d6c8a6", "#b6a683"});
        c.face = "#3a2c1e";
        c.top = "#5c4733";
        c.rim = "#e9dfc7";
        c.label = "#3a2c1e";
    } else if (finish == QLatin1String("cherry")) {
        // Only the body changes here, so the face, rim and lettering stay the model's own.
        recolour({"#d8333e", "#921621", "#5e0b14"});
    } else if (finish == QLatin1String("mint")) {
        recolour({"#ace5d4", "#61b09b", "#3f8572"});
        c.face = "#f4efe3";
        c.top = "#fffaf0";
        c.rim = "#6b7b76";
        c.text = "#21332d";
        c.label = "#16302a";
    } else if (finish == QLatin1String("ocean")) {
        recolour({"#4189cc", "#1e568d", "#123a62"});
    } else if (finish == QLatin1String("gold")) {
        // Assigned directly because this finish brings its own stops, which `recolour` would
        // clear.
        c.body = {"#f7e08f", "#cc9e31", "#8a6514"};
        c.bodyStops = QList<double>{0, 0.55, 1};
        c.rim = "#f4dc8a";
        c.label = "#3a2a08";
    } else if (finish == QLatin1String("rainbow")) {
        recolour({"#ff4d6d", "#ff9e3d", "#f7cf2d", "#2fd27d", "#33b5ff", "#7a4dff", "#ff4dc4"});
        c.bodyAngle = 110;
    }
    return c;
}

}  // namespace ink
