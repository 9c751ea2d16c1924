/*
 * Draws a cover design through a QPainter at any size and reports where its text boxes landed.
 * Fixed measures are in units of a cover 1600 wide and are multiplied by s, the real width over
 * 1600. render() paints from back to front: background, ornament, band, grain, frame, rule, then
 * the texts; image() runs it on a fresh bitmap from canvas(). Text is measured against a device of
 * the same resolution as those bitmaps, so line breaks do not depend on the screen.
 */
#include "publish/cover_renderer.h"

#include "editor/rich_text_display.h"
#include "model/project.h"
#include "publish/cover_design.h"
#include "publish/cover_random.h"
#include "publish/cover_templates.h"
#include "publish/text_shadow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace ink::CoverRenderer {

namespace {

// At a width of 400, s is 0.25 and the frame's inset of 70 units becomes 17.5 pixels.
constexpr double designWidth = 1600;
// 72 dots per inch, so a font's point size is its pixel size.
constexpr int dotsPerMeter = 2835;

QColor cssColor(const QString &text)
{
    return colorFromCss(text).value_or(QColor(Qt::black));
}

// A stored number as drawn: its default when not finite, else held in range,
// so a synced design cannot ask for a glyph of absurd size.
double bounded(double value, double fallback, double low, double high)
{
    // The finite test has to come first: clamp would pass a NaN through and turn an infinity into
    // a limit.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Font metrics follow the resolution of their device, so this one-pixel canvas makes measured
// widths match drawn ones.
const QImage &measuringDevice()
{
    static const QImage device = canvas(1, 1);
    return device;
}

QFont withSpacing(QFont font, double kern)
{
    if (kern != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, kern);
    return font;
}

// The heart is z wide and z high, with x as its middle and y as its top bound. For x 100 and z 40
// it reaches from 80 to 120; the notch lies at y + 12 and the tip at y + 40.
QPainterPath heart(double x, double y, double z)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(x, y + 0.3 * z);
    path.cubicTo(x, y, x - z / 2, y, x - z / 2, y + 0.3 * z);
    path.cubicTo(x - z / 2, y + 0.6 * z, x, y + 0.8 * z, x, y + z);
    path.cubicTo(x, y + 0.8 * z, x + z / 2, y + 0.6 * z, x + z / 2, y + 0.3 * z);
    path.cubicTo(x + z / 2, y, x, y, x, y + 0.3 * z);
    return path;
}

struct Canvas
{
    QPainter &p;
    double W, H, s;
};

// The picture scaled to cover the whole area, centred when drawn. The preview
// draws the same picture at the same size at every slider step, so each
// thread keeps its last scaled copy.
const QImage &coveringPicture(const QImage &picture, QSizeF area)
{
    // The result refers to this one slot, so it holds only until the same thread asks for another
    // picture or area.
    struct Scaled
    {
        qint64 source = 0;
        QSizeF area;
        QImage image;
    };
    thread_local Scaled last;
    if (last.source == picture.cacheKey() && last.area == area && !last.image.isNull())
        return last.image;
    // The larger ratio covers both sides: a 1000 by 1000 picture on 1600 by 2400 gets k = 2.4,
    // becomes 2400 square and is drawn from x = -400. Rounding the size up keeps a bare strip from
    // showing at an edge.
    const double k = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSize size(std::max(1, int(std::ceil(picture.width() * k))), std::max(1, int(std::ceil(picture.height() * k))));
    last = {picture.cacheKey(), area,
            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied)};
    return last.image;
}

void drawBackground(const Canvas &c, const CoverDesign &d, const CoverDesign &defaults)
{
    const QRectF all(0, 0, c.W, c.H);
    if (d.bgType == u"gradient") {
        const double angle = bounded(d.angle, defaults.angle, -1e6, 1e6);
        // Angles turn clockwise from "towards the top", as in CSS, except that 0 is drawn like
        // 180, towards the bottom. At 90 the line runs from c2 on the left to c1 on the right.
        const double theta = angle == 0 ? std::numbers::pi : angle * std::numbers::pi / 180;
        // Half the diagonal, so the line's ends lie on the circle through the corners. On 1600 by
        // 2400 r is about 1442; at 90 degrees the left edge, 800 from the centre, is already some
        // 22 percent into the blend.
        const double r = std::hypot(c.W, c.H) / 2;
        QLinearGradient gradient(c.W / 2 - r * std::sin(theta), c.H / 2 + r * std::cos(theta),
                                 c.W / 2 + r * std::sin(theta), c.H / 2 - r * std::cos(theta));
        gradient.setColorAt(0, cssColor(d.c2));
        gradient.setColorAt(1, cssColor(d.c1));
        gradient.setSpread(QGradient::PadSpread);
        c.p.fillRect(all, gradient);
    } else {
        // Also the base for the "image" type, so c1 shows through a transparent picture or when
        // there is none.
        c.p.fillRect(all, cssColor(d.c1));
    }
    if (d.bgType != u"image")
        return;
    const QImage picture = backgroundImage(d.img);
    if (picture.isNull())
        return;
    const QImage &cover = coveringPicture(picture, QSizeF(c.W, c.H));
    c.p.drawImage(QPointF(std::round((c.W - cover.width()) / 2), std::round((c.H - cover.height()) / 2)), cover);
    // A black veil over the picture: imgDim 0 leaves it as it is, 1 hides it completely.
    QColor dim(Qt::black);
    dim.setAlphaF(float(bounded(d.imgDim, defaults.imgDim, 0, 1)));
    c.p.fillRect(all, dim);
}

void drawOrnament(const Canvas &c, const QString &ornament)
{
    const double W = c.W, H = c.H, s = c.s;
    // A name not handled here draws nothing; "rule" is left to render(), which knows the title's
    // style.
    if (ornament == u"stars") {
        // The order of the next() calls is part of the look: swapping radius, x and y would move
        // every star.
        CoverRandom rng(7);
        QPainterPath stars;
        // All stars form one winding path, so overlapping ones do not add up their opacity. The
        // hearts are filled singly and do grow brighter where they overlap.
        stars.setFillRule(Qt::WindingFill);
        for (int i = 0; i < 140; ++i) {
            const double radius = (0.6 + 3.2 * rng.next()) * s;
            const double x = W * rng.next();
            const double y = H * rng.next();
            stars.addEllipse(QPointF(x, y), radius, radius);
        }
        c.p.fillPath(stars, QColor(255, 240, 200, qRound(0.85 * 255)));
    } else if (ornament == u"grid") {
        QPen pen(QColor(127, 243, 255, qRound(0.18 * 255)), 2 * s);
        pen.setCapStyle(Qt::FlatCap);
        c.p.setPen(pen);
        const double horizon = 0.55 * H;
        // The lines fan out from 40 units apart at the horizon to 260 at the bottom edge.
        for (int i = -12; i <= 12; ++i)
            c.p.drawLine(QPointF(W / 2 + 40 * i * s, horizon), QPointF(W / 2 + 260 * i * s, H));
        for (int k = 0; k < 12; ++k) {
            // Squaring k / 12 crowds the lines near the horizon, as perspective does. With H 2400
            // the horizon is at 1320 and k = 6 gives 1320 + 1080 * 0.25 = 1590.
            const double y = horizon + (H - horizon) * (k / 12.0) * (k / 12.0);
            c.p.drawLine(QPointF(0, y), QPointF(W, y));
        }
        c.p.setPen(Qt::NoPen);
    } else if (ornament == u"moon") {
        const QPointF centre(0.7 * W, 0.22 * H);
        // The blend runs from radius 10 to 260 units. The close stops 0.45 and 0.47 fall at 122.5
        // and 127.5 units and form the moon's edge; beyond them only a faint halo remains.
        QRadialGradient glow(centre, 260 * s, centre, 10 * s);
        const auto moonlight = [](double alpha) { return QColor(255, 250, 230, qRound(alpha * 255)); };
        glow.setColorAt(0, moonlight(0.95));
        glow.setColorAt(0.45, moonlight(0.85));
        glow.setColorAt(0.47, moonlight(0.12));
        glow.setColorAt(1, moonlight(0));
        c.p.fillRect(QRectF(centre.x() - 260 * s, centre.y() - 260 * s, 520 * s, 520 * s), glow);
    } else if (ornament == u"hearts") {
        CoverRandom rng(7);
        const QColor fill(255, 255, 255, qRound(0.22 * 255));
        for (int i = 0; i < 22; ++i) {
            const double x = W * rng.next();
            const double y = H * rng.next();
            const double z = (20 + 60 * rng.next()) * s;
            c.p.fillPath(heart(x, y, z), fill);
        }
    }
}

void drawGrain(const Canvas &c)
{
    const Grain dots = grain(c.W, c.H);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(255, 255, 255, qRound(0.05 * 255)));
    c.p.drawRects(dots.light.constData(), int(dots.light.size()));
    c.p.setBrush(QColor(0, 0, 0, qRound(0.07 * 255)));
    c.p.drawRects(dots.dark.constData(), int(dots.dark.size()));
    c.p.setBrush(Qt::NoBrush);
}

void drawFrame(const Canvas &c, const QString &color)
{
    const double s = c.s;
    QPen pen(cssColor(color), 5 * s);
    pen.setJoinStyle(Qt::MiterJoin);
    c.p.setPen(pen);
    c.p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle, so this line covers 67.5 to 72.5 units from the edge
    // and the thin one 87.25 to 88.75.
    c.p.drawRect(QRectF(70 * s, 70 * s, c.W - 140 * s, c.H - 140 * s));
    pen.setWidthF(1.5 * s);
    c.p.setPen(pen);
    c.p.drawRect(QRectF(88 * s, 88 * s, c.W - 176 * s, c.H - 176 * s));
    c.p.setPen(Qt::NoPen);
}

// A style's numbers as drawn, each bounded, with its box's default design
// style standing in for what is not finite.
struct DrawnStyle
{
    double size, spacing, y;
};

DrawnStyle drawn(const CoverDesign::TextStyle &style, const CoverDesign::TextStyle &fallback)
{
    // Spacing that is absent or not finite counts as 0 rather than taking the default style's. The
    // range of y lets a box lie partly or wholly off the page.
    return {bounded(style.size, fallback.size, 1, 2000), bounded(style.spacing.value_or(0), 0, -100, 1000),
            bounded(style.y, fallback.y, -1, 2)};
}

std::optional<Extent> drawTextBox(const Canvas &c, bool shadowed, QString text,
                                  const CoverDesign::TextStyle &style, const DrawnStyle &numbers)
{
    if (text.isEmpty())
        return std::nullopt;
    // Done before wrapping, because capitals have other widths.
    if (style.upper.value_or(false))
        text = text.toUpper();
    const double fs = c.s * numbers.size;
    const double kern = c.s * numbers.spacing;
    const QFont face = withSpacing(font(style.font, fs), kern);
    // Leaves 130 units free on each side, so a line may be 1340 units wide.
    const QStringList lines = wrap(text, face, kern, c.W - 260 * c.s);
    const double lh = 1.12 * fs;
    const qsizetype n = lines.size();
    // c0 is the middle of the first line, chosen so that the whole block is centred on y. With fs
    // 100, three lines, H 2400 and y 0.5, lh is 112 and the lines centre on 1088, 1200 and 1312.
    const double c0 = c.H * numbers.y - lh * double(n - 1) / 2;
    const QFontMetricsF metrics(face, &measuringDevice());
    QList<TextShadow::Line> placed;
    for (qsizetype i = 0; i < n; ++i) {
        const double w = metrics.horizontalAdvance(lines[i]);
        // Baselines on whole pixels: a dragged title keeps its exact look.
        const double baseline = std::round(c0 + lh * double(i) + (metrics.ascent() - metrics.descent()) / 2);
        placed.append({lines[i], QPointF(c.W / 2 - w / 2, baseline)});
    }
    const QColor ink = cssColor(style.color);
    if (shadowed) {
        TextShadow::draw(c.p, face, ink, placed, {c.W, c.H}, 18 * c.s, QPointF(0, 4 * c.s), 0.35);
    } else {
        c.p.setFont(face);
        c.p.setPen(ink);
        for (const TextShadow::Line &line : placed)
            c.p.drawText(line.origin, line.text);
    }
    // Half a line above the first centre to half a line below the last: 1032 to 1368 in that
    // example. Text of spaces alone wraps to no lines and gives an extent of height zero at y.
    return Extent{c0 - lh / 2, c0 + lh * (double(n) - 0.5)};
}

} // namespace

QImage canvas(int width, int height)
{
    // An impossible size or a failed allocation gives a null image, which callers must test before
    // painting on it.
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised memory, so it has to be cleared.
    image.fill(Qt::transparent);
    return image;
}

std::optional<QFont> installedFont(const QString &family, double size, bool bold)
{
    if (!QFontDatabase::families().contains(family))
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(false);
    // Unhinted outlines scale linearly, so a text wraps alike at every size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    // Qt silently substitutes a font it cannot match, so the family actually resolved is compared
    // too.
    if (QFontInfo(font).family() != family)
        return std::nullopt;
    return font;
}

Grain grain(double width, double height)
{
    const double s = width / designWidth;
    // The count grows with the area, keeping the density equal: 9000 dots at 1600 wide, 2250 at
    // 800. With the same seed and proportions, the smaller cover has the first 2250 dots of the
    // larger at the same relative places.
    const int count = int(9000 * s * s);
    CoverRandom rng(11);
    Grain dots;
    const double side = 2 * s;
    for (int i = 0; i < count; ++i) {
        const bool light = rng.next() > 0.5;
        const double x = width * rng.next();
        const double y = height * rng.next();
        (light ? dots.light : dots.dark).append(QRectF(x, y, side, side));
    }
    return dots;
}

QFont font(const QString &family, double size, const std::optional<QString> &weightFor)
{
    // The weight is looked up under weightFor when given, otherwise under the family itself; names
    // outside the regular list are bold.
    const bool bold = !CoverTemplates::regularWeight().contains(weightFor.value_or(family));
    // NaN needs its own test, because std::max(NaN, 1.0) returns the NaN.
    const double points = std::isnan(size) ? 1 : std::max(size, 1.0);
    if (auto exact = installedFont(family, points, bold))
        return *exact;
    // Georgia is drawn in its metric twin, always regular.
    if (auto georgia = installedFont(QStringLiteral("Gelasio"), points, false))
        return *georgia;
    // Last resort: the application's default font, in its own weight.
    QFont fallback;
    fallback.setPointSizeF(points);
    fallback.setHintingPreference(QFont::PreferNoHinting);
    return fallback;
}

// Fills lines greedily, word by word. Runs of white space, line breaks included, count as one
// space. With maxW 100, words 60, 30 and 50 wide and a space of 5, the first two share a line of
// 95 and the third starts a new one.
QStringList wrap(const QString &text, const QFont &font, double kern, double maxW)
{
    // Setting the spacing again on a font that already has it is harmless, as it is an absolute
    // value and does not add up.
    const QFontMetricsF metrics(withSpacing(font, kern), &measuringDevice());
    QStringList lines;
    QString current;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        // Reached only when nothing but white space was left at the end.
        if (i == start)
            break;
        const QString word = text.mid(start, i - start);
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        // The first word of a line is taken without measuring, so a word wider than maxW stands
        // uncut on its own line.
        if (current.isEmpty() || metrics.horizontalAdvance(candidate) <= maxW) {
            current = candidate;
        } else {
            lines.append(current);
            current = word;
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

TextBoxes render(QPainter &painter, double width, double height, const CoverDesign &d, const Project *project)
{
    static const CoverDesign defaults = CoverDesign::defaults();
    painter.save();
    // Source mode replaces the pixels; painting transparent in the normal mode would leave the old
    // content in place.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(0, 0, width, height), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const Canvas c{painter, width, height, width / designWidth};

    drawBackground(c, d, defaults);
    drawOrnament(c, d.ornament);
    if (d.band) {
        const double bandY = bounded(d.bandY, defaults.bandY, -1, 2);
        // bandY is the band's top edge, not its middle.
        painter.fillRect(QRectF(0, height * bandY, width, 34 * c.s), cssColor(d.bandColor));
    }
    if (d.grain)
        drawGrain(c);
    if (d.frame)
        drawFrame(c, d.frameColor);
    const DrawnStyle title = drawn(d.title, defaults.title);
    // The rule sits one font size below the title's centre, in the title's colour. It is measured
    // from y and not from the wrapped text, so extra title lines do not move it.
    if (d.ornament == u"rule")
        painter.fillRect(QRectF(width / 2 - 120 * c.s, height * title.y + title.size * c.s, 240 * c.s, 3 * c.s),
                         cssColor(d.title.color));

    // The design's own text comes first, then the project's title, then the placeholder. The
    // author has no placeholder, so it may stay empty; a null project is allowed.
    QString titleText = d.titleText;
    if (titleText.isEmpty())
        titleText = project && !project->title.isEmpty() ? project->title : QStringLiteral("Untitled");
    QString authorText = d.authorText;
    if (authorText.isEmpty() && project)
        authorText = project->author;

    TextBoxes boxes;
    const auto place = [&](const char *key, bool shadowed, const QString &text,
                           const CoverDesign::TextStyle &style, const DrawnStyle &numbers) {
        // A text box with empty text gets no entry, so whoever reads the boxes must expect a key
        // to be missing.
        if (const auto extent = drawTextBox(c, shadowed, text, style, numbers))
            boxes.insert(QString::fromLatin1(key), *extent);
    };
    place("title", true, titleText, d.title, title);
    place("sub", false, d.subText, d.sub, drawn(d.sub, defaults.sub));
    place("author", false, authorText, d.author, drawn(d.author, defaults.author));
    painter.restore();
    return boxes;
}

QImage image(int width, int height, const CoverDesign &design, const Project *project, TextBoxes *boxes)
{
    QImage bitmap = canvas(width, height);
    // On this early return boxes is left untouched.
    if (bitmap.isNull())
        return bitmap;
    QPainter painter(&bitmap);
    const TextBoxes drawnBoxes = render(painter, width, height, design, project);
    if (boxes)
        *boxes = drawnBoxes;
    return bitmap;
}

} // namespace ink::CoverRenderer
