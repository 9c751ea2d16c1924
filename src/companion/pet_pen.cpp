/*
 * Draws companion shapes through a pen that folds its transform and opacity into each call before
 * passing it to a sink. The painter sink then places the result on top of the transform its
 * painter had at construction. Text takes a detour through a magnified layout, with fonts and
 * widths cached per thread. The remaining functions make colours and path numbers, and turn a time
 * in seconds into motion values without keeping any state.
 */
#include "companion/pet_pen.h"

#include "companion/pet_svg_path.h"
#include "theme/banded_fill.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

// Text is laid out this many times larger than drawn, so that tiny design
// sizes keep their shapes instead of being hinted to a pixel grid.
constexpr double textMagnification = 16;

QFont resolvedFont(const PetFont &style)
{
    thread_local QHash<QString, QFont> fonts;
    const QString key = style.family + QLatin1Char('/') + QString::number(style.size) + QLatin1Char('/')
                        + QString::number(int(style.weight));
    auto found = fonts.constFind(key);
    if (found != fonts.constEnd())
        return *found;
    QFont font = style.family.isEmpty() ? QFont() : QFont(style.family);
    font.setPixelSize(std::max(1, int(std::lround(style.size * textMagnification))));
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    fonts.insert(key, font);
    return font;
}

// The width is in magnified units; `textWidth` scales it back.
double magnifiedWidth(const QString &text, const PetFont &style)
{
    thread_local QHash<QString, double> widths;
    const QString key = style.family + QLatin1Char('/') + QString::number(style.size) + QLatin1Char('/')
                        + QString::number(int(style.weight)) + QLatin1Char('/') + text;
    auto found = widths.constFind(key);
    if (found != widths.constEnd())
        return *found;
    // Emptying the whole cache past 2000 entries bounds its memory when texts keep changing, at
    // the cost of measuring again.
    if (widths.size() > 2000)
        widths.clear();
    const double width = QFontMetricsF(resolvedFont(style)).horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}

} // namespace

// The base is read once, so later changes to the painter's transform are ignored. Drawing calls
// replace that transform, the pen and the font without restoring them; a caller that needs them
// must save and restore the painter.
PetPainterSink::PetPainterSink(QPainter &painter) : painter_(painter), base_(painter.worldTransform())
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PetPainterSink::fill(const QPainterPath &path, const QTransform &transform, const QColor &color)
{
    // Qt applies the left factor first: points go through the pen's transform, then the base.
    painter_.setWorldTransform(transform * base_);
    fillBanded(painter_, path, color);
}

void PetPainterSink::stroke(const QPainterPath &path, const QTransform &transform, const QColor &color,
                            const PetStroke &style)
{
    painter_.setWorldTransform(transform * base_);
    QPen pen(color, style.width, Qt::SolidLine, style.cap, style.join);
    // Qt measures the limit from the join point, half of the stated length.
    pen.setMiterLimit(style.miterLimit / 2);
    // Qt counts dashes in line widths, so a dash of 6 on a line of width 2 becomes 3. A width of 0
    // would divide by zero and is drawn solid.
    if (!style.dashes.isEmpty() && style.width > 0) {
        QList<qreal> pattern;
        for (double dash : style.dashes)
            pattern.append(dash / style.width);
        // Qt expects pairs of dash and gap, so an odd list is repeated once: 5, 3, 2 becomes 5, 3,
        // 2, 5, 3, 2.
        if (pattern.size() % 2 == 1)
            pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(style.dashPhase / style.width);
    }
    strokeBanded(painter_, path, pen);
}

void PetPainterSink::text(const QString &text, const QFont &font, const QPointF &baseline,
                          const QTransform &transform, const QColor &color)
{
    painter_.setWorldTransform(transform * base_);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(baseline, text);
}

// The call made last acts first on the points: the pivot moves to the origin, the turn happens
// there, and the pivot moves back. `scaleAbout` relies on the same order.
void PetPen::rotateAbout(double degrees, double px, double py)
{
    transform_.translate(px, py);
    transform_.rotate(degrees);
    transform_.translate(-px, -py);
}

void PetPen::scaleAbout(double x, double y, double px, double py)
{
    transform_.translate(px, py);
    transform_.scale(x, y);
    transform_.translate(-px, -py);
}

void PetPen::fill(const QPainterPath &path, const QColor &color) const
{
    const QColor faded = petFaded(color, opacity_);
    if (faded.alpha() == 0 || path.isEmpty())
        return;
    // Sinks are handed winding fills only, so overlapping parts wound the same way stay filled.
    // The path is copied just when its rule has to change.
    if (path.fillRule() == Qt::WindingFill) {
        sink_->fill(path, transform_, faded);
    } else {
        QPainterPath winding = path;
        winding.setFillRule(Qt::WindingFill);
        sink_->fill(winding, transform_, faded);
    }
}

void PetPen::stroke(const QPainterPath &path, const QColor &color, const PetStroke &style) const
{
    const QColor faded = petFaded(color, opacity_);
    if (faded.alpha() == 0 || path.isEmpty())
        return;
    sink_->stroke(path, transform_, faded, style);
}

void PetPen::fill(const QString &pathData, const QColor &color) const
{
    fill(PetSVGPath::painterPath(pathData), color);
}

void PetPen::stroke(const QString &pathData, const QColor &color, const PetStroke &style) const
{
    stroke(PetSVGPath::painterPath(pathData), color, style);
}

void PetPen::polygon(const QList<QPointF> &points, const QColor &color) const
{
    if (points.isEmpty())
        return;
    QPainterPath path(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    fill(path, color);
}

void PetPen::text(const QString &text, const PetFont &font, const QColor &color, double x, double y,
                  bool centred) const
{
    const QColor faded = petFaded(color, opacity_);
    if (faded.alpha() == 0 || text.isEmpty())
        return;
    const double left = centred ? x - textWidth(text, font) / 2 : x;
    // Position and font are enlarged by the factor that this transform shrinks by, so x = 10 is
    // passed as 160 and lands on 10 again.
    QTransform shrink = transform_;
    shrink.scale(1 / textMagnification, 1 / textMagnification);
    sink_->text(text, resolvedFont(font), QPointF(left * textMagnification, y * textMagnification), shrink,
                faded);
}

double PetPen::textWidth(const QString &text, const PetFont &font)
{
    return magnifiedWidth(text, font) / textMagnification;
}

QPainterPath PetPen::ellipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath PetPen::circle(double cx, double cy, double r)
{
    return ellipse(cx - r, cy - r, 2 * r, 2 * r);
}

QPainterPath PetPen::rect(double x, double y, double w, double h)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath PetPen::roundedRect(double x, double y, double w, double h, double r)
{
    // A box 20 wide and 10 high limits a radius of 8 to 5, and a negative radius becomes 0.
    const double radius = std::clamp(std::min({r, std::abs(w) / 2, std::abs(h) / 2}), 0.0, 1e9);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

QColor petHSL(double h, double s, double l, double opacity)
{
    // The second `fmod` brings negative hues into range: -30 becomes 330. A hue that is not finite
    // counts as 0.
    const double hue = std::isfinite(h) ? std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) : 0.0;
    const double H = hue / 30;
    const double S = s / 100, L = l / 100;
    const double c = S * std::min(L, 1 - L);
    // Offsets 0, 8 and 4 give red, green and blue. For hue 0, saturation 100 and lightness 50, `c`
    // is 0.5 and the three results are 1, 0 and 0.
    auto f = [&](double n) {
        const double k = std::fmod(H + n, 12.0);
        return std::clamp(L - c * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})), 0.0, 1.0);
    };
    QColor color;
    color.setRgbF(float(f(0)), float(f(8)), float(f(4)), float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QColor petFaded(QColor color, double factor)
{
    if (factor != 1)
        color.setAlphaF(float(std::clamp(color.alphaF() * factor, 0.0, 1.0)));
    return color;
}

// Keeps at most four decimals and trims trailing zeros, so 1.5 stays "1.5" and 2 is "2". A tiny
// negative such as -0.00001 is trimmed to "-0" and then written as "0". Values that are not finite
// become "0" too, since path data has no way to write them.
QString petNum(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

namespace PetAnim {

double frac(double x)
{
    return x - std::floor(x);
}

namespace {

// The milliseconds `t` seconds stand into a cycle `length` milliseconds long.
qint64 msInto(double t, qint64 length)
{
    // The remainder takes the sign of the time, so the length is added before the second one:
    // -0.25 seconds in a cycle of 1000 gives 750. The length must not be zero.
    return (std::llround(t * 1000) % length + length) % length;
}

} // namespace

double cycle(double t, double period)
{
    const qint64 length = std::llround(period * 1000);
    return double(msInto(t, length)) / double(length);
}

double breath(double t, double period)
{
    const qint64 length = std::llround(period * 1000);
    const qint64 into = msInto(t, length);
    // Measuring to the nearer end of the cycle makes both halves use the same number: 250 and 750
    // of 1000 both give 0.25, and a height of 0.5.
    const double half = double(std::min(into, length - into)) / double(length);
    return (1 - std::cos(2 * std::numbers::pi * half)) / 2;
}

// Keys must be in ascending time; outside them the first or last value holds. Two keys at one time
// make a jump: exactly then the first one's value is returned, and just after it the curve leaves
// from the second. Easing turns a quarter of the way into 0.15625.
double kf(double t, std::span<const Key> table, bool eased)
{
    if (table.empty())
        return 0;
    if (t <= table.front().t)
        return table.front().v;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (t <= table[i].t) {
            const Key &a = table[i - 1], &b = table[i];
            double u = b.t == a.t ? 1 : (t - a.t) / (b.t - a.t);
            if (eased)
                u = u * u * (3 - 2 * u);
            return a.v + u * (b.v - a.v);
        }
    }
    return table.back().v;
}

// Even swings rise and odd ones fall, and times before the delay give 0. With period 2 and no
// delay, 2.5 seconds is a quarter into the second swing, giving 1 - 0.15625 = 0.84375.
double alt(double t, double period, double delay)
{
    const double x = std::max(t - delay, 0.0) / period;
    const double n = std::floor(x);
    const double f = x - n;
    const double s = f * f * (3 - 2 * f);
    return std::fmod(n, 2.0) == 0 ? s : 1 - s;
}

} // namespace PetAnim

} // namespace ink
